/*
 * Checks the conversions between code page 1250, UTF-8 and single Unicode characters against one
 * another and against fixed values. The one-character functions are the yardstick for whole
 * strings, and a table of known pairs holds those functions themselves. Strict conversion gives
 * either the text or a Utf8Error with line, column, byte offset and character; the lossy one
 * writes question marks instead. Exhaustive loops cover the mapping, while placed and random
 * pieces cover word borders and malformed input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ciphers/cp1250.h"

namespace sifry {
namespace {

TEST(Cp1250, EveryByteRoundTrips) {
    std::set<char32_t> seen;
    Text all;
    for (int b = 1; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const char32_t ch = Cp1250ToUnicode(byte);
        EXPECT_EQ(UnicodeToCp1250(ch), b) << std::hex << b;
        // insert() gives false in second for a character already present, so the 255 bytes must
        // yield 255 different characters.
        EXPECT_TRUE(seen.insert(ch).second) << "two bytes share U+" << std::hex << std::uint32_t{ch};
        all.push_back(static_cast<char>(byte));
    }
    const std::string utf8 = Cp1250ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToCp1250(utf8), all);
    EXPECT_EQ(Utf8ToCp1250Lossy(utf8), all);
}

// Every character of the Basic Multilingual Plane and a few above it: the
// conversions agree with the character mapping, through every path (ASCII,
// the two-byte table, the three-byte search, the four-byte forms).
TEST(Cp1250, EveryCharacterConvertsAsItsMapping) {
    std::size_t mapped = 0;
    for (char32_t ch = 0; ch < 0x10000 + 0x100; ++ch) {
        // Surrogates have no valid UTF-8 form, so they would fail as malformed input and not as
        // characters without a byte.
        if (ch >= 0xD800 && ch <= 0xDFFF) {
            continue;
        }
        const int byte = UnicodeToCp1250(ch);
        std::string utf8;
        AppendUtf8(utf8, ch);
        Utf8Error error;
        const std::optional<Text> strict = Utf8ToCp1250(utf8, &error);
        if (byte < 0) {
            ASSERT_FALSE(strict.has_value()) << std::hex << std::uint32_t{ch};
            ASSERT_EQ(std::uint32_t{error.character}, std::uint32_t{ch});
            ASSERT_EQ(Utf8ToCp1250Lossy(utf8), "?");
            continue;
        }
        ++mapped;
        ASSERT_EQ(Cp1250ToUnicode(static_cast<unsigned char>(byte)), ch) << std::hex << std::uint32_t{ch};
        ASSERT_EQ(strict, Text(1, static_cast<char>(byte))) << std::hex << std::uint32_t{ch};
        ASSERT_EQ(Utf8ToCp1250Lossy(utf8), *strict);
    }
    // Each counted character came back from its byte, so no two share one. 256 of them therefore
    // use up every byte, NUL and the undefined ones included.
    EXPECT_EQ(mapped, 256u);
}

// The conversions copy plain ASCII eight bytes at a time; every kind of
// character and every malformed sequence must come out the same wherever it
// falls against those words, the end of the input included.
TEST(Cp1250, EveryPieceAtEveryOffset) {
    // An empty cp1250 doubles as the mark of an expected failure, so no piece can stand for a
    // success with empty output.
    struct Piece {
        const char* name;
        std::string utf8;
        std::string cp1250;  // empty: strict conversion fails here
        char32_t character;  // what the error names (0: malformed)
        std::string lossy;
    };
    // A sequence that starts properly but breaks off, such as E2 80, gives one question mark. C1
    // can start nothing and ED may not be followed by B0, so there each byte is bad by itself: two
    // marks for C1 81, three for ED B0 80.
    const Piece pieces[] = {
        {"two-byte letter", "ř", "\xF8", 0, "\xF8"},
        {"two-byte undefined byte", "\xC2\x81", "\x81", 0, "\x81"},
        {"three-byte character", "„", "\x84", 0, "\x84"},
        {"letters side by side", "Žluťoučký", "\x8Elu\x9Dou\xE8k\xFD", 0, "\x8Elu\x9Dou\xE8k\xFD"},
        {"two-byte without a byte", "ā", "", U'ā', "?"},
        {"three-byte without a byte", "中", "", U'中', "?"},
        {"four-byte character", "😀", "", U'😀', "?"},
        {"lone lead byte", "\xC5", "", 0, "?"},
        {"lead byte before ASCII", "\xC5x", "", 0, "?x"},
        {"stray continuation byte", "\x9A", "", 0, "?"},
        {"overlong form", "\xC1\x81", "", 0, "??"},
        {"truncated three-byte sequence", "\xE2\x80", "", 0, "?"},
        {"surrogate", "\xED\xB0\x80", "", 0, "???"},
    };
    for (const Piece& piece : pieces) {
        // With the six bytes of the two lines in front, the piece starts at offsets 6 to 23 and so
        // meets each of the eight positions within a word at least twice.
        for (std::size_t before = 0; before <= 17; ++before) {
            // 0 puts the piece at the very end of the input; 7, 8 and 9 leave just under, exactly
            // and just over one word after it.
            for (std::size_t after : {0u, 1u, 7u, 8u, 9u, 16u}) {
                // Two lines ahead, so that the line count is checked too.
                const std::string prefix = "ab\ncd\n" + std::string(before, 'x');
                const std::string suffix(after, 'y');
                const std::string utf8 = prefix + piece.utf8 + suffix;
                SCOPED_TRACE(std::string(piece.name) + ", " + std::to_string(before) + " before, " +
                             std::to_string(after) + " after");
                ASSERT_EQ(Utf8ToCp1250Lossy(utf8), prefix + piece.lossy + suffix);
                Utf8Error error;
                const std::optional<Text> strict = Utf8ToCp1250(utf8, &error);
                if (!piece.cp1250.empty()) {
                    ASSERT_EQ(strict, prefix + piece.cp1250 + suffix);
                    ASSERT_TRUE(IsValidUtf8(utf8));
                    continue;
                }
                ASSERT_FALSE(strict.has_value());
                EXPECT_EQ(error.line, 3u);
                EXPECT_EQ(error.column, before + 1);
                EXPECT_EQ(error.offset, prefix.size());
                EXPECT_EQ(std::uint32_t{error.character}, std::uint32_t{piece.character});
                EXPECT_EQ(IsValidUtf8(utf8), piece.character != 0);
            }
        }
    }
}

// Code-page-1250 text of random bytes against the one-character encoder.
TEST(Cp1250, RandomBytesToUtf8AndBack) {
    std::mt19937 random(1250);
    for (int round = 0; round < 2000; ++round) {
        Text bytes;
        const std::size_t count = random() % 48;
        for (std::size_t i = 0; i < count; ++i) {
            // Mostly ASCII, as text is, so that whole plain words occur.
            const unsigned r = random() % 256;
            // Two of three bytes are forced below 128 and about half of the others fall there by
            // themselves, so some five in six are ASCII.
            bytes += static_cast<char>(random() % 3 != 0 ? r % 128 : r);
        }
        std::string expected;
        for (const char c : bytes) {
            AppendUtf8(expected, Cp1250ToUnicode(static_cast<unsigned char>(c)));
        }
        const std::string utf8 = Cp1250ToUtf8(bytes);
        ASSERT_EQ(utf8, expected) << ::testing::PrintToString(bytes);
        ASSERT_EQ(Utf8ToCp1250(utf8), bytes);
    }
}

// Random mixes of good and bad pieces: a failure names the first bad piece,
// everything before it converts, and the lossy conversion agrees with the
// strict one whenever that succeeds.
TEST(Cp1250, RandomMixesFailAtTheFirstBadCharacter) {
    // Neighbouring pieces can join: \xC3 followed by \x80 forms a valid character that has no
    // byte. The checks therefore start from the reported error and not from the list of pieces.
    const std::vector<std::string> pieces = {
        "a",        "plain words",  "\r\n", "\n",       "\r", "ř",    "Ž",    "€",
        "„",        "\xC2\x81",     "ā",    "中",       "😀",  "\xFF", "\xC3", "\xE2\x82",
        "\xC0\x80", "\xED\xA0\x80", "\x80", "abcdefgh",
    };
    std::mt19937 random(20250101);
    for (int round = 0; round < 3000; ++round) {
        std::string utf8;
        const std::size_t count = random() % 20;
        for (std::size_t i = 0; i < count; ++i) {
            utf8 += pieces[random() % pieces.size()];
        }
        SCOPED_TRACE(::testing::PrintToString(utf8));
        Utf8Error error;
        const std::optional<Text> strict = Utf8ToCp1250(utf8, &error);
        if (strict) {
            ASSERT_EQ(Utf8ToCp1250Lossy(utf8), *strict);
            ASSERT_EQ(Cp1250ToUtf8(*strict), utf8);
            continue;
        }
        // Cutting at the reported offset tests it from both sides: what stands before must
        // convert, and what follows must fail at its first byte with the same character.
        const std::string before = utf8.substr(0, error.offset);
        const std::optional<Text> good = Utf8ToCp1250(before);
        ASSERT_TRUE(good.has_value());
        Utf8Error rest;
        ASSERT_FALSE(Utf8ToCp1250(utf8.substr(error.offset), &rest).has_value());
        ASSERT_EQ(rest.offset, 0u);
        ASSERT_EQ(std::uint32_t{rest.character}, std::uint32_t{error.character});
        const std::size_t lastLf = good->rfind('\n');
        ASSERT_EQ(error.line, static_cast<std::size_t>(std::count(good->begin(), good->end(), '\n')) + 1);
        // Code page 1250 has one byte per character, so sizes count columns. For "ab\nc" the size
        // is 4 and the last LF is at 2, which gives column 2; without an LF the column is size +
        // 1.
        ASSERT_EQ(error.column, lastLf == Text::npos ? good->size() + 1 : good->size() - lastLf);
    }
}

TEST(Cp1250, KnownCharacters) {
    struct Case {
        unsigned char byte;
        char32_t unicode;
    };
    // Round trips would not notice two letters swapped in both directions, but these fixed pairs
    // do. Undefined bytes such as 0x81 map to the character of the same number.
    const Case cases[] = {
        {0x41, U'A'}, {0x80, U'\u20AC'}, {0x81, 0x81},      {0x83, 0x83},      {0x88, 0x88},      {0x90, 0x90},
        {0x98, 0x98}, {0x8A, U'Š'},      {0x8D, U'Ť'},      {0x8E, U'Ž'},      {0x9A, U'š'},      {0x9D, U'ť'},
        {0x9E, U'ž'}, {0xA0, 0xA0},      {0xA7, U'§'},      {0xBC, U'Ľ'},      {0xBE, U'ľ'},      {0xC1, U'Á'},
        {0xC4, U'Ä'}, {0xC8, U'Č'},      {0xCC, U'Ě'},      {0xCF, U'Ď'},      {0xD2, U'Ň'},      {0xD8, U'Ř'},
        {0xD9, U'Ů'}, {0xDF, U'ß'},      {0xE4, U'ä'},      {0xE8, U'č'},      {0xEC, U'ě'},      {0xF8, U'ř'},
        {0xF9, U'ů'}, {0xFD, U'ý'},      {0xFF, U'\u02D9'}, {0x96, U'\u2013'}, {0x84, U'\u201E'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::uint32_t{Cp1250ToUnicode(c.byte)}, std::uint32_t{c.unicode}) << std::hex << int{c.byte};
    }
}

TEST(Cp1250, CharactersWithoutAByte) {
    // Equal numbers do not make a match: byte 0x80 is the euro sign and 0xF8 is ř, so U+0080 and
    // U+00F8 have no byte. 0x110000 lies beyond the last Unicode character and must still give -1.
    for (const std::uint32_t ch : {0x80u, 0x82u, 0x9Fu, 0xE0u /* à */, 0xF8u /* ø */, 0x20ADu, 0x1F600u, 0x110000u}) {
        EXPECT_EQ(UnicodeToCp1250(ch), -1) << std::hex << ch;
    }
}

