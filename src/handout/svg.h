// A handout as SVG, written directly: text stays text, in the handout's font.
#pragma once

#include <cstddef>
#include <string>

#include "handout/sheet.h"

namespace sifry::handout {

// One page as an SVG document, sized in points.
std::string PageSvg(const Sheet& sheet, std::size_t page);

// Every page, one below the other with a gap between them, as one SVG
// document: what a handout saved as SVG holds.
std::string SheetSvg(const Sheet& sheet);

}  // namespace sifry::handout
