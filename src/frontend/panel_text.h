// Conversions between what a front end reads and writes (UTF-8, an opened
// document, a document to save) and a panel's text (code-page-1250 bytes
// with CR LF line ends).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ciphers/morse_marks.h"
#include "ciphers/outcome.h"
#include "ciphers/text.h"
#include "richtext/rich_document.h"

namespace sifry::frontend {

// UTF-8 input as a panel holds it: a leading BOM dropped, cut at the first
// NUL, every line end (CR LF, lone CR, lone LF) as CR LF. A character code
// page 1250 lacks, or malformed UTF-8, is a failure whose reason names its
// line and column ("line L, column C: ...").
// With `morseMarks`, the Morse dots and dashes code page 1250 lacks (∙, −,
// ...) are first read as "." and "-", for a decoder that reads Morse marks.
Outcome<Text> Utf8ToPanelText(std::string_view utf8, bool morseMarks = false);

// Utf8ToPanelText over input that arrives in pieces of any size, so that
// a stream is converted as it is read rather than held whole as well.
// A piece may end inside a character or a CR LF pair; the reader keeps such
// an end until the next piece comes.
class Utf8PanelReader {
public:
    // Room for the panel's text when the input's size is known beforehand.
    void Reserve(std::size_t bytes) { text_.reserve(bytes); }
    // Reads the Morse dots and dashes as "." and "-": every look-alike, or
    // those code page 1250 lacks.
    void ReadMorseMarks(MarkLookAlikes which = MarkLookAlikes::All) { morseMarks_ = which; }
    // Takes the next piece. Returns false once the input has failed; pieces
    // after a failure or after the NUL that ends the text are ignored.
    bool Add(std::string_view piece);
    // The panel's text, or the first failure; ends the input.
    Outcome<Text> Finish();

private:
    void Take(std::string_view utf8, bool last);
    void Convert(std::string_view utf8);

    Text text_;
    std::string pending_;  // an unfinished end of the last piece
    std::string error_;
    bool started_ = false;  // whether a leading BOM has been looked for
    bool ended_ = false;
    bool failed_ = false;
    std::optional<MarkLookAlikes> morseMarks_;
};

// An opened document as the panel holds it; the same failure for a character
// code page 1250 lacks.
Outcome<Text> DocumentToPanelText(const std::u32string& text);

// The panel's text as UTF-8 with each CR LF written as LF.
std::string PanelTextToUtf8(std::string_view panelText);

// PanelTextToUtf8 in pieces of about `pieceSize` bytes of panel text, each
// handed to `take` as soon as it is converted, so that a big text is never
// held whole as UTF-8 too. Stops when `take` returns false; returns whether
// every piece was taken.
bool PanelTextToUtf8Pieces(std::string_view panelText, std::size_t pieceSize,
                           const std::function<bool(std::string_view)>& take);

// The panel's text as a document to save: line ends as '\n', no formatting runs.
RichDocument PanelTextToDocument(std::string_view panelText);

// "line 3, column 7: character U+0101 has no code-page-1250 form"
std::string PositionError(std::size_t line, std::size_t column, char32_t character);

}  // namespace sifry::frontend
