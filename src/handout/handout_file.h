// A handout written to a file in the format its name asks for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/outcome.h"
#include "handout/sheet.h"

namespace sifry::handout {

enum class HandoutFormat { Pdf, Svg, Png };

// The format by the name's extension (.pdf, .svg, .png, any case); none for
// any other name.
std::optional<HandoutFormat> FormatOfPath(std::string_view path);

// The file of page `page` (from 0) of a handout saved as PNG: the path
// itself for the first page, "name-2.png", "name-3.png", ... for the rest.
std::string PngPagePath(const std::string& path, std::size_t page);

// The resolution of a PNG handout: sharp on paper, small on disk.
inline constexpr double kPngDpi = 150;

// Writes the handout atomically (the old file stays whole on any failure):
// PDF and SVG as one file, PNG as one file per page. Returns the files
// written; fails with "Soubor "PATH" nelze uložit: reason".
Outcome<std::vector<std::string>> WriteHandout(const Sheet& sheet, const std::string& path, HandoutFormat format,
                                               const std::string& title);

}  // namespace sifry::handout
