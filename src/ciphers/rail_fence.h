// "Plot": the text written in a zig-zag over a number of rails (down from the
// top rail to the bottom one, up again, ...) and read rail by rail, from the
// top. "AHOJSVETE" over 3 rails: A...S...E / .H.J.V.T. / ..O...E.. gives
// "ASEHJVTOE".
//
// Every byte is one character (the command leaves out line ends, and blanks
// when its check box is ticked); case, letters and "CH" are untouched. A
// count of 1 or less leaves the text as it is, and a count above the text's
// length acts as its length (the zig-zag only goes down once).
#pragma once

#include <string_view>

#include "ciphers/outcome.h"
#include "ciphers/text.h"

namespace sifry {

Text RailFence(std::string_view text, int rails);

// The way back for the same count. The cipher writes no line ends, so line
// ends in the text read (a cipher text copied over several lines) are left
// out first; it never fails.
Outcome<Text> DecodeRailFence(std::string_view text, int rails);

}  // namespace sifry
