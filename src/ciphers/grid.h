// Square-grid transpositions. Each returns the n rows of the square
// (n = GridSide(length)), without line ends.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "ciphers/text.h"

namespace sifry {

// The smallest n >= 0 with n * n >= length, exact for every length.
std::size_t GridSide(std::size_t length);

// "Sloupce shora dolu": character j goes to row j mod n.
std::vector<Text> ColumnsTopDown(std::string_view prepared);
// "Sloupce dolu, nahoru": columns alternately down and up.
std::vector<Text> ColumnsDownUp(std::string_view prepared);
// "Řádky doprava, doleva": rows of n; odd rows reversed (a short reversed last
// row is padded on the left with spaces to n).
std::vector<Text> RowsRightLeft(std::string_view prepared);
// "Řádky doleva, doprava": the same with the even rows reversed.
std::vector<Text> RowsLeftRight(std::string_view prepared);

}  // namespace sifry
