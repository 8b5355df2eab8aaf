// Display chunks of long lines inside a QTextDocument.
//
// A line longer than kMaxChunk is held as several blocks. Every block after
// the first of a line carries the soft-break property in its block format:
// the block separator in front of it is a cut for the screen only, not a line
// end of the text. The property lives in the block format, so undo and redo
// restore it together with the text, and deleting a soft separator merges the
// two pieces back into one block of the same line.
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
QTextBlockFormat SoftBreakFormat(QTextBlockFormat format);
QTextBlockFormat HardBreakFormat(QTextBlockFormat format);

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
    QTextBlockFormat hard_;
    QTextBlockFormat soft_;
    QTextCharFormat chars_;
    QString pending_;            // the current line from the last cut on
    qsizetype blockLength_ = 0;  // units in the block being written
    bool lineEndOwed_ = false;
    bool afterCr_ = false;  // the last piece ended in a CR
};

// Removes every soft separator, so that each line is one block again (for a
// copy that leaves the panel, such as the clipboard).
void MergeSoftBreaks(QTextDocument& document);

}  // namespace sifry::longtext
