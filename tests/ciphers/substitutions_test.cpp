/*
 * Checks the letter shift, the neighbour cipher and the number cipher. The tables hold small cases
 * that are folded before the cipher sees them, while the long texts go in raw and are compared
 * with a rule applied one byte at a time. Characters that a cipher does not handle must pass
 * through unchanged, apart from the blanks that the shift is told to skip.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ciphers/substitutions.h"
#include "ciphers/text.h"
#include "cp_text.h"

namespace sifry {
namespace {

using sifry_test::Cp;

// The commands fold their input first; the cases are written as the user types them.
Text Folded(std::string_view utf8) { return FoldCzech(Cp(utf8)); }

TEST(ShiftLetters, Table) {
    struct Case {
        const char* input;
        int count;
        bool skipBlanks;
        const char* expected;
    };
    const Case cases[] = {
        {"", 3, true, ""},
        {"Ahoj, světe!\r\nxyz 123", 3, false, "DKRM, VYHWH!\r\nABC 123"},
        {"Ahoj, světe!\r\nxyz 123", 3, true, "DKRM,VYHWH!ABC123"},
        {"Ahoj světe", 1, true, "BIPKTWFUF"},
        {"ABZ", 25, true, "ZAY"},
        {"Zebra", 1, true, "AFCSB"},
        {"Žluťoučký kůň", 13, false, "MYHGBHPXL XHA"},
        {"ABC", 50, true, "YZA"},
        {"ä§ß\tx", 2, true, "ä§ß\tZ"},
        {"ABC", 0, true, "ABC"},
        {"ABC", 26, true, "ABC"},
        {"ABC", 27, true, "BCD"},
        {"ABMZ", 100, true, "WXIV"},
        // Negative sums keep the sign of the truncating remainder.
        {"AB", -1, true, "@A"},
        {"ABMZ", -1, true, "@ALY"},
        {"ABMZ", -25, true, "()4A"},
        {"ABMZ", -27, true, "@A2?"},
        // The extreme counts are computed without overflow.
        {"ABMZ", INT_MAX, true, "XYJW"},
        {"ABMZ", INT_MIN, true, ")*5("},
        {"ABMZ", INT_MIN + 1, true, "*+6)"},
        {"a b\r\nc", INT_MAX, false, "X Y\r\nZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input << " count " << c.count << " skip " << c.skipBlanks);
        // The new letter is 'A' plus (place + count) % 26, with a remainder that keeps its sign.
        // For count -25, A gives 65 - 25 = 40, an opening parenthesis, while Z gives 0 and becomes
        // A. INT_MAX leaves 23, which turns A into X, and INT_MIN leaves -24, which turns it into
        // a closing parenthesis.
        EXPECT_EQ(ShiftLetters(Folded(c.input), c.count, c.skipBlanks), Cp(c.expected));
    }
}

// Long texts of every byte value against the formula for one letter, for
// counts that wrap, do not wrap, and go negative.
TEST(ShiftLetters, WholeTextsAgreeWithTheFormula) {
    Text all;
    for (int round = 0; round < 40; ++round) {
        for (int b = 0; b < 256; ++b) {
            // 11 is odd, so each round holds all 256 byte values once.
            all.push_back(static_cast<char>((b * 11 + round) & 0xFF));
        }
    }
    for (const int count : {0, 1, 3, 13, 25, 26, 27, 100, -1, -13, -25, -26, -27, -51, INT_MAX, INT_MIN}) {
        for (const bool skipBlanks : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "count " << count << " skip " << skipBlanks);
            const Text out = ShiftLetters(all, count, skipBlanks);
            Text expected;
            for (const char ch : all) {
                const auto c = static_cast<unsigned char>(ch);
                if (skipBlanks && IsBlank(c)) {
                    continue;
                }
                if (IsAsciiUpper(c)) {
                    // The sum is widened because 25 + INT_MAX does not fit an int. Its remainder
                    // lies between -25 and 25, so the result still fits a char.
                    const long long sum = static_cast<long long>(c - 'A') + count;
                    expected.push_back(static_cast<char>('A' + sum % 26));
                } else {
                    expected.push_back(ch);
                }
            }
            EXPECT_EQ(out, expected);
        }
    }
}

// Long texts, worked in several pieces, against the rule for one byte.
TEST(Substitutions, LongTextsAgreeWithTheByteRule) {
    Text all;
    for (int i = 0; i < 10000; ++i) {
        all.push_back(static_cast<char>((i * 13 + i / 256) & 0xFF));
    }
    Text neighbours;
    Text numbers;
    for (const char ch : all) {
        // Each byte is ciphered alone and the results are joined, which is right only because
        // neither cipher looks at the bytes around it. A comparison by index would not do, since
        // one letter becomes two or three characters.
        const Text one(1, ch);
        neighbours += NeighbourLetters(one);
        numbers += LettersToNumbers(one);
    }
    EXPECT_EQ(NeighbourLetters(all), neighbours);
    EXPECT_EQ(LettersToNumbers(all), numbers);
}

TEST(ShiftLetters, ShiftAndBackRestoresTheFoldedText) {
    const Text folded = Folded("Příliš žluťoučký kůň, 42!");
    for (int k = 0; k <= 25; ++k) {
        // The two counts add up to 26, a full circle, and neither is negative, so the letters stay
        // within A to Z on the way. Blanks are kept so that the whole text can be compared.
        EXPECT_EQ(ShiftLetters(ShiftLetters(folded, k, false), 26 - k, false), folded) << k;
    }
}

TEST(NeighbourLetters, Table) {
    struct Case {
        std::string input;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"Ahoj", "ZBGINPIK"},
        {"Zub 7", "YATVAC 7"},
        {"čeřeň", "BDDFQSDFMO"},
        {"AZ az\r\n9.", "ZBYA ZBYA\r\n9."},
        {"ä§\t", "ä§\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // A letter becomes the two letters beside it, with the alphabet closed to a ring: A gives
        // ZB and Z gives YA.
        EXPECT_EQ(NeighbourLetters(Folded(c.input)), Cp(c.expected));
    }
}

TEST(LettersToNumbers, Table) {
    struct Case {
        std::string input;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"Ahoj 2004!", "1,8,15,10, C,A,A,E,!"},
        {"Žába", "26,1,2,1,"},
        {"Az\r\n09", "1,26,\r\nA,J,"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,"},
        {"0123456789", "A,B,C,D,E,F,G,H,I,J,"},
        {"ä@[", "ä@["},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // The comma belongs to each converted letter or digit, not to the gap between two; other
        // characters are copied without one.
        EXPECT_EQ(LettersToNumbers(Folded(c.input)), Cp(c.expected));
    }
}

}  // namespace
}  // namespace sifry
