// Letter substitutions over folded text (plain capitals A..Z).
#pragma once

#include <string_view>

#include "ciphers/text.h"

namespace sifry {

// Every letter A..Z moves `count` places: 65 + ((c - 65 + count) rem 26) with
// the remainder of truncating division (a negative sum gives bytes 40..64).
// Blanks are dropped when skipBlanks is set, else kept; other bytes kept.
Text ShiftLetters(std::string_view folded, int count, bool skipBlanks);

// Every letter becomes its left and right alphabet neighbour (A -> ZB, Z -> YA);
// other bytes are kept once.
Text NeighbourLetters(std::string_view folded);

// Letters become "1,".."26,", digits become "A,".."J,", other bytes are kept.
Text LettersToNumbers(std::string_view folded);

}  // namespace sifry
