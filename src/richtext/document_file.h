// Reading and writing panel files: what "Otevřít" and "Uložit" do with bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ciphers/outcome.h"
#include "richtext/file_type.h"
#include "richtext/rich_document.h"

namespace sifry {

enum class FileKind { Rtf, Utf8, Cp1250, Utf16, NotText };

// How a file's bytes are read: UTF-16 after its byte-order mark; not at all
// when SniffFileStart says they are no text; RTF when they read as RTF;
// otherwise plain text, UTF-8 when valid (after an optional BOM), code page
// 1250 otherwise.
FileKind KindOfDocument(std::string_view bytes);

// The document the bytes hold, read as KindOfDocument says (a BOM is
// dropped). Line ends of plain text (CR LF, CR, LF) become '\n'. Never
// fails; bytes that are no text give an empty document, so a caller asks
// KindOfDocument first and refuses them with kNotTextReason.
RichDocument DecodeDocument(std::string_view bytes);

// Reads a whole file. Fails with "Soubor "PATH" nelze otevřít: reason".
Outcome<std::string> ReadWholeFile(const std::string& path);

// A file read with a limit on its size.
struct BoundedRead {
    std::string bytes;      // the whole file; empty when it is too large
    bool tooLarge = false;  // it holds more than the limit
    // When too large: the file's size, or 0 for a file that does not tell
    // its size in advance (a device, a pipe).
    std::uint64_t size = 0;
};

// Reads the whole file unless it holds more than maxBytes; no more than
// that is ever read. Fails as ReadWholeFile does.
Outcome<BoundedRead> ReadFileUpTo(const std::string& path, std::uint64_t maxBytes);

// Writes a file atomically: a temporary file in the same directory, flushed
// and renamed over the target. On failure the old file is untouched and the
// failure says "Soubor "PATH" nelze uložit: reason".
Status WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace sifry
