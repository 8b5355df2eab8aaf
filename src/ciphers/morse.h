// Morse code: encoding of single bytes, decoding of single groups, and the
// two whole-text commands built on them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ciphers/text.h"

namespace sifry {

// The code of one byte: its marks and a closing "/", "/" for space and CR,
// empty for every byte the table does not know.
std::string_view CharToMorse(unsigned char c);

// Decodes one looked-up text (the marks of a group followed by one "/").
// An unmatched group comes back unchanged and sets *matched to false.
Text MorseToChar(std::string_view lookedUp, bool* matched = nullptr);

// What the user is told, once per group the decoder cannot read (UTF-8).
inline constexpr std::string_view kMorseUnmatchedMessage = "Nenalezen odpovídající znak v morseovce.";

// Called once per unmatched group, in order, before decoding goes on.
using UnmatchedGroupHandler = std::function<void(std::string_view lookedUp)>;

// "Latin -> Morse": the concatenated codes of all bytes.
Text LatinToMorse(std::string_view text);

// "Morse -> Latin": groups of at most 10 marks, ended by any non-mark byte;
// the marks after the last terminator are read as a group too.
Text MorseToLatin(std::string_view text, const UnmatchedGroupHandler& onUnmatched = {});

}  // namespace sifry
