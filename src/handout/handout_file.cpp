/*
 * Chooses a handout's format from its file name and writes the rendered bytes to disk.
 * WriteHandout passes the output of the PDF, SVG or PNG renderer to WriteOne, which writes a file
 * only when rendering succeeded. PDF and SVG take a single call, while PNG loops over the pages
 * with a name from PngPagePath for each.
 */
#include "handout/handout_file.h"

#include <algorithm>
#include <cctype>

#include "handout/cairo_render.h"
#include "handout/svg.h"
#include "richtext/document_file.h"

namespace sifry::handout {

namespace {

// `end` must be in lower case, since only the characters of `text` are lowered: "A.PDF" matches
// ".pdf".
bool EndsWithNoCase(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    // std::tolower is undefined for negative values, which bytes of a UTF-8 name can be as plain
    // char; hence the cast.
    return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

Outcome<std::vector<std::string>> WriteOne(const std::string& path, const Outcome<std::string>& bytes) {
    if (!bytes) return bytes.failure();
    if (Status written = WriteFileAtomically(path, bytes.value()); !written) return written.failure();
    return std::vector<std::string>{path};
}

}  // namespace

std::optional<HandoutFormat> FormatOfPath(std::string_view path) {
    if (EndsWithNoCase(path, ".pdf")) return HandoutFormat::Pdf;
    if (EndsWithNoCase(path, ".svg")) return HandoutFormat::Svg;
    if (EndsWithNoCase(path, ".png")) return HandoutFormat::Png;
    return std::nullopt;
}

std::string PngPagePath(const std::string& path, std::size_t page) {
    if (page == 0) return path;
    // The number goes before the extension, whose case is kept: page 1 of "a.PNG" is "a-2.PNG". A
    // path without the extension gets the number at its end.
    const std::size_t dot = EndsWithNoCase(path, ".png") ? path.size() - 4 : path.size();
    return path.substr(0, dot) + "-" + std::to_string(page + 1) + path.substr(dot);
}

Outcome<std::vector<std::string>> WriteHandout(const Sheet& sheet, const std::string& path, HandoutFormat format,
                                               const std::string& title) {
    switch (format) {
        case HandoutFormat::Pdf:
            return WriteOne(path, PdfBytes(sheet, title));
        case HandoutFormat::Svg:
            return WriteOne(path, SheetSvg(sheet));
        case HandoutFormat::Png:
            break;
    }
    std::vector<std::string> written;
    // At least one round, so that a sheet without pages still gives a file, a blank image.
    for (std::size_t page = 0; page < std::max<std::size_t>(1, sheet.pages.size()); ++page) {
        const std::string pagePath = PngPagePath(path, page);
        const Outcome<std::vector<std::string>> one = WriteOne(pagePath, PngBytes(sheet, page, kPngDpi));
        if (!one) return one.failure();
        written.push_back(pagePath);
    }
    return written;
}

}  // namespace sifry::handout
