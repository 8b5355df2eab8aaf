// PDF and PNG of a handout through cairo: vector PDF with the font embedded
// and its text extractable, PNG pages at a chosen resolution.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ciphers/outcome.h"
#include "handout/sheet.h"

namespace sifry::handout {

// The handout as a PDF document, `title` in its metadata (UTF-8).
Outcome<std::string> PdfBytes(const Sheet& sheet, const std::string& title);

// One page as a PNG image, `dpi` pixels per inch.
Outcome<std::string> PngBytes(const Sheet& sheet, std::size_t page, double dpi);

// A page drawn into memory: 32 bits per pixel, 0xffRRGGBB in the machine's
// byte order (what Qt calls Format_RGB32), rows `stride` bytes apart.
struct PageImage {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<unsigned char> pixels;
};

// One page drawn at `dpi` pixels per inch.
Outcome<PageImage> PageRaster(const Sheet& sheet, std::size_t page, double dpi);

// The font file the renderer draws with (regular or bold), or why it is missing.
Outcome<std::string> FontFile(bool bold);

}  // namespace sifry::handout
