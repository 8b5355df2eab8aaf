// The text model: code-page-1250 byte strings, character classes and the
// three input filters that the cipher commands apply before they run.
#pragma once

#include <string>
#include <string_view>

namespace sifry {

// A text is a string of code-page-1250 bytes; any byte value may occur.
using Text = std::string;

constexpr unsigned char kNul = 0;
constexpr unsigned char kTab = 9;
constexpr unsigned char kLf = 10;
constexpr unsigned char kCr = 13;
constexpr unsigned char kDel = 127;

// Blank: space, CR, LF (not TAB).
constexpr bool IsBlank(unsigned char c) { return c == ' ' || c == kCr || c == kLf; }
// Control character: NUL, LF, CR, DEL (not TAB, not the other bytes below 32).
constexpr bool IsControl(unsigned char c) { return c == kNul || c == kLf || c == kCr || c == kDel; }
constexpr bool IsAsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// One of the 30 Czech accented letters of the folding table (15 capitals, 15 small).
bool IsCzechLetter(unsigned char c);
// The plain capital for a Czech letter or an ASCII small letter; every other byte unchanged.
unsigned char FoldCzechChar(unsigned char c);

// The text without space, CR and LF.
Text StripBlanks(std::string_view text);
// The text without NUL, LF, CR and DEL.
Text StripControls(std::string_view text);
// Czech letters to their plain capitals, ASCII small letters to capitals; same length.
Text FoldCzech(std::string_view text);
// Only the 52 ASCII letters change case; every other byte stays.
Text UpperAscii(std::string_view text);
Text LowerAscii(std::string_view text);

}  // namespace sifry
