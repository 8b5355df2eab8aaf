// The input panel's text from a file named with -i, read as the window opens
// a file (RTF, UTF-8 or code page 1250) without holding the file's bytes
// beside the text: a plain file is read twice, once to learn how it is
// written and whether every character fits the panel, then once more to
// convert it block by block. So a plain file costs what the same bytes on
// standard input cost.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ciphers/morse_marks.h"
#include "ciphers/outcome.h"
#include "ciphers/text.h"

namespace sifry::cli {

// Hands the input panel's text to `take` in pieces, in order; a piece never
// ends between the CR and LF of a line end. A plain file comes in pieces of
// about a megabyte, RTF (and a file that is not a regular file) in one.
// Nothing is handed over when the text cannot be made: the failure says why
// ("Soubor ... nelze otevřít: ...", or "PATH: line L, column C: ..." for a
// character code page 1250 lacks). Stops at the first failure of `take`.
// Before the pieces of a plain file, `expect` (when given) learns about how
// many bytes the text will take, to make room for it at once.
Status ReadInputFilePieces(const std::string& path, const std::function<Status(std::string_view)>& take,
                           const std::function<void(std::size_t)>& expect = {});

// The input panel's whole text from the file. With `morseMarks`, the Morse
// look-alikes it names in a UTF-8 file read as dots and dashes, as they do
// on standard input.
Outcome<Text> ReadInputFile(const std::string& path, std::optional<MarkLookAlikes> morseMarks = std::nullopt);

// The size of the file at `path`, or 0 when it does not tell one.
std::size_t InputFileSize(const std::string& path);

}  // namespace sifry::cli
