// Code page 1250 <-> Unicode, and UTF-8 helpers built on it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ciphers/text.h"

namespace sifry {

// The Unicode character for a byte. Bytes 0..127 map to themselves; the five
// bytes the code page leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) map to
// U+0081, U+0083, U+0088, U+0090, U+0098, so every byte round-trips.
char32_t Cp1250ToUnicode(unsigned char byte);

// The byte for a Unicode character, or -1 when code page 1250 has none.
int UnicodeToCp1250(char32_t ch);

// Appends one character as UTF-8; surrogates and values above U+10FFFF
// become U+FFFD.
void AppendUtf8(std::string& out, char32_t ch);

// Code-page-1250 text to UTF-8, allocated once and written once.
std::string Cp1250ToUtf8(std::string_view text);

bool IsValidUtf8(std::string_view bytes);

// Where a UTF-8 input went wrong: 1-based line (counting LF) and column
// (counting characters), the offending character when it was valid UTF-8
// but has no byte in code page 1250 (0 for malformed UTF-8), and the offset
// of its first byte in the input, for callers that count lines otherwise.
struct Utf8Error {
    std::size_t line = 0;
    std::size_t column = 0;
    char32_t character = 0;
    std::size_t offset = 0;
};

// UTF-8 to code page 1250. Returns nothing (and fills *error when given) when
// the input is not valid UTF-8 or holds a character the code page lacks.
std::optional<Text> Utf8ToCp1250(std::string_view utf8, Utf8Error* error = nullptr);

// UTF-8 to code page 1250 where every character the code page lacks (and
// every malformed sequence) becomes '?'. Used when a cipher reads a panel.
Text Utf8ToCp1250Lossy(std::string_view utf8);

}  // namespace sifry
