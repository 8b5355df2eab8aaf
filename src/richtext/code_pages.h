// Internal helpers of the richtext library: the code pages that RTF files use
// for \'hh and raw 8-bit text, and the symbol fonts that have none. Not part
// of the library's interface.
//
// Code page 1250 is the project's own table (its undefined bytes round-trip);
// 1252 is built in, as it is the fallback for a code page the system cannot
// convert; every other code page, single- or double-byte, comes from the C
// library's iconv.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace sifry::detail {

// Pseudo code pages of fonts whose bytes are pictures, not letters.
inline constexpr int kSymbolFont = -2;     // Symbol and other \fcharset2 fonts
inline constexpr int kWingdingsFont = -3;  // Wingdings

// In a byte table: the byte starts a two-byte character.
inline constexpr char32_t kLeadByte = 0x7FFFFFFF;

struct ByteTable {
    // The character of each byte; kLeadByte for the lead bytes of a
    // double-byte code page. Bytes 0..127 are ASCII except in symbol fonts.
    std::array<char32_t, 256> characters{};
    bool hasLeadBytes = false;
    // For a double-byte code page: the character of each lead and trail
    // byte pair at lead * 256 + trail, U+FFFD where the pair is none.
    std::vector<char32_t> pairs;
};

// The table of a code page (or pseudo code page), built once per process
// and kept; thread-safe. A code page the system cannot convert reads as 1252.
const ByteTable& ByteTableOf(int codePage);

// The code page of a font's \fcharset; 0 when the font follows the document.
int CodePageOfCharset(int charset);

// The pseudo code page a font's name implies ("Symbol", "Wingdings"), or 0.
int CodePageOfFontName(std::string_view name);

// What a private-use character U+F020..U+F0FF, as symbol fonts give them
// through \uN, means in the font's code page; other characters as they are.
char32_t SymbolFontCharacter(int codePage, char32_t c);

}  // namespace sifry::detail
