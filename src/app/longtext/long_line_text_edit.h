// A QTextEdit that stays quick on very long lines: it holds each line in
// display chunks (see soft_breaks.h) and hides the cuts from the person at
// the keyboard and from whoever reads its text.
//
// Read the text with longText(), write it with setLongText(); paste, drop,
// Enter, Backspace, Delete and the arrow keys know about the cuts, and a copy
// puts each line on the clipboard in one piece.
#pragma once

#include <functional>

#include <QFont>
#include <QString>
#include <QStringView>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "app/longtext/chunking.h"

namespace sifry::longtext {

class ChunkedWriter;

class LongLineTextEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit LongLineTextEdit(QWidget* parent = nullptr);

    // The raw text with every line in one piece (line ends as U+2029).
    QString longText() const;
    // Replaces the content as setPlainText() does (undo history cleared,
    // cursor at the start); CR LF, CR, LF and U+2029 end lines.
    void setLongText(const QString& text);
    // The same with the text that `fill` writes piece by piece, so that a big
    // text need not exist in one piece first.
    void setLongText(const std::function<void(ChunkedWriter&)>& fill);

    // How long lines are cut for this panel as it stands: with a fixed-pitch
    // font, runs with no blank are cut at whole screen lines.
    ChunkRules chunkRules() const;

    // `font` as these panels use it: Latin text skips the OpenType shaper,
    // which lays a long text out about three times quicker. Czech letters
    // have glyphs of their own, so nothing the panels show needs shaping.
    static QFont QuickLayoutFont(QFont font);

    // Replaces the selection of `cursor` (or nothing) with `text` as one
    // undo step, line ends as in setLongText(), and tidies the chunks around
    // it. The way every edit of this widget that may change the blocks goes.
    void replaceSelection(QTextCursor& cursor, const QString& text);

    // Replaces the whole content with the text `fill` writes, as one undo
    // step (or as part of the last one, with `joinPrevious`): undo brings the
    // text before back. Big texts stay as quick as with setLongText().
    void replaceLongText(const std::function<void(ChunkedWriter&)>& fill, bool joinPrevious = false);

    // Each text replaceLongText() replaces stays in the document for its
    // undo. Past this many UTF-16 units of them the older history goes
    // before the next replacement (which stays undoable), so that command
    // after command on a big text does not pile up copies of it.
    static constexpr qsizetype kUndoBudget = qsizetype(32) << 20;  // 64 MiB
    void setUndoBudget(qsizetype units) { undoBudget_ = units; }

public slots:
    // Copies the selection to the clipboard and removes it, as one step.
    void cutSelection();
    // Removes the selection (the context menu's "Delete").
    void deleteSelection();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // Forgets the undo history and the old texts it keeps; the content stays.
    void dropUndoHistory();
    // The selection holds nothing but cuts: it is no selection at all.
    bool selectsOnlyCuts(const QTextCursor& cursor) const;
    void insertLineEnd();
    void typeText(const QString& text);
    void deleteCharacter(bool forward);
    void deleteWord(bool forward);
    enum class Undo { None, NewStep, JoinPrevious };
    void writeLongText(const std::function<void(ChunkedWriter&)>& fill, Undo undo);
    QTextDocumentFragment fragmentFrom(const QMimeData& source) const;
    void stepOverSoftBreaks(QTextCursor::MoveOperation direction, QTextCursor::MoveMode mode);

    qsizetype undoBudget_ = kUndoBudget;
    qsizetype undoKept_ = 0;  // units of replaced text the history holds
};

}  // namespace sifry::longtext
