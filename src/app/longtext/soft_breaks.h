// Display chunks of long lines inside a QTextDocument.
//
// A line longer than kMaxChunk is held as several blocks. The block
// separator at each cut carries the soft-break property in its own character
// format (which Qt reports as the block character format of the block after
// it): the separator is a cut for the screen only, not a line end of the
// text. The mark lives on the separator itself, so whatever removes text
// (typing over a selection, Delete, a cut, a drag, undo and redo) takes the
// mark away only together with the cut it marks, and can never hand it on to
// a line end: when Qt merges two blocks it keeps one block's format or the
// other's, but a separator's character format is never moved.
#pragma once

#include <QString>
#include <QStringView>
#include <QTextCursor>
#include <QTextFormat>

#include "app/longtext/chunking.h"

class QTextBlock;
class QTextDocument;
class QTextDocumentFragment;

namespace sifry::longtext {

inline constexpr int kSoftBreakProperty = QTextFormat::UserProperty + 0x51F7;

// True when the separator in front of `block` is a display cut.
bool IsSoftBreak(const QTextBlock& block);
// The character format for a separator that is a cut, or a line end.
QTextCharFormat SoftBreakChars(QTextCharFormat format);
QTextCharFormat HardBreakChars(QTextCharFormat format);
// True when the character at document position `position` is a soft separator.
bool IsSoftSeparatorAt(const QTextDocument& document, int position);

// The document's raw text (QTextDocument::toRawText) without the soft
// separators: each line end (a block separator or a U+2028 inside a block)
// is one U+2029, each line in one piece.
QString JoinedRawText(const QTextDocument& document);

// The raw text between document positions `from` and `to` without the soft
// separators in that range.
QString JoinedRawText(const QTextDocument& document, int from, int to);

// Inserts `text` at the cursor as QTextCursor::insertText does (the selection
// is replaced; CR LF, a lone CR, a lone LF and U+2029 each end a line), then
// cuts the lines it touched into display chunks, in one edit block.
void InsertLongText(QTextCursor& cursor, const QString& text, const ChunkRules& rules = {});

// After text came in between `from` and `to` by some other way (a paste, a
// file): every separator in that range is a line end of the new text, and
// every long block that reaches into the range is cut into display chunks.
// Returns the new end of the range.
int NormalizeRange(QTextDocument& document, int from, int to, const ChunkRules& rules = {});

// The one tidy-up after an edit between `from` and `to` (the text edited or
// put in): the blocks there and their neighbours get back the chunk layout,
// so a panel stays quick however it is edited. A chunk emptied by the edit
// goes (its cut was no line end, so the text stays as it is) and a block
// grown past a chunk is cut again. The text never changes, only where the
// cuts fall. Works
// on the blocks in the range only, so it stays cheap on a big document.
// Returns the new end of the range.
int TidyAround(QTextDocument& document, int from, int to, const ChunkRules& rules = {});

// Writes a text at a cursor line by line, cutting each line into display
// chunks as it goes, so that neither the whole text nor one long line has to
// exist in one piece (a big panel would otherwise hold it twice for a while).
// The chunks come out exactly as ChunkCuts() cuts the whole line. Lines that
// need no cut share a block up to kMaxSharedBlock units, ended by U+2028.
class ChunkedWriter {
public:
    ChunkedWriter(const QTextCursor& cursor, const ChunkRules& rules);

    // More text: CR LF, a lone CR, a lone LF and U+2029 each end a line,
    // also when a CR LF pair comes split over two pieces.
    void writeText(QStringView text);
    // Writes out the rest of the last line (which has no line end).
    void finish();

private:
    // More of the current line; `piece` holds no line end.
    void write(QStringView piece);
    // Ends the current line: the next write starts a new one.
    void endLine();
    // Writes the chunks of pending_ whose cuts are certain; all of them at
    // the end of a line.
    void drain(bool lineEnds);
    // Writes the line end owed in front of the current line: a U+2028 when
    // the line `fits` the block uncut, else a block separator.
    void endPreviousLine(bool fits);

    QTextCursor cursor_;
    ChunkRules rules_;
    QTextBlockFormat block_;
    QTextCharFormat hard_;
    QTextCharFormat soft_;
    QString pending_;            // the current line from the last cut on
    qsizetype blockLength_ = 0;  // units in the block being written
    bool lineEndOwed_ = false;
    bool afterCr_ = false;  // the last piece ended in a CR
};

// Removes every soft separator, so that each line is one block again (for a
// copy that leaves the panel, such as the clipboard).
void MergeSoftBreaks(QTextDocument& document);

}  // namespace sifry::longtext
