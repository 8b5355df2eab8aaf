/*
 * Checks the two ciphers that only move characters, reversal and the swapping of neighbours, on
 * the bytes that Cp makes from the literals. Both undo themselves, so the tables apply each of
 * them twice as well as once. Long generated texts are then compared with a plain rule for each
 * position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ciphers/reorder.h"
#include "ciphers/text.h"
#include "cp_text.h"

namespace sifry {
namespace {

using sifry_test::Cp;

TEST(ReverseText, Table) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"a", "a"},
        {"Abc\r\ndě", "ěd\n\rcbA"},
        {"Žluťoučký kůň", "ňůk ýkčuoťulŽ"},
        {"a\tb c", "c b\ta"},
        {std::string("x\0y", 3), std::string("y\0x", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ReverseText(Cp(c.input)), Cp(c.expected));
        // The reversal works on bytes, so CR LF comes out as LF CR; the second pass restores it.
        EXPECT_EQ(ReverseText(ReverseText(Cp(c.input))), Cp(c.input));
    }
}

TEST(SwapPairs, Table) {
    struct Case {
        const char* input;  // before StripBlanks, as the command reads it
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"A", "A"},
        {"ABCD", "BADC"},
        {"ABCDE", "BADCE"},
        {"ahoj světe", "hajovstěe"},
        {"abc\r\ndef", "badcfe"},
        {"Příliš žluťoučký kůň", "řPlíšilžťuuokčkýňů"},
        {" \r\n ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Text stripped = StripBlanks(Cp(c.input));
        EXPECT_EQ(SwapPairs(stripped), Cp(c.expected));
        EXPECT_EQ(SwapPairs(SwapPairs(stripped)), stripped);
    }
}

TEST(Reorder, LongTextsAgreeWithTheByteRule) {
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 70; ++length) {
        lengths.push_back(length);
    }
    for (const std::size_t length : {4095u, 4096u, 4097u, 8191u, 8193u, 12345u}) {
        lengths.push_back(length);
    }
    for (const std::size_t length : lengths) {
        Text text;
        for (std::size_t i = 0; i < length; ++i) {
            // 37 is odd, so byte values repeat only after 256 positions and a byte taken from a
            // nearby wrong place shows up.
            text.push_back(static_cast<char>(i * 37 + 1));
        }
        const Text reversed = ReverseText(text);
        const Text swapped = SwapPairs(text);
        ASSERT_EQ(reversed, Text(text.rbegin(), text.rend())) << length;
        ASSERT_EQ(swapped.size(), length);
        for (std::size_t i = 0; i < length; ++i) {
            // With length 5 the partners of 0 to 4 are 1, 0, 3, 2 and 4: the last character of an
            // odd length stays put.
            const std::size_t partner = (i % 2 == 0) ? (i + 1 < length ? i + 1 : i) : i - 1;
            ASSERT_EQ(swapped[i], text[partner]) << length << ' ' << i;
        }
    }
}

}  // namespace
}  // namespace sifry
