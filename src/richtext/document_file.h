// Reading and writing panel files: what "Otevřít" and "Uložit" do with bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "richtext/rich_document.h"

namespace sifry {

enum class FileKind { Rtf, Utf8, Cp1250 };

// RTF when the bytes read as RTF; otherwise plain text: UTF-8 when valid
// (a BOM is dropped), code page 1250 otherwise. Line ends (CR LF, CR, LF)
// become '\n'. Never fails.
RichDocument DecodeDocument(std::string_view bytes, FileKind* kind = nullptr);

// Reads a whole file. Returns false with the system's reason in *error.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* error);

enum class ReadOutcome { Read, Failed, TooLarge };

// Reads the whole file unless it holds more than maxBytes; no more than
// that is ever read. Failed gives the system's reason in *error, as
// ReadWholeFile does. TooLarge leaves `bytes` empty and sets *size to the
// file's size, or to 0 for a file that does not tell its size in advance
// (a device, a pipe).
ReadOutcome ReadFileUpTo(const std::string& path, std::uint64_t maxBytes, std::string& bytes, std::uint64_t* size,
                         std::string* error);

// Writes a file atomically: a temporary file in the same directory, flushed
// and renamed over the target. On failure the old file is untouched and
// *error holds the reason.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace sifry
