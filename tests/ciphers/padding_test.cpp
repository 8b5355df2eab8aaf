/*
 * Checks padding a text with random letters and the reverse step of skipping them.
 * PadRandomLetters writes a number of letters from a LetterRandom after each character, and
 * SkipCharacters keeps one character and passes over the same number. Most tests seed the
 * generator with a constant so that results repeat; one compares generators seeded from the clock.
 * Blanks need care throughout: padding can leave them out, and skipping expects them to be
 * stripped first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "ciphers/padding.h"
#include "ciphers/text.h"
#include "cp_text.h"

namespace sifry {
namespace {

using sifry_test::Cp;

constexpr std::uint64_t kSeed = 20240601;

// An empty view passes, which is what a padding of zero letters needs.
bool AllRandomLetters(std::string_view s) {
    for (const char c : s) {
        if (!IsAsciiLower(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Checks that `padded` is `kept` with exactly `letters` random letters after each character.
void ExpectPadding(const Text& padded, const Text& kept, std::size_t letters) {
    // Comes first because the loop indexes padded by position. A failed ASSERT leaves only this
    // helper, not the test that called it.
    ASSERT_EQ(padded.size(), kept.size() * (letters + 1));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Each kept character and its letters take letters + 1 places. With 2 letters the kept
        // characters of "abc" are at 0, 3 and 6.
        const std::size_t at = i * (letters + 1);
        EXPECT_EQ(padded[at], kept[i]) << "character " << i;
        EXPECT_TRUE(AllRandomLetters(std::string_view(padded).substr(at + 1, letters))) << "group " << i;
    }
}

TEST(PadRandomLetters, Shape) {
    struct Case {
        const char* name;
        std::string input;
        int count;
        bool skipBlanks;
        std::string kept;     // the characters that remain, in order
        std::size_t letters;  // letters after each of them
    };
    // The count is held between 0 and 100: 150 and INT_MAX write 100 letters, negative counts
    // write none. Blanks are spaces and line breaks; a tab is kept even when blanks are skipped.
    const Case cases[] = {
        {"empty", "", 3, true, "", 3},
        {"skip blanks", "ab c", 2, true, "abc", 2},
        {"keep blanks", "ab c", 2, false, "ab c", 2},
        {"keep line break", "a\r\nb", 1, false, "a\r\nb", 1},
        {"skip line break", "a\r\nb", 1, true, "ab", 1},
        {"only blanks skipped", " \r\n ", 4, true, "", 4},
        {"count 100", "xy", 100, true, "xy", 100},
        {"count above 100 writes 100", "xy", 150, true, "xy", 100},
        {"huge count writes 100", "x y", INT_MAX, true, "xy", 100},
        {"count 0 writes none", "a b", 0, true, "ab", 0},
        {"negative count writes none", "a b", -7, false, "a b", 0},
        {"lowest count writes none", "ab", INT_MIN, true, "ab", 0},
        {"czech and tab kept", "č\tž", 1, true, "č\tž", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new generator for each case, so a case's letters do not depend on the ones before it.
        LetterRandom random(kSeed);
        ExpectPadding(PadRandomLetters(Cp(c.input), c.count, c.skipBlanks, random), Cp(c.kept), c.letters);
    }
}

TEST(PadRandomLetters, SameSeedSameLetters) {
    const Text text = Cp("Ahoj světe");
    LetterRandom first(kSeed);
    LetterRandom second(kSeed);
    LetterRandom other(kSeed + 1);
    const Text a = PadRandomLetters(text, 5, true, first);
    EXPECT_EQ(a, PadRandomLetters(text, 5, true, second));
    EXPECT_NE(a, PadRandomLetters(text, 5, true, other));
}

// A skipped blank uses up its letters, so the letters after each kept
// character do not depend on whether blanks are skipped.
TEST(PadRandomLetters, SkippedBlankStillDrawsItsLetters) {
    LetterRandom skipping(kSeed);
    LetterRandom keeping(kSeed);
    const Text skipped = PadRandomLetters("a b", 3, true, skipping);
    const Text kept = PadRandomLetters("a b", 3, false, keeping);
    ASSERT_EQ(skipped.size(), 8u);
    ASSERT_EQ(kept.size(), 12u);
    EXPECT_EQ(skipped.substr(0, 4), kept.substr(0, 4));
    // b is the second kept character in one text and the third in the other, hence offsets 4 and
    // 8. Its letters still agree, because the skipped space drew its three.
    EXPECT_EQ(skipped.substr(4, 4), kept.substr(8, 4));
    // Both generators have drawn the same number of letters, so their next letters agree as well.
    EXPECT_EQ(skipping.RandomLetter(), keeping.RandomLetter());
}

TEST(PadRandomLetters, PaddingThenSkippingGivesTheTextWithoutBlanks) {
    const Text text = Cp("Ahoj svete\r\nPříliš žluťoučký kůň, 1 2 3!");
    for (const int count : {1, 2, 3, 7, 50, 100}) {
        SCOPED_TRACE(count);
        LetterRandom random(kSeed + static_cast<std::uint64_t>(count));
        const Text padded = PadRandomLetters(text, count, true, random);
        // With blanks skipped and only letters added, there is nothing left to strip.
        EXPECT_EQ(StripBlanks(padded), padded);
        // The count given to SkipCharacters must equal the one used for padding, or the kept
        // positions drift into the random letters.
        EXPECT_EQ(SkipCharacters(StripBlanks(padded), count), StripBlanks(text));
    }
    LetterRandom random(kSeed);
    EXPECT_EQ(SkipCharacters(PadRandomLetters("Ahoj svete", 3, true, random), 3), "Ahojsvete");
}

TEST(LetterRandom, LettersAreEvenlySpread) {
    LetterRandom random(kSeed);
    std::array<int, 26> seen{};
    // 26 * 4000 draws give a standard deviation of about 62 per letter, so a bound of 650 does not
    // fail by chance in practice.
    constexpr int kDraws = 26 * 4000;
    for (int i = 0; i < kDraws; ++i) {
        const unsigned char c = random.RandomLetter();
        ASSERT_TRUE(IsAsciiLower(c)) << int{c};
        ++seen[static_cast<std::size_t>(c - 'a')];
    }
    // Expected 4000 each; the bound is over ten standard deviations wide.
    for (std::size_t k = 0; k < seen.size(); ++k) {
        EXPECT_NEAR(seen[k], 4000, 650) << static_cast<char>('a' + k);
    }
}

TEST(LetterRandom, BulkLettersAreEvenlySpread) {
    LetterRandom random(kSeed);
    constexpr int kDraws = 26 * 4000;
    // Three extra characters that cannot be random letters stand behind the filled range to reveal
    // a write past its end.
    std::string letters(kDraws + 3, '#');
    // Odd counts and pieces exercise the tail of each fill.
    for (std::size_t at = 0; at < kDraws;) {
        // Sizes run 1, 2, 4 and repeat, since at % 7 goes 0, 1, 3. At least one letter is asked
        // for each time, so the loop ends, and min keeps the last fill inside the range.
        const std::size_t count = std::min<std::size_t>(kDraws - at, 1 + at % 7);
        random.FillLetters(letters.data() + at, count);
        at += count;
    }
    EXPECT_EQ(letters.substr(kDraws), "###");  // nothing written past the end
    std::array<int, 26> seen{};
    for (std::size_t i = 0; i < kDraws; ++i) {
        const auto c = static_cast<unsigned char>(letters[i]);
        ASSERT_TRUE(IsAsciiLower(c)) << int{c};
        ++seen[static_cast<std::size_t>(c - 'a')];
    }
    for (std::size_t k = 0; k < seen.size(); ++k) {
        EXPECT_NEAR(seen[k], 4000, 650) << static_cast<char>('a' + k);
    }
}

TEST(LetterRandom, ClockSeedsDiffer) {
    // Made back to back, so the two seeds have to differ even when hardly any time passes between
    // the calls.
    LetterRandom a = LetterRandom::FromClock();
    LetterRandom b = LetterRandom::FromClock();
    std::string x;
    std::string y;
    for (int i = 0; i < 32; ++i) {
        x.push_back(static_cast<char>(a.RandomLetter()));
        y.push_back(static_cast<char>(b.RandomLetter()));
    }
    // Two independent runs of 32 letters match with a chance of 1 in 26 to the power 32.
    EXPECT_NE(x, y);
}

TEST(SkipCharacters, Table) {
    struct Case {
        const char* input;  // before StripBlanks, as the command reads it
        int count;
        const char* expected;
    };
    // Each step moves on by count + 1: "abcdefg" with 1 keeps places 0, 2, 4 and 6. For INT_MAX
    // that sum does not fit an int, yet the result must still be just the first character.
    const Case cases[] = {
        {"", 2, ""},
        {"axxbxxcxx", 2, "abc"},
        {"abcdefg", 1, "aceg"},
        {"ab", 5, "a"},
        {"a b\r\nc d", 1, "ac"},
        {"abc", 0, "abc"},
        {"abcdef", 101, "a"},
        {"abcdef", INT_MAX, "a"},
        // A negative count would never advance; it keeps every character like 0.
        {"abc d", -1, "abcd"},
        {"abc", -5, "abc"},
        {"abc", INT_MIN, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.input << " count " << c.count);
        // Blanks are removed before counting. "a b\r\nc d" becomes abcd, and a count of 1 then
        // keeps a and c.
        EXPECT_EQ(SkipCharacters(StripBlanks(Cp(c.input)), c.count), Cp(c.expected));
    }
}

}  // namespace
}  // namespace sifry
