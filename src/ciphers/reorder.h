// Reversal and pair swap: reorderings that change no byte.
#pragma once

#include <string_view>

#include "ciphers/text.h"

namespace sifry {

// The bytes from last to first (a CR LF comes out as LF CR).
Text ReverseText(std::string_view text);

// Byte 2, byte 1, byte 4, byte 3, ...; an odd last byte stays last.
Text SwapPairs(std::string_view stripped);

}  // namespace sifry
