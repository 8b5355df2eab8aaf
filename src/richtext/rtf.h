// Rich Text Format: a reader for what word processors write and a writer
// whose output they open with Czech letters intact.
#pragma once

#include <string>
#include <string_view>

#include "richtext/rich_document.h"

namespace sifry {

// Parses RTF. Returns false (with a short reason in *error) when the bytes are
// not an RTF document ("{\rtf" after optional blanks) or are too badly formed
// to read; a truncated document still yields what was read.
bool ReadRtf(std::string_view bytes, RichDocument& out, std::string* error = nullptr);

// Writes the document as RTF (\ansicpg1250, a font table, a colour table,
// \'hh for code-page-1250 characters, \uN for the rest). Characters without a
// run, or with empty fields in their run, use `defaults`.
std::string WriteRtf(const RichDocument& document, const CharFormat& defaults);

}  // namespace sifry