TEST(Cp1250, Utf8ErrorsNameLineAndColumn) {
    struct Case {
        const char* name;
        std::string utf8;
        std::size_t line;
        std::size_t column;
        char32_t character;
        std::size_t offset;
    };
    std::string longText;
    for (int i = 0; i < 1000; ++i) {
        longText += "řádek\n";
    }
    // Columns count characters and offsets count bytes: before the last character of čč€x😀 stand 2
    // + 2 + 3 + 1 = 8 bytes, yet its column is 5. A lone CR takes a column here, while
    // PositionInPanel ends a line at it.
    const Case cases[] = {
        {"first character", "\xC3\xA0x", 1, 1, U'à', 0},
        {"columns count characters", "čč€x😀", 1, 5, U'😀', 8},
        {"second line", "ab\ncdà", 2, 3, U'à', 5},
        {"CR LF ends a line", "ab\r\n\r\nxø", 3, 2, U'ø', 7},
        {"lone CR is a column", "a\rø", 1, 3, U'ø', 2},
        {"stray continuation byte", "ok\n\x80", 2, 1, 0, 3},
        {"truncated sequence at the end", "ab\nžž\xC5", 2, 3, 0, 7},
        {"overlong form", "a\xC0\xAF", 1, 2, 0, 1},
        {"surrogate", "\xED\xA0\x80", 1, 1, 0, 0},
        {"above U+10FFFF", "x\xF4\x90\x80\x80", 1, 2, 0, 1},
        {"far into a long text", longText + "abcdefghijkā", 1001, 12, U'ā', 8011},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Utf8Error error;
        EXPECT_FALSE(Utf8ToCp1250(c.utf8, &error).has_value());
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(std::uint32_t{error.character}, std::uint32_t{c.character});
        EXPECT_EQ(error.offset, c.offset);
        EXPECT_FALSE(Utf8ToCp1250(c.utf8).has_value());  // no error record needed
        EXPECT_EQ(IsValidUtf8(c.utf8), c.character != 0);
    }
}

TEST(Cp1250, LossyReplacesEachBadCharacterOnce) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string expected;
    };
    // The ( cannot continue C3, so only the lead byte is replaced and ( is read afresh. NUL is an
    // ordinary character to this conversion, and the length of 3 carries it into the test string.
    const Case cases[] = {
        {"plain", "Ahoj světe",
         "Ahoj sv\xEC"
         "te"},
        {"missing character", "a😀b", "a?b"},
        {"bad continuation keeps the next byte", "a\xC3(", "a?("},
        {"truncated three-byte sequence", "\xE2\x82", "?"},
        {"overlong form", "\xC0\xAF", "??"},
        {"invalid bytes", "\xFE\xFFx", "??x"},
        {"nul kept", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToCp1250Lossy(c.utf8), c.expected);
    }
}

}  // namespace
}  // namespace sifry
