#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "cp1250.h"

namespace sifry {
namespace {

TEST(Cp1250, EveryByteRoundTrips)
{
    std::set<char32_t> seen;
    Text all;
    for (int b = 1; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const char32_t ch = Cp1250ToUnicode(byte);
        EXPECT_EQ(UnicodeToCp1250(ch), b) << std::hex << b;
        EXPECT_TRUE(seen.insert(ch).second) << "two bytes share U+" << std::hex << std::uint32_t{ch};
        all.push_back(static_cast<char>(byte));
    }
    const std::string utf8 = Cp1250ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToCp1250(utf8), all);
    EXPECT_EQ(Utf8ToCp1250Lossy(utf8), all);
}

TEST(Cp1250, KnownCharacters)
{
    struct Case {
        unsigned char byte;
        char32_t unicode;
    };
    const Case cases[] = {
        {0x41, U'A'},     {0x80, U'\u20AC'}, {0x81, 0x81},      {0x83, 0x83},      {0x88, 0x88},
        {0x90, 0x90},     {0x98, 0x98},      {0x8A, U'Š'},      {0x8D, U'Ť'},      {0x8E, U'Ž'},
        {0x9A, U'š'},     {0x9D, U'ť'},      {0x9E, U'ž'},      {0xA0, 0xA0},      {0xA7, U'§'},
        {0xBC, U'Ľ'},     {0xBE, U'ľ'},      {0xC1, U'Á'},      {0xC4, U'Ä'},      {0xC8, U'Č'},
        {0xCC, U'Ě'},     {0xCF, U'Ď'},      {0xD2, U'Ň'},      {0xD8, U'Ř'},      {0xD9, U'Ů'},
        {0xDF, U'ß'},     {0xE4, U'ä'},      {0xE8, U'č'},      {0xEC, U'ě'},      {0xF8, U'ř'},
        {0xF9, U'ů'},     {0xFD, U'ý'},      {0xFF, U'\u02D9'}, {0x96, U'\u2013'}, {0x84, U'\u201E'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::uint32_t{Cp1250ToUnicode(c.byte)}, std::uint32_t{c.unicode}) << std::hex << int{c.byte};
    }
}

TEST(Cp1250, CharactersWithoutAByte)
{
    for (const std::uint32_t ch : {0x80u, 0x82u, 0x9Fu, 0xE0u /* à */, 0xF8u /* ø */, 0x20ADu, 0x1F600u, 0x110000u}) {
        EXPECT_EQ(UnicodeToCp1250(ch), -1) << std::hex << ch;
    }
}

TEST(Cp1250, Utf8ErrorsNameLineAndColumn)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::size_t line;
        std::size_t column;
        char32_t character;
    };
    const Case cases[] = {
        {"first character", "\xC3\xA0x", 1, 1, U'à'},
        {"columns count characters", "čč€x😀", 1, 5, U'😀'},
        {"second line", "ab\ncdà", 2, 3, U'à'},
        {"CR LF ends a line", "ab\r\n\r\nxø", 3, 2, U'ø'},
        {"lone CR is a column", "a\rø", 1, 3, U'ø'},
        {"stray continuation byte", "ok\n\x80", 2, 1, 0},
        {"truncated sequence at the end", "ab\nžž\xC5", 2, 3, 0},
        {"overlong form", "a\xC0\xAF", 1, 2, 0},
        {"surrogate", "\xED\xA0\x80", 1, 1, 0},
        {"above U+10FFFF", "x\xF4\x90\x80\x80", 1, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Utf8Error error;
        EXPECT_FALSE(Utf8ToCp1250(c.utf8, &error).has_value());
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.column, c.column);
        EXPECT_EQ(std::uint32_t{error.character}, std::uint32_t{c.character});
        EXPECT_FALSE(Utf8ToCp1250(c.utf8).has_value());  // no error record needed
        EXPECT_EQ(IsValidUtf8(c.utf8), c.character != 0);
    }
}

TEST(Cp1250, LossyReplacesEachBadCharacterOnce)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", "Ahoj světe", "Ahoj sv\xEC" "te"},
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
