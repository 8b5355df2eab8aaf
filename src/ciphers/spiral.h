// Outward spiral through a (c+1) x (c+1) grid, c = GridSide(length).
#pragma once

#include <string_view>
#include <vector>

#include "ciphers/text.h"

namespace sifry {

// The c + 1 rows of the grid, each c + 1 characters, blank cells as spaces;
// no rows for an empty text.
std::vector<Text> OutwardSpiral(std::string_view prepared);

}  // namespace sifry
