#include <gtest/gtest.h>

#include <string>

#include "ciphers/cp_text.h"
#include "ciphers/text.h"
#include "ciphers/vigenere.h"

namespace sifry {
namespace {

using sifry_test::Cp;

TEST(Vigenere, Table) {
    struct Case {
        const char* input;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"", "KLIC", ""},
        {"ATTACKATDAWN", "LEMON", "LXFOPVEFRNHR"},
        // The key steps on at letters only.
        {"Ahoj světe", "KLIC", "KSWL CGMVO"},
        {"Příliš žluťoučký kůň", "TAJNEHESLO", "IRRYMZ DDFHHULXC RYF"},
        {"a1b, c\r\nd", "BC", "B1D, D\r\nF"},
        // A key of A shifts nothing; no key leaves the text.
        {"AHOJ", "A", "AHOJ"},
        {"AHOJ", "", "AHOJ"},
        {"ä§\tXYZ", "B", "ä§\tYZA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.input << " key " << c.key);
        EXPECT_EQ(Vigenere(FoldCzech(Cp(c.input)), c.key), Cp(c.expected));
        EXPECT_EQ(DecodeVigenere(Cp(c.expected), c.key).value(), FoldCzech(Cp(c.input)));
    }
}

TEST(Vigenere, KeysLongerThanTheTextAndFullOfOtherCharacters) {
    const Text key = std::string(10000, 'Z') + "123";
    const Text text = "ABC DEF";
    EXPECT_EQ(Vigenere(text, key), "ZAB CDE");
    EXPECT_EQ(DecodeVigenere("ZAB CDE", key).value(), text);
    // What is no letter in an unchecked key is left out.
    EXPECT_EQ(Vigenere("AAAA", "b-c"), "BCBC");
}

}  // namespace
}  // namespace sifry
