// Dots and dashes as people type them, for the Morse decoder. Code page 1250
// has a few of them (• · – —); the others (∙ ⋅ − ‒ ...) have no byte there,
// so a front end turns them into "." and "-" before it converts its UTF-8
// text to the code page, where they would be refused.
#pragma once

#include <string>
#include <string_view>

namespace sifry {

// Which look-alikes a reader takes as marks: all of them (for the Morse
// decoder), or only those code page 1250 lacks (for the solver, which reads
// • · – — where they stand, and leaves them to a text that is no Morse).
enum class MarkLookAlikes { All, MissingFromCodePage };

// The ASCII mark ("." "-" "/" "|") a dot, dash or slash look-alike stands
// for, or 0 for any other character (the ASCII ones included) and for a
// look-alike that `which` leaves.
char AsciiMorseMark(char32_t ch, MarkLookAlikes which = MarkLookAlikes::All);

// The UTF-8 text with every dot, dash and slash look-alike `which` takes as
// its ASCII mark; everything else, malformed UTF-8 included, as it was.
std::string MorseMarksToAscii(std::string_view utf8, MarkLookAlikes which = MarkLookAlikes::All);

}  // namespace sifry
