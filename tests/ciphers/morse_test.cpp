/*
 * Checks Morse encoding, decoding and the clean-up of typed look-alike marks. LatinToMorse ends
 * each code with a slash, and MorseToLatin collects marks until any other character ends the
 * group, handing groups it cannot read to an optional handler. The single-character functions
 * CharToMorse and MorseToChar serve as the reference for the long-text comparison. Encoding and
 * decoding are not exact inverses: case, accents and line breaks are lost, and punctuation is
 * encoded but not decoded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ciphers/morse.h"
#include "ciphers/morse_marks.h"
#include "ciphers/text.h"
#include "cp_text.h"

namespace sifry {
namespace {

using sifry_test::Cp;

TEST(LatinToMorse, Table) {
    struct Case {
        std::string input;  // UTF-8 unless it needs raw bytes
        const char* expected;
    };
    // A space gives a lone slash, which after a letter's own slash makes the two that part words.
    // Tabs and characters without a code vanish without leaving a gap. "ch" is written as C and H,
    // not as the four dashes the decoder accepts for it.
    const Case cases[] = {
        {"", ""},
        {"Ahoj", ".-/..../---/.---/"},
        {"ahoj světe", ".-/..../---/.---//.../...-/./-/./"},
        {"a\r\nb", ".-//-.../"},
        {"a\tb#ä", ".-/-.../"},
        {"Příliš", ".--./.-./../.-../../.../"},
        {"ch", "-.-./..../"},
        {"(x)", "-.--.-/-..-/-.--.-/"},
        {"1. 2?", ".----/......//..---/..--../"},
        {"!\",-/:=", "--..-/.-..-./--..--/-....-/-..-./---.../-...-/"},
        {"0123456789", "-----/.----/..---/...--/....-/...../-..../--.../---../----./"},
        {"#$%&'*+;<>@[\\]^_`{|}~\x7F", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(LatinToMorse(Cp(c.input)), c.expected);
    }
}

// Every letter, small, capital or Czech, has the code of the capital it folds to.
TEST(LatinToMorse, LettersEncodeAsTheirFoldedCapital) {
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        const unsigned char folded = FoldCzechChar(c);
        // Selects small and Czech letters, that is, bytes that folding turns into a different
        // capital. Bytes from 128 up that fold to no capital must have no code.
        if (IsAsciiUpper(folded) && folded != c) {
            EXPECT_EQ(CharToMorse(c), CharToMorse(folded)) << b;
            EXPECT_FALSE(CharToMorse(c).empty()) << b;
        } else if (b >= 128) {
            EXPECT_TRUE(CharToMorse(c).empty()) << b;
        }
    }
    EXPECT_EQ(CharToMorse(' '), "/");
    // Only CR gives a gap, so a CR LF pair counts as one word break and not two.
    EXPECT_EQ(CharToMorse(kCr), "/");
    EXPECT_EQ(CharToMorse(kLf), "");
}

TEST(MorseToLatin, Table) {
    struct Case {
        const char* name;
        std::string input;
        std::string expected;
        std::vector<std::string> unmatched;  // the groups reported, in order
    };
    // A terminator that follows no marks yields a space, so "./\r\n" is e and two spaces. A group
    // keeps its first ten marks and drops the rest. A group without a letter or digit goes to the
    // output as it was read, with a slash added, and is reported in the same form.
    const Case cases[] = {
        {"empty", "", "", {}},
        {"words", ".-/..../---/.---//.../...-/./-/./", "ahoj svete", {}},
        {"ch group", "----/.-/-/.-/", "chata", {}},
        {"c and h", "-.-./..../.-/-/.-/", "chata", {}},
        {"space ends a group", ".- -.../", "ab", {}},
        // The marks after the last terminator are read too, not lost.
        {"trailing group read", ".-/-...", "ab", {}},
        {"letters ended by spaces, the last by nothing", ".- .... --- .---", "ahoj", {}},
        {"only an unterminated group", "...---...", "...---.../", {"...---.../"}},
        {"unterminated group beyond the cap", "............", "........../", {"........../"}},
        {"long group unmatched", "...---.../", "...---.../", {"...---.../"}},
        {"two slashes", "//", "  ", {}},
        {"a letter is a terminator", "a", " ", {}},
        {"line break", "./\r\n", "e  ", {}},
        {"group capped at ten marks", "............/", "........../", {"........../"}},
        {"unmatched in the middle", ".-/----------/-/", "a----------/t", {"----------/"}},
        {"punctuation code", "..--../", "..--../", {"..--../"}},
        {"several unmatched in order",
         "......./-./--..--/.-.-.-/",
         "......./n--..--/.-.-.-/",
         {"......./", "--..--/", ".-.-.-/"}},
        {"digits", "-----/.----/----./", "019", {}},
        {"cap keeps the first ten marks", "-----------.../", "----------/", {"----------/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> reported;
        // The views handed to the handler are copied into strings at once, so the list does not
        // depend on how long they stay valid.
        const Text out = MorseToLatin(c.input, [&](std::string_view group) { reported.emplace_back(group); });
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(reported, c.unmatched);
        EXPECT_EQ(MorseToLatin(c.input), c.expected);  // no handler needed
    }
}

// Decoding as described, one byte and one group at a time.
Text DecodeByTheRule(std::string_view text, std::vector<std::string>& unmatched) {
    Text out;
    std::string group;
    for (const char c : text) {
        if (c == '.' || c == '-') {
            // Marks beyond the tenth are dropped, but the group goes on until a terminator
            // arrives.
            if (group.size() < 10) {
                group.push_back(c);
            }
            continue;
        }
        bool matched = false;
        // With no marks collected this looks up "/" alone, which matches and gives a space.
        const Text piece = MorseToChar(group + "/", &matched);
        if (!matched) {
            unmatched.push_back(group + "/");
        }
        out += piece;
        group.clear();
    }
    // Marks left at the end of the text still form a group, as if a slash followed.
    if (!group.empty()) {
        bool matched = false;
        out += MorseToChar(group + "/", &matched);
        if (!matched) unmatched.push_back(group + "/");
    }
    return out;
}

// Long inputs, worked in pieces, with groups of every length across the seams.
TEST(MorseToLatin, LongTextsAgreeWithTheGroupRule) {
    std::string text;
    unsigned state = 7;
    while (text.size() < 30000) {
        // A fixed starting state and unsigned arithmetic, which wraps around, make the same text
        // on each run.
        state = state * 1103515245u + 12345u;
        // Gives 0 to 13 marks, so both empty groups and groups over the cap of ten occur.
        const unsigned marks = (state >> 16) % 14;
        for (unsigned i = 0; i < marks; ++i) {
            text.push_back(((state >> (i % 13)) & 1u) ? '-' : '.');
        }
        // One of five terminators: slash, space, CR, LF or a plain letter.
        text.push_back("/ \r\nx"[(state >> 8) % 5]);
    }
    std::vector<std::string> expectedUnmatched;
    const Text expected = DecodeByTheRule(text, expectedUnmatched);
    std::vector<std::string> unmatched;
    EXPECT_EQ(MorseToLatin(text, [&](std::string_view g) { unmatched.emplace_back(g); }), expected);
    EXPECT_EQ(unmatched, expectedUnmatched);
    // Guards the comparison above: two empty lists would agree without testing the reports.
    EXPECT_FALSE(unmatched.empty());

    Text latin;
    for (int i = 0; i < 20000; ++i) {
        // Stepping by 7, an odd number, goes through all 256 byte values before repeating.
        latin.push_back(static_cast<char>((i * 7) & 0xFF));
    }
    Text encoded;
    for (const char c : latin) {
        encoded += CharToMorse(static_cast<unsigned char>(c));
    }
    EXPECT_EQ(LatinToMorse(latin), encoded);
}

TEST(MorseToChar, MatchedFlag) {
    struct Case {
        const char* lookedUp;
        const char* expected;
        bool matched;
    };
    // The lookup wants the closing slash: ".-/" is a, while ".-" is returned unchanged as
    // unmatched. So is "-.--.-/", the code the encoder writes for brackets.
    const Case cases[] = {
        {".-/", "a", true},    {"----/", "ch", true},         {"/", " ", true},
        {"-----/", "0", true}, {"-.--.-/", "-.--.-/", false}, {"......./", "......./", false},
        {".-", ".-", false},   {"x/", "x/", false},           {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lookedUp);
        // Starts as the opposite of the expected value, so the check fails if the flag is not
        // written.
        bool matched = !c.matched;
        EXPECT_EQ(MorseToChar(c.lookedUp, &matched), c.expected);
        EXPECT_EQ(matched, c.matched);
    }
}

TEST(Morse, RoundTripGivesSmallLettersAndSpaces) {
    const Text text = Cp("Ahoj Světe 2024\r\nŽluťoučký kůň\r\nCHATA 0");
    std::vector<std::string> reported;
    const Text back = MorseToLatin(LatinToMorse(text), [&](std::string_view g) { reported.emplace_back(g); });
    // CR becomes one slash and LF nothing, so each line break comes back as a single space.
    EXPECT_EQ(back, "ahoj svete 2024 zlutoucky kun chata 0");
    EXPECT_TRUE(reported.empty());
}

TEST(MorseMarksToAscii, TurnsTheMarksPeopleTypeIntoDotsAndDashes) {
    // Only the look-alikes code page 1250 lacks: those it has (• · – —) stay.
    constexpr auto kMissing = MarkLookAlikes::MissingFromCodePage;
    // Rows that leave out the last field use MarkLookAlikes::All. The texts stay UTF-8 and do not
    // go through Cp, since this function works on UTF-8 and must copy malformed bytes unchanged.
    const struct {
        const char* utf8;
        const char* expected;
        MarkLookAlikes which = MarkLookAlikes::All;
    } cases[] = {
        {"•–/∙−/·—/⋅‒", ".-/.-/.-/.-"},
        {"•–/∙−/·—/⋅‒", "•–/.-/·—/.-", kMissing},
        {"․_ ● ｜ ⁄ ∕", "._ . | / /"},
        {"Ahoj světe, 1-2", "Ahoj světe, 1-2"},  // everything else stays
        {"Praha – Brno", "Praha – Brno", kMissing},
        {"a\xFF\xE2\x88", "a\xFF\xE2\x88"},  // malformed UTF-8 too
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MorseMarksToAscii(c.utf8, c.which), c.expected) << c.utf8;
    }
}

}  // namespace
}  // namespace sifry
