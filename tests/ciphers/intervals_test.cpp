/*
 * Checks two text splitters and the formatter that prints the second one's result.
 * InterleaveIntervals cuts a text into near-equal runs and reads them off in turn; a hand-written
 * table pins small results and a position formula confirms them on a longer text. SplitLetterSets
 * sorts digits and capital letters into alphabet ranges, and is checked on prepared input, on the
 * bare alphabet and on raw bytes. Its sets then feed LetterSetLines, which puts a separator line
 * before, between and after them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ciphers/intervals.h"
#include "ciphers/text.h"
#include "cp_text.h"

namespace sifry {
namespace {

using sifry_test::Cp;

TEST(InterleaveIntervals, Table) {
    struct Case {
        std::string source;  // as the command passes it (already stripped or not)
        int count;
        std::string expected;
    };
    // When the length does not divide evenly, the first intervals are one character longer.
    // "ABCDEFG" with 2 is cut into ABCD and EFG, and taking one character from each in turn gives
    // AEBFCGD. With a count at or above the length no interval holds more than one character, so
    // the text comes back unchanged. CR and LF are moved like other characters, so a line break
    // may be torn apart.
    const Case cases[] = {
        {"", 2, ""},
        {"ABCDEF", 2, "ADBECF"},
        {"ABCDEFG", 2, "AEBFCGD"},
        {"PRAHA", 2, "PHRAA"},
        {"ABCDEFGHI", 3, "ADGBEHCFI"},
        {"ABCDEFGH", 3, "ADGBEHCF"},
        {"ABCDEFG", 3, "ADFBEGC"},
        {"ABCDEFGHIJ", 3, "AEHBFICGJD"},
        {"ABCDEFGHIJK", 4, "ADGJBEHKCFI"},
        {"ABCD", 3, "ACDB"},
        {"ABCDE", 4, "ACDEB"},
        {"ABC", 1, "ABC"},
        {"ABC", 3, "ABC"},
        {"ABC", 5, "ABC"},
        {"ABCD", 2, "ACBD"},
        {"AB CD", 2, "ACBD "},
        {"AB\r\nCD", 2, "A\nBC\rD"},
        {"Žluťoučký", 2, "Žulčukťýo"},
        // Counts the dialog cannot offer: 0 and below would divide by zero.
        {"ABCDEF", 0, "ABCDEF"},
        {"ABCDEF", -3, "ABCDEF"},
        {"ABCDEF", INT_MIN, "ABCDEF"},
        {"ABCDEF", INT_MAX, "ABCDEF"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 30, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 29, "ACDEFGHIJKLMNOPQRSTUVWXYZ0123B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.source << " count " << c.count);
        EXPECT_EQ(InterleaveIntervals(Cp(c.source), c.count), Cp(c.expected));
    }
}

// Every character lands exactly once: interval k, character i sits at i*n + k.
TEST(InterleaveIntervals, IsAPermutation) {
    std::string source;
    for (int i = 0; i < 1000; ++i) {
        // The values run from 1 to 251 and repeat. 251 is prime, so the pattern shares no factor
        // with an n up to 40 and does not line up with the interval grid.
        source.push_back(static_cast<char>(i % 251 + 1));
    }
    for (int n = 1; n <= 40; ++n) {
        const Text out = InterleaveIntervals(source, n);
        // Must hold before the loops below, which index out by the formula.
        ASSERT_EQ(out.size(), source.size());
        const std::size_t q = source.size() / static_cast<std::size_t>(n);
        const std::size_t r = source.size() % static_cast<std::size_t>(n);
        std::size_t start = 0;
        for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
            // For n = 7, q is 142 and r is 6: intervals 0 to 5 hold 143 characters and interval 6
            // holds 142. The largest index used is then 142 * 7 + 5 = 999, the last character.
            const std::size_t length = q + (k < r ? 1 : 0);
            for (std::size_t i = 0; i < length; ++i) {
                ASSERT_EQ(out[i * static_cast<std::size_t>(n) + k], source[start + i]) << n << ' ' << k << ' ' << i;
            }
            // Intervals lie end to end in the source, so each starts where the one before it
            // stopped.
            start += length;
        }
    }
}

// The letter-set command's preparation of the input panel's text.
Text PrepareForSets(std::string_view utf8) { return StripBlanks(StripControls(UpperAscii(FoldCzech(Cp(utf8))))); }

TEST(SplitLetterSets, Table) {
    struct Case {
        const char* input;
        int count;
        std::vector<std::string> sets;
    };
    // Characters keep their input order inside a set. "Ahoj 123, čau!" becomes AHOJ123,CAU! and
    // with 3 sets A-H takes A, H, the digits, C and A, I-Q takes O and J, and R-Z takes U. The
    // comma and the exclamation mark belong to no set.
    const Case cases[] = {
        {"Ahoj 123, čau!", 3, {"AH123CA", "OJ", "U"}},
        {"Zebra", 2, {"EBA", "ZR"}},
        {"Xylofon 7", 4, {"F7", "L", "OON", "XY"}},
        {"BANANA", 26, {"AAA", "B", "", "", "", "", "", "", "", "", "", "", "",
                        "NN",  "",  "", "", "", "", "", "", "", "", "", "", ""}},
        {"", 2, {"", ""}},
        {"Bär", 1, {"BR"}},
        {"Z9a", 25, {"9A", "", "", "", "", "", "", "", "", "", "", "", "",
                     "",   "", "", "", "", "", "", "", "", "", "", "Z"}},
        // No sets for 0 and below; above 26 the model's 26 sets are used.
        {"Ahoj", 0, {}},
        {"Ahoj", -4, {}},
        {"Ahoj", INT_MIN, {}},
        {"ZA1", 27, {"A1", "", "", "", "", "", "", "", "", "", "", "", "",
                     "",   "", "", "", "", "", "", "", "", "", "", "", "Z"}},
        {"ZA1", INT_MAX, {"A1", "", "", "", "", "", "", "", "", "", "", "", "",
                          "",   "", "", "", "", "", "", "", "", "", "", "", "Z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.input << " count " << c.count);
        // Folding happens before the split, so č counts as C. The ä of "Bär" has no fold to a
        // capital and drops out, leaving BR.
        const auto sets = SplitLetterSets(PrepareForSets(c.input), c.count);
        EXPECT_EQ(std::vector<std::string>(sets.begin(), sets.end()), c.sets);
    }
}

// The ranges of the sets, as first and last letter of each.
std::string Ranges(int count) {
    const auto sets = SplitLetterSets("ABCDEFGHIJKLMNOPQRSTUVWXYZ", count);
    std::string ranges;
    for (const Text& set : sets) {
        if (!ranges.empty()) {
            ranges += ' ';
        }
        // front() and back() need a set with at least one letter. That holds for counts 1 to 26,
        // the ones used here.
        ranges += set.size() == 1 ? set : std::string{set.front(), '-', set.back()};
    }
    return ranges;
}

TEST(SplitLetterSets, Ranges) {
    EXPECT_EQ(Ranges(1), "A-Z");
    EXPECT_EQ(Ranges(2), "A-M N-Z");
    EXPECT_EQ(Ranges(3), "A-H I-Q R-Z");
    // Set k starts at letter 26 * k / 4 rounded down: 0, 6, 13 and 19. The sets therefore hold 6,
    // 7, 6 and 7 letters instead of gathering the surplus in the first ones.
    EXPECT_EQ(Ranges(4), "A-F G-M N-S T-Z");
    EXPECT_EQ(Ranges(5), "A-E F-J K-O P-T U-Z");
    EXPECT_EQ(Ranges(6), "A-D E-H I-M N-Q R-U V-Z");
    EXPECT_EQ(Ranges(13), "A-B C-D E-F G-H I-J K-L M-N O-P Q-R S-T U-V W-X Y-Z");
    EXPECT_EQ(Ranges(25), "A B C D E F G H I J K L M N O P Q R S T U V W X Y-Z");
    EXPECT_EQ(Ranges(26), "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z");
    // Every count from 1 to 26 covers the alphabet in order, no set empty.
    for (int n = 1; n <= 26; ++n) {
        const auto sets = SplitLetterSets("ABCDEFGHIJKLMNOPQRSTUVWXYZ", n);
        ASSERT_EQ(sets.size(), static_cast<std::size_t>(n));
        std::string joined;
        for (const Text& set : sets) {
            EXPECT_FALSE(set.empty()) << n;
            joined += set;
        }
        // Equality with the alphabet shows that no letter is lost, doubled or out of order across
        // the set borders.
        EXPECT_EQ(joined, "ABCDEFGHIJKLMNOPQRSTUVWXYZ") << n;
    }
}

// A long text, worked in pieces, against the rule for one character.
TEST(SplitLetterSets, LongTextsFollowTheRanges) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        // Raw bytes, without the command's preparation: small letters, control characters and
        // bytes above 127 occur too and have to be left out. The slow i / 97 term shifts the
        // pattern so that it does not simply repeat every 256 bytes.
        text.push_back(static_cast<char>((i * 31 + i / 97) & 0xFF));
    }
    for (const int n : {1, 4, 5, 6, 26}) {
        std::vector<std::string> expected(static_cast<std::size_t>(n));
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            if (IsDigit(c)) {
                // Digits go to the first set whatever the count is.
                expected[0].push_back(ch);
            } else if (IsAsciiUpper(c)) {
                const int x = c - 'A';
                for (int k = 0; k < n; ++k) {
                    // The upper bound of one set is the lower bound of the next, so exactly one k
                    // matches. With n = 4, G has x = 6: set 0 ends below 6 and set 1 covers 6 to
                    // 12.
                    if (26 * k / n <= x && x < 26 * (k + 1) / n) {
                        expected[static_cast<std::size_t>(k)].push_back(ch);
                    }
                }
            }
        }
        const auto sets = SplitLetterSets(text, n);
        EXPECT_EQ(std::vector<std::string>(sets.begin(), sets.end()), expected) << n;
    }
}

TEST(LetterSetLines, SeparatorsAroundEverySet) {
    const std::string sep = "--------------------------------------------\n\r";
    // 44 dashes and the two end characters. The line end is LF before CR, the reverse of the usual
    // order.
    ASSERT_EQ(sep.size(), 46u);
    EXPECT_EQ(std::string(kLetterSetSeparator) + "\n\r", sep);

    EXPECT_EQ(LetterSetLines({}), std::vector<Text>{sep});
    // n sets give 2n + 1 lines, and an empty set still gets its own bare line end. The parentheses
    // around the expected vector keep the preprocessor from splitting the macro's arguments at the
    // commas in the braces.
    EXPECT_EQ(LetterSetLines({"", ""}), (std::vector<Text>{sep, "\n\r", sep, "\n\r", sep}));
    EXPECT_EQ(LetterSetLines({"AH123CA", "OJ", "U"}),
              (std::vector<Text>{sep, "AH123CA\n\r", sep, "OJ\n\r", sep, "U\n\r", sep}));
    // 26 sets and 27 separators.
    EXPECT_EQ(LetterSetLines(SplitLetterSets("BANANA", 26)).size(), 53u);
}

// Lines made from kept sets (copied) and from a temporary (taken over) agree,
// and the kept sets stay as they were.
TEST(LetterSetLines, KeptAndTemporarySetsGiveTheSameLines) {
    const std::vector<Text> sets = SplitLetterSets("AHOJ123SVETEXYZ", 3);
    // Taken before the call, so the last check would notice if the kept sets had been moved from.
    const std::vector<Text> copy = sets;
    EXPECT_EQ(LetterSetLines(sets), LetterSetLines(SplitLetterSets("AHOJ123SVETEXYZ", 3)));
    EXPECT_EQ(sets, copy);
}

}  // namespace
}  // namespace sifry
