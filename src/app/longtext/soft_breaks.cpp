#include "app/longtext/soft_breaks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace sifry::longtext {

namespace {

// Removes from `raw` (the text from document position `from` on) the
// characters at the document positions in `drop` (sorted, each inside it),
// in place: a second copy of a big panel would cost as much as the text.
void RemovePositions(QString& raw, const QList<int>& drop, int from) {
    if (drop.isEmpty()) return;
    QChar* data = raw.data();
    qsizetype write = drop.first() - from;
    for (qsizetype k = 0; k < drop.size(); ++k) {
        const qsizetype begin = drop[k] - from + 1;
        const qsizetype end = k + 1 < drop.size() ? drop[k + 1] - from : raw.size();
        std::copy(data + begin, data + end, data + write);
        write += end - begin;
    }
    raw.truncate(write);
}

// Document positions of the soft separators in [from, to).
QList<int> SoftSeparators(const QTextDocument& document, int from, int to) {
    QList<int> positions;
    for (QTextBlock block = document.findBlock(from).next(); block.isValid(); block = block.next()) {
        const int separator = block.position() - 1;
        if (separator >= to) break;
        if (IsSoftBreak(block)) positions.append(separator);
    }
    return positions;
}

// Cuts one block into display chunks; the soft separators go in from the end
// so that the cut offsets stay valid. Returns the number of separators added.
int SplitBlock(QTextDocument& document, const QTextBlock& block, const ChunkRules& rules) {
    const QList<qsizetype> cuts = ChunkCuts(block.text(), 0, rules);
    if (cuts.isEmpty()) return 0;
    const QTextBlockFormat format = block.blockFormat();
    const int start = block.position();
    QTextCursor cursor(&document);
    for (auto it = cuts.crbegin(); it != cuts.crend(); ++it) {
        cursor.setPosition(start + static_cast<int>(*it));
        cursor.insertBlock(format, SoftBreakChars(cursor.charFormat()));
    }
    return static_cast<int>(cuts.size());
}

bool TooLong(const QTextBlock& block, const ChunkRules& rules) {
    return block.length() - 1 > std::max(std::min(rules.maxChunk, rules.maxRunChunk), qsizetype(4));
}

}  // namespace

bool IsSoftBreak(const QTextBlock& block) {
    return block.isValid() && block.position() > 0 && block.charFormat().boolProperty(kSoftBreakProperty);
}

QTextCharFormat SoftBreakChars(QTextCharFormat format) {
    format.setProperty(kSoftBreakProperty, true);
    return format;
}

QTextCharFormat HardBreakChars(QTextCharFormat format) {
    format.clearProperty(kSoftBreakProperty);
    return format;
}

bool IsSoftSeparatorAt(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    return block.isValid() && position == block.position() + block.length() - 1 && IsSoftBreak(block.next());
}

QString JoinedRawText(const QTextDocument& document) {
    QString raw = document.toRawText();
    raw.replace(QChar::LineSeparator, QChar::ParagraphSeparator);  // a line end inside a block
    RemovePositions(raw, SoftSeparators(document, 0, static_cast<int>(raw.size())), 0);
    return raw;
}

QString JoinedRawText(const QTextDocument& document, int from, int to) {
    if (to <= from) return {};
    // Only the range itself: a copy of the whole of a big panel would cost
    // as much as the text.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QString raw = cursor.selectedText();
    raw.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
    RemovePositions(raw, SoftSeparators(document, from, to), from);
    return raw;
}

void InsertLongText(QTextCursor& cursor, const QString& text, const ChunkRules& rules) {
    cursor.beginEditBlock();
    if (cursor.hasSelection()) cursor.removeSelectedText();
    const int from = cursor.position();
    // One insertion, as setPlainText does it; the cuts go in before anything
    // is laid out, since layout waits for the end of the edit block.
    cursor.insertText(text);
    NormalizeRange(*cursor.document(), from, cursor.position(), rules);
    cursor.endEditBlock();
}

int NormalizeRange(QTextDocument& document, int from, int to, const ChunkRules& rules) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // Separators that came in are line ends, whatever block format they copied.
    for (QTextBlock block = document.findBlock(from).next(); block.isValid(); block = block.next()) {
        if (block.position() - 1 >= to) break;
        if (!IsSoftBreak(block)) continue;
        cursor.setPosition(block.position() - 1);
        cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(HardBreakChars(block.charFormat()));
    }
    QTextBlock block = document.findBlock(from);
    while (block.isValid() && block.position() <= to) {
        const QTextBlock next = block.next();
        if (TooLong(block, rules)) to += SplitBlock(document, block, rules);
        block = next;
    }
    cursor.endEditBlock();
    return to;
}

