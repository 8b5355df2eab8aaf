// What a file's first bytes say it is, before it is read as a panel's text:
// plain text, UTF-16 (by its byte-order mark), or no text at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sifry {

enum class FileStart { Readable, Utf16LittleEndian, Utf16BigEndian, NotText };

// How many bytes from the start SniffFileStart looks at.
inline constexpr std::size_t kSniffedBytes = 64 * 1024;

// UTF-16 when the bytes start with its byte-order mark. Not text: the mark
// of a zip archive (a .docx, .xlsx or .odt is one), of an old Office
// document, of a PDF or of a program; or, without a mark, two NUL bytes or
// more among the first kSniffedBytes, which no text holds (a single NUL is
// where a panel's text ends). Everything else is text: RTF, UTF-8 or code
// page 1250, which the document reader tells apart.
FileStart SniffFileStart(std::string_view bytes);

// Why a file that is not text is not opened, as the window and the page say it.
inline constexpr std::string_view kNotTextReason =
    "není to text, ale dokument Wordu či jiného programu, archiv nebo binární data. "
    "Uložte text nejprve jako prostý text nebo RTF";
// The same for sifry-cli.
inline constexpr std::string_view kNotTextReasonEnglish =
    "not a text file (an Office document, an archive or binary data); save it as plain text or RTF first";

// UTF-16 after its byte-order mark, as characters. An unpaired surrogate
// becomes U+FFFD, and an odd last byte is dropped.
std::u32string DecodeUtf16(std::string_view bytes, bool bigEndian);

}  // namespace sifry
