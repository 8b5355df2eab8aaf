// Rich Text Format: a reader for what word processors write and a writer
// whose output they open with Czech letters intact.
#pragma once

#include <string>
#include <string_view>

#include "ciphers/outcome.h"
#include "richtext/rich_document.h"

namespace sifry {

// Whether the bytes are an RTF document: "{\rtf" after optional blanks.
bool LooksLikeRtf(std::string_view bytes);

// Parses RTF. Fails with a short reason when the bytes are not an RTF
// document; a truncated or badly formed one still yields what was read.
Outcome<RichDocument> ReadRtf(std::string_view bytes);

// Writes the document as RTF (\ansicpg1250, a font table, a colour table,
// \'hh for code-page-1250 characters, \uN for the rest). Characters without a
// run, or with empty fields in their run, use `defaults`.
std::string WriteRtf(const RichDocument& document, const CharFormat& defaults);

}  // namespace sifry