int TidyAround(QTextDocument& document, int from, int to, const ChunkRules& rules) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    int end = std::max(from, to);
    // From the block before the edit to the block after it.
    QTextBlock block = document.findBlock(std::min(from, to));
    if (block.previous().isValid()) block = block.previous();
    while (block.isValid() && block.position() <= end + 1) {
        if (block.length() == 1 && IsSoftBreak(block)) {
            // An empty chunk: its cut goes, the text stays as it is; the
            // chunk before it is looked at again.
            const int separator = block.position() - 1;
            cursor.setPosition(separator);
            cursor.deleteChar();
            --end;
            block = document.findBlock(separator);
            continue;
        }
        if (!TooLong(block, rules)) {
            block = block.next();
            continue;
        }
        const int start = block.position();
        int limit = start + block.length() - 1;
        for (QTextBlock piece = document.findBlock(start); piece.isValid() && piece.position() <= limit;) {
            const QTextBlock after = piece.next();
            if (TooLong(piece, rules)) {
                const int added = SplitBlock(document, piece, rules);
                limit += added;
                end += added;
            }
            piece = after;
        }
        block = document.findBlock(limit).next();
    }
    cursor.endEditBlock();
    return end;
}

ChunkedWriter::ChunkedWriter(const QTextCursor& cursor, const ChunkRules& rules)
    : cursor_(cursor),
      rules_(rules),
      block_(cursor.blockFormat()),
      hard_(HardBreakChars(cursor.charFormat())),
      soft_(SoftBreakChars(cursor.charFormat())) {}

void ChunkedWriter::writeText(QStringView text) {
    if (text.isEmpty()) return;
    // The LF of a CR LF pair whose CR ended the last piece.
    qsizetype start = afterCr_ && text[0] == u'\n' ? 1 : 0;
    afterCr_ = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n' && c != QChar::ParagraphSeparator) continue;
        write(text.sliced(start, i - start));
        endLine();
        if (c == u'\r') {
            if (i + 1 == text.size())
                afterCr_ = true;
            else if (text[i + 1] == u'\n')
                ++i;
        }
        start = i + 1;
    }
    write(text.sliced(start));
}

void ChunkedWriter::write(QStringView piece) {
    // Taken in slices, so a giant line never gathers here.
    constexpr qsizetype kSlice = qsizetype(1) << 16;
    while (!piece.isEmpty()) {
        const QStringView slice = piece.first(std::min(piece.size(), kSlice));
        pending_ += slice;
        piece = piece.sliced(slice.size());
        if (pending_.size() >= kSlice) drain(false);
    }
}

void ChunkedWriter::endLine() {
    drain(true);
    lineEndOwed_ = true;
}

void ChunkedWriter::finish() { drain(true); }

void ChunkedWriter::endPreviousLine(bool fits) {
    if (!lineEndOwed_) return;
    lineEndOwed_ = false;
    if (fits) {
        cursor_.insertText(QString(QChar::LineSeparator), hard_);
        ++blockLength_;
    } else {
        cursor_.insertBlock(block_, hard_);
        blockLength_ = 0;
    }
}

void ChunkedWriter::drain(bool lineEnds) {
    const QList<qsizetype> cuts = ChunkCuts(pending_, 0, rules_);
    endPreviousLine(lineEnds && cuts.isEmpty() && blockLength_ + 1 + pending_.size() <= kMaxSharedBlock);
    // Before the line ends, a cut is certain only while more than the longest
    // chunk follows it: ChunkCuts decides a cut from the next maxChunk units
    // alone unless the rest of the line is that short.
    const qsizetype certain = std::max({rules_.maxChunk, rules_.maxRunChunk, qsizetype(4)});
    qsizetype start = 0;
    for (const qsizetype cut : cuts) {
        if (!lineEnds && pending_.size() - start <= certain) break;
        cursor_.insertText(pending_.mid(start, cut - start), hard_);
        cursor_.insertBlock(block_, soft_);
        blockLength_ = 0;
        start = cut;
    }
    if (lineEnds) {
        if (start < pending_.size()) cursor_.insertText(pending_.mid(start), hard_);
        blockLength_ += pending_.size() - start;
        pending_.clear();
    } else {
        pending_.remove(0, start);
    }
}

void MergeSoftBreaks(QTextDocument& document) {
    const QList<int> soft = SoftSeparators(document, 0, document.characterCount());
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto it = soft.crbegin(); it != soft.crend(); ++it) {
        cursor.setPosition(*it);
        cursor.deleteChar();
    }
    cursor.endEditBlock();
}

}  // namespace sifry::longtext
