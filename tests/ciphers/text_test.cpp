/*
 * Checks the filters that prepare text for the ciphers: removal of blanks or controls, folding of
 * Czech letters to plain capitals, and ASCII case changes. One table sets the results of the three
 * filters side by side for the same input, so a row shows where they differ. Loops over all 256
 * byte values then cover what the table leaves out, and long texts compare the whole-text
 * functions with the rules for one byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "ciphers/text.h"
#include "cp_text.h"

namespace sifry {
namespace {

using sifry_test::Cp;

struct FilterCase {
    const char* name;
    std::string input;        // UTF-8, or raw bytes where the case needs them
    std::string stripBlanks;  // expected, same encoding as input
    std::string stripControls;
    std::string foldCzech;
};

TEST(TextFilters, Table) {
    // The length is given because the literal holds a NUL, at which a conversion from const char*
    // would stop. NUL and DEL are controls to StripControls but not blanks to StripBlanks; a tab
    // is neither.
    const std::string nulDel{"a\0b\x7F", 4};
    const FilterCase cases[] = {
        {"empty", "", "", "", ""},
        {"blanks and line break", "a b\r\nc", "abc", "a bc", "A B\r\nC"},
        {"tab survives both", "a\tb c", "a\tbc", "a\tb c", "A\tB C"},
        {"del survives strip blanks", nulDel, nulDel, "ab", std::string{"A\0B\x7F", 4}},
        {"only blanks", " \r\n  \n", "", "   ", " \r\n  \n"},
        {"only line breaks", "\r\n\r\n", "", "", "\r\n\r\n"},
        {"lone CR and LF", "a\rb\nc", "abc", "abc", "A\rB\nC"},
        {"other controls stay", "\x01\x1F", "\x01\x1F", "\x01\x1F", "\x01\x1F"},
        {"czech pangram", "Příliš žluťoučký kůň úpěl ďábelské ódy", "Přílišžluťoučkýkůňúpělďábelskéódy",
         "Příliš žluťoučký kůň úpěl ďábelské ódy", "PRILIS ZLUTOUCKY KUN UPEL DABELSKE ODY"},
        {"ch stays two letters", "chata", "chata", "chata", "CHATA"},
        {"other accents unchanged", "äöü ô 1,2", "äöüô1,2", "äöü ô 1,2", "äöü ô 1,2"},
        {"mixed accented word", "Bär", "Bär", "Bär", "BäR"},
        {"accented capitals of other languages", "ÄĽŔĹÔß", "ÄĽŔĹÔß", "ÄĽŔĹÔß", "ÄĽŔĹÔß"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Text in = Cp(c.input);
        EXPECT_EQ(StripBlanks(in), Cp(c.stripBlanks));
        EXPECT_EQ(StripControls(in), Cp(c.stripControls));
        EXPECT_EQ(FoldCzech(in), Cp(c.foldCzech));
    }
}

TEST(TextFilters, FoldCzechFoldsExactlyTheThirtyLetters) {
    const Text capitals = Cp("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    const Text smalls = Cp("áčďéěíňóřšťúůýž");
    EXPECT_EQ(FoldCzech(capitals), "ACDEEINORSTUUYZ");
    EXPECT_EQ(FoldCzech(smalls), "ACDEEINORSTUUYZ");

    // The count completes the check: the loop shows that no other byte is called Czech, and a
    // total of 30 shows that none of the 15 capitals and 15 small letters is missed.
    int czech = 0;
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        if (IsCzechLetter(c)) {
            ++czech;
            EXPECT_TRUE(capitals.find(static_cast<char>(c)) != Text::npos ||
                        smalls.find(static_cast<char>(c)) != Text::npos)
                << b;
        } else if (!IsAsciiLower(c)) {
            // Plain a to z are kept out of this branch because folding turns them into capitals.
            EXPECT_EQ(FoldCzechChar(c), c) << b;
        }
    }
    EXPECT_EQ(czech, 30);
}

TEST(TextFilters, FoldCzechKeepsLengthAndIsIdempotentOnEveryByte) {
    Text all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const Text once = FoldCzech(all);
    ASSERT_EQ(once.size(), all.size());
    // A second pass finds nothing to do, since the output holds neither a to z nor a Czech letter,
    // the two groups that folding changes.
    EXPECT_EQ(FoldCzech(once), once);
    for (const char c : once) {
        EXPECT_FALSE(IsAsciiLower(static_cast<unsigned char>(c)));
        EXPECT_FALSE(IsCzechLetter(static_cast<unsigned char>(c)));
    }
}

TEST(TextCase, OnlyAsciiLettersChange) {
    struct Case {
        const char* input;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"", "", ""},
        {"čaj Abc", "čAJ ABC", "čaj abc"},
        {"Žluťoučký KŮŇ", "ŽLUťOUčKý KŮŇ", "Žluťoučký kŮŇ"},
        {"az AZ @[`{", "AZ AZ @[`{", "az az @[`{"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // Unlike FoldCzech, these two leave accented letters alone, so čaj becomes čAJ. The signs
        // in the last row stand right beside the letter ranges in ASCII and catch a range that is
        // one too wide.
        EXPECT_EQ(UpperAscii(Cp(c.input)), Cp(c.upper));
        EXPECT_EQ(LowerAscii(Cp(c.input)), Cp(c.lower));
    }
    // Every byte outside the 52 letters is left alone.
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        const Text one(1, static_cast<char>(c));
        const bool letter = IsAsciiLower(c) || IsAsciiUpper(c);
        if (!letter) {
            EXPECT_EQ(UpperAscii(one), one) << b;
            EXPECT_EQ(LowerAscii(one), one) << b;
        }
    }
}

// Every byte value at every offset of an 8-byte word, in texts long enough to
// be worked in several pieces, against the one-byte rules.
TEST(TextCase, WholeTextsAgreeWithTheByteRule) {
    Text all;
    for (int round = 0; round < 40; ++round) {
        for (int b = 0; b < 256; ++b) {
            // 7 is odd, so each round holds every byte value once; 40 rounds make 10240 bytes.
            all.push_back(static_cast<char>((b * 7 + round) & 0xFF));
        }
    }
    for (std::size_t skip = 0; skip < 8; ++skip) {
        // The view starts skip bytes further into the same buffer, without a copy, so the
        // alignment of the text really changes.
        const std::string_view text = std::string_view(all).substr(skip);
        const Text folded = FoldCzech(text);
        const Text upper = UpperAscii(text);
        const Text lower = LowerAscii(text);
        ASSERT_EQ(folded.size(), text.size());
        Text blanksStripped;
        Text controlsStripped;
        for (const char c : text) {
            if (!IsBlank(static_cast<unsigned char>(c))) {
                blanksStripped.push_back(c);
            }
            if (!IsControl(static_cast<unsigned char>(c))) {
                controlsStripped.push_back(c);
            }
        }
        // The stripping filters shorten the text, so they are compared whole and not by index like
        // the other three.
        EXPECT_EQ(StripBlanks(text), blanksStripped);
        EXPECT_EQ(StripControls(text), controlsStripped);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            ASSERT_EQ(static_cast<unsigned char>(folded[i]), FoldCzechChar(c)) << i;
            ASSERT_EQ(static_cast<unsigned char>(upper[i]), IsAsciiLower(c) ? c - 32 : c) << i;
            ASSERT_EQ(static_cast<unsigned char>(lower[i]), IsAsciiUpper(c) ? c + 32 : c) << i;
        }
    }
}

}  // namespace
}  // namespace sifry
