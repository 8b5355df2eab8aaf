// Interval interleave and letter sets.
#pragma once

#include <string_view>
#include <vector>

#include "ciphers/text.h"

namespace sifry {

// Cuts the source into `count` nearly equal intervals (the first L mod count
// one longer) and writes the first character of each, then the second, ...
// A count of 1 or less, or of L or more, gives the source unchanged.
Text InterleaveIntervals(std::string_view source, int count);

// The 44-dash separator line without its line end.
extern const std::string_view kLetterSetSeparator;

// Divides the letters of the prepared text into the sets of `count`
// alphabet ranges (digits into the first set, everything else dropped).
// A count of 0 or less gives no sets; a count above 26 acts as 26.
std::vector<Text> SplitLetterSets(std::string_view prepared, int count);

// The lines the command writes with Lines[i] := ..., each ended by LF CR:
// separator, set 1, separator, ..., set n, separator.
std::vector<Text> LetterSetLines(const std::vector<Text>& sets);
// The same lines, made from the sets' own buffers instead of copies.
std::vector<Text> LetterSetLines(std::vector<Text>&& sets);

}  // namespace sifry
