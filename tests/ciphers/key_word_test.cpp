/*
 * Checks how a typed key becomes the capital letters that the key-based ciphers use. KeyLetters is
 * the strict reader and reports the first unsuitable character, while LettersOfKey drops such
 * characters silently. DistinctLetters and AlphabetStartingWith then turn key letters into a
 * reordered alphabet.
 */
#include <gtest/gtest.h>

#include <string>

#include "ciphers/cp_text.h"
#include "ciphers/key_word.h"

namespace sifry {
namespace {

using sifry_test::Cp;

TEST(KeyLetters, Table) {
    struct Case {
        const char* key;
        const char* letters;  // nullptr: no key
    };
    // Spaces and tabs are skipped, but a line break is refused like a digit. An empty key is a
    // success with no letters, which differs from the failure marked by nullptr.
    const Case cases[] = {
        {"", ""},
        {"klic", "KLIC"},
        {"Žluťoučký kůň", "ZLUTOUCKYKUN"},
        {"  TAJNE\tHESLO ", "TAJNEHESLO"},
        {"chata", "CHATA"},
        {"klic1", nullptr},
        {"a-b", nullptr},
        {"Bär", nullptr},
        {"klíč\r\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Outcome<Text> letters = KeyLetters(Cp(c.key));
        ASSERT_EQ(letters.ok(), c.letters != nullptr);
        if (letters) {
            EXPECT_EQ(letters.value(), c.letters);
        } else {
            // The failure carries no offset; the place is told in the reason text only.
            EXPECT_FALSE(letters.failure().offset.has_value());
        }
    }
}

TEST(KeyLetters, TheFailureNamesTheCharacterAndItsPlace) {
    const Outcome<Text> letters = KeyLetters(Cp("ab 1"));
    ASSERT_FALSE(letters);
    // The place counts from 1 and includes skipped blanks: in "ab 1" the digit is fourth, though
    // only two letters precede it.
    EXPECT_NE(letters.failure().reason.find("„1“ na 4. místě"), std::string::npos) << letters.failure().reason;
    const Outcome<Text> tab = KeyLetters("a\x01");
    ASSERT_FALSE(tab);
    // A control character cannot be shown in the message, so its code is given instead.
    EXPECT_NE(tab.failure().reason.find("znak s kódem 1"), std::string::npos) << tab.failure().reason;
}

TEST(KeyLetters, LongKeysAreRead) {
    const Text key(10000, 'x');
    const Outcome<Text> letters = KeyLetters(key);
    ASSERT_TRUE(letters);
    // Repeated letters are kept here; removing them is left to DistinctLetters.
    EXPECT_EQ(letters.value(), Text(10000, 'X'));
}

TEST(LettersOfKey, LeavesOutWhatIsNoLetter) {
    EXPECT_EQ(LettersOfKey(Cp("k1l-í č")), "KLIC");
    EXPECT_EQ(LettersOfKey("123"), "");
}

TEST(AlphabetStartingWith, KeyLettersFirstEachOnce) {
    // The first occurrence of a letter decides its place, so the second K of KLIKA is the one
    // dropped.
    EXPECT_EQ(DistinctLetters("KLIKA"), "KLIA");
    EXPECT_EQ(AlphabetStartingWith("ZEBRA", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), "ZEBRACDFGHIJKLMNOPQSTUVWXY");
    EXPECT_EQ(AlphabetStartingWith("", "ABC"), "ABC");
}

}  // namespace
}  // namespace sifry
