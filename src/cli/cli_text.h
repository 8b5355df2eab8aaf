// Conversions between what sifry-cli reads and writes and a panel's text
// (code-page-1250 bytes with CR LF line ends).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rich_document.h"
#include "text.h"

namespace sifry::cli {

// A converted text, or the reason it could not be converted.
struct Converted {
    std::optional<Text> text;
    std::string error;  // "line L, column C: ..." when text is empty
};

// UTF-8 input as a panel holds it: a leading BOM dropped, cut at the first
// NUL, every line end (CR LF, lone CR, lone LF) as CR LF. A character code
// page 1250 lacks, or malformed UTF-8, is an error naming its line and column.
Converted Utf8ToPanelText(std::string_view utf8);

// An opened document as the panel holds it; the same error for a character
// code page 1250 lacks.
Converted DocumentToPanelText(const std::u32string& text);

// The panel's text as UTF-8 with each CR LF written as LF.
std::string PanelTextToUtf8(std::string_view panelText);

// The panel's text as a document to save: line ends as '\n', no formatting runs.
RichDocument PanelTextToDocument(std::string_view panelText);

// "line 3, column 7: character U+0101 has no code-page-1250 form"
std::string PositionError(std::size_t line, std::size_t column, char32_t character);

}  // namespace sifry::cli
