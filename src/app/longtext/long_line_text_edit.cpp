#include "app/longtext/long_line_text_edit.h"

#include <QContextMenuEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>

#include "app/longtext/soft_breaks.h"

namespace sifry::longtext {

namespace {

// Clipboard data of a selection with its lines in one piece; the HTML is
// only made when someone asks for it, as QTextEdit does. The plain text keeps
// every character (a no-break space stays one).
class JoinedMimeData : public QMimeData {
public:
    explicit JoinedMimeData(const QTextDocumentFragment& fragment, bool rich) : fragment_(fragment), rich_(rich) {}

    const QTextDocumentFragment& fragment() const { return fragment_; }

    QStringList formats() const override {
        if (!rich_) return {QStringLiteral("text/plain")};
        return {QStringLiteral("text/plain"), QStringLiteral("text/html")};
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        if (mimeType == u"text/plain") {
            QString text = fragment_.toRawText();
            text.replace(QChar::ParagraphSeparator, u'\n');
            text.replace(QChar::LineSeparator, u'\n');
            return text;
        }
        if (rich_ && mimeType == u"text/html") return fragment_.toHtml();
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    QTextDocumentFragment fragment_;
    bool rich_;
};

bool AtSoftBreakBefore(const QTextCursor& cursor) { return cursor.atBlockStart() && IsSoftBreak(cursor.block()); }
bool AtSoftBreakAfter(const QTextCursor& cursor) { return cursor.atBlockEnd() && IsSoftBreak(cursor.block().next()); }

// Moves `cursor` over the cuts next to it in the given direction.
void StepOverCuts(QTextCursor& cursor, bool forward, QTextCursor::MoveMode mode) {
    while (forward ? AtSoftBreakAfter(cursor) : AtSoftBreakBefore(cursor)) {
        if (!cursor.movePosition(forward ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter, mode)) break;
    }
}

bool IsBlank(QChar c) { return c.isSpace(); }

// Text as a key gives it to be typed, as QTextEdit takes it.
bool IsTypedText(const QString& text) { return !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t'); }

// A NUL never comes in: the text of a panel ends at a NUL, so one in the
// middle would hide the rest from the commands and from a saved file.
QString WithoutNul(QString text) {
    text.remove(QChar(u'\0'));
    return text;
}

}  // namespace

LongLineTextEdit::LongLineTextEdit(QWidget* parent) : QTextEdit(parent) {}

QString LongLineTextEdit::longText() const { return JoinedRawText(*document()); }

void LongLineTextEdit::setLongText(const QString& text) {
    setLongText([&text](ChunkedWriter& writer) { writer.writeText(text); });
}

void LongLineTextEdit::setLongText(const std::function<void(ChunkedWriter&)>& fill) { writeLongText(fill, Undo::None); }

void LongLineTextEdit::replaceLongText(const std::function<void(ChunkedWriter&)>& fill, bool joinPrevious) {
    writeLongText(fill, joinPrevious ? Undo::JoinPrevious : Undo::NewStep);
}

void LongLineTextEdit::dropUndoHistory() {
    QTextDocument& doc = *document();
    // A copy of the content, formats and cuts and all, written back into a
    // cleared document: only then are the old texts gone from its memory.
    const QTextDocumentFragment content(&doc);
    const QSizeF page = doc.pageSize();
    doc.setPageSize(QSizeF(0, 0));
    doc.setUndoRedoEnabled(false);
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    doc.clear();
    QTextCursor(&doc).insertFragment(content);
    edit.endEditBlock();
    doc.setUndoRedoEnabled(true);
    doc.setPageSize(page);
    setTextCursor(QTextCursor(&doc));
    undoKept_ = 0;
}

void LongLineTextEdit::writeLongText(const std::function<void(ChunkedWriter&)>& fill, Undo undo) {
    QTextDocument& doc = *document();
    const bool undoable = undo != Undo::None;
    if (!undoable) {
        undoKept_ = 0;
    } else if (doc.isUndoRedoEnabled()) {
        const qsizetype replaced = doc.characterCount();
        if (undo == Undo::NewStep && undoKept_ > 0 && undoKept_ + replaced > undoBudget_) dropUndoHistory();
        undoKept_ += replaced;
    }
    const bool undoEnabled = doc.isUndoRedoEnabled();
    if (!undoable) doc.setUndoRedoEnabled(false);
    // Kept for undo, the old text is removed rather than cleared, and the
    // layout would then lay the whole new text out at once. With no page it
    // waits; given the page back, it takes the text as new and lays it out
    // lazily, the shown part first, as after a clear.
    const QSizeF page = doc.pageSize();
    if (undoable) doc.setPageSize(QSizeF(0, 0));
    QTextCursor edit(&doc);
    if (undo == Undo::JoinPrevious)
        edit.joinPreviousEditBlock();
    else
        edit.beginEditBlock();
    // Cleared inside the edit block, the whole document is one fresh change,
    // which QTextDocumentLayout lays out lazily, the shown part first.
    if (undoable) {
        edit.select(QTextCursor::Document);
        edit.removeSelectedText();
        edit.setBlockFormat(QTextBlockFormat());
        edit.setBlockCharFormat(QTextCharFormat());
    } else {
        doc.clear();
    }
    // The view's cursor must wait at the start, with nothing selected: had it
    // moved to the end, moving it back would lay the whole text out at once.
    // A placeholder in front of the text keeps it (and its anchor) there.
    QTextCursor insert(&doc);
    insert.insertText(QString(QChar(u'\u2060')), QTextCharFormat());
    QTextCursor home(&doc);
    home.setKeepPositionOnInsert(true);
    setTextCursor(home);
    // Written cut into chunks as it comes, before anything is laid out.
    ChunkedWriter writer(insert, chunkRules());
    fill(writer);
    writer.finish();
    insert.setPosition(0);
    insert.setPosition(1, QTextCursor::KeepAnchor);
    insert.removeSelectedText();
    edit.setPosition(0);
    edit.endEditBlock();
    if (!undoable) doc.setUndoRedoEnabled(undoEnabled);
    if (undoable) doc.setPageSize(page);

    home = textCursor();
    home.setKeepPositionOnInsert(false);
    setTextCursor(home);
}

QFont LongLineTextEdit::QuickLayoutFont(QFont font) {
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

ChunkRules LongLineTextEdit::chunkRules() const {
    ChunkRules rules;
    const QTextDocument& doc = *document();
    const QFont font = doc.defaultFont();
    if (lineWrapMode() != WidgetWidth || !QFontInfo(font).fixedPitch()) return rules;
    // A text long enough to be cut shows the vertical scroll bar.
    int width = viewport()->width();
    if (!verticalScrollBar()->isVisible() && verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        width -= verticalScrollBar()->sizeHint().width();
    }
    const qreal lineWidth = width - 2 * doc.documentMargin();
    if (lineWidth <= 0) return rules;
    // As many characters as the layout puts on one line.
    const QString probe(rules.maxRunChunk + 1, u'M');
    QTextLayout layout(probe, font);
    layout.setTextOption(doc.defaultTextOption());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(lineWidth);
    const qsizetype row = line.textLength();
    layout.endLayout();
    if (row > 0 && row <= rules.maxRunChunk) rules.rowLength = row;
    return rules;
}

void LongLineTextEdit::replaceSelection(QTextCursor& cursor, const QString& text) {
    cursor.beginEditBlock();
    const QTextCharFormat chars = HardBreakChars(cursor.charFormat());
    if (cursor.hasSelection()) cursor.removeSelectedText();
    const int from = cursor.position();
    if (!text.isEmpty()) {
        cursor.insertText(text, chars);
        NormalizeRange(*document(), from, cursor.position(), chunkRules());
    }
    // A line end or a cut the tidy-up puts in right at the cursor goes after it.
    cursor.setKeepPositionOnInsert(true);
    TidyAround(*document(), from, cursor.position(), chunkRules());
    cursor.setKeepPositionOnInsert(false);
    cursor.endEditBlock();
}

void LongLineTextEdit::cutSelection() {
    QTextCursor cursor = textCursor();
    if (isReadOnly() || !cursor.hasSelection() || selectsOnlyCuts(cursor)) return;
    copy();
    replaceSelection(cursor, {});
    setTextCursor(cursor);
    ensureCursorVisible();
}

void LongLineTextEdit::deleteSelection() {
    QTextCursor cursor = textCursor();
    if (isReadOnly() || !cursor.hasSelection()) return;
    replaceSelection(cursor, {});
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool LongLineTextEdit::selectsOnlyCuts(const QTextCursor& cursor) const {
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    if (from == to || to - from > 8) return false;  // a run of cuts has empty chunks between
    for (int at = from; at < to; ++at) {
        if (!IsSoftSeparatorAt(*document(), at)) return false;
    }
    return true;
}

void LongLineTextEdit::keyPressEvent(QKeyEvent* event) {
    // A selection of nothing but cuts shows nothing selected: keys act as
    // with no selection at all.
    if (QTextCursor cursor = textCursor(); cursor.hasSelection() && selectsOnlyCuts(cursor)) {
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    const bool selection = textCursor().hasSelection();
    if (!isReadOnly()) {
        if (event->matches(QKeySequence::InsertParagraphSeparator) ||
            event->matches(QKeySequence::InsertLineSeparator)) {
            insertLineEnd();
            return;
        }
        if (event->matches(QKeySequence::Cut)) {
            cutSelection();
            return;
        }
        if (event->matches(QKeySequence::DeleteStartOfWord) || event->matches(QKeySequence::DeleteEndOfWord)) {
            deleteWord(event->matches(QKeySequence::DeleteEndOfWord));
            return;
        }
        if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
            deleteCharacter(false);
            return;
        }
        if (event->matches(QKeySequence::Delete)) {
            deleteCharacter(true);
            return;
        }
        const bool command = (event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier);
        if (!command && IsTypedText(event->text())) {
            const QTextCursor cursor = textCursor();
            // Typing that may change the blocks goes our way; plain typing
            // in a chunk stays QTextEdit's, whose undo takes a word at once.
            if (selection || overwriteMode() || cursor.block().length() > kMaxChunk ||
                (cursor.block().length() == 1 && IsSoftBreak(cursor.block()))) {
                typeText(event->text());
                return;
            }
        }
    }
    // A soft cut is not a character: the arrows step over it. With a
    // selection, Left and Right only put the cursor at its start or end.
    if (event->matches(QKeySequence::MoveToNextChar)) {
        if (!selection) stepOverSoftBreaks(QTextCursor::NextCharacter, QTextCursor::MoveAnchor);
    } else if (event->matches(QKeySequence::MoveToPreviousChar)) {
        if (!selection) stepOverSoftBreaks(QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor);
    } else if (event->matches(QKeySequence::SelectNextChar)) {
        stepOverSoftBreaks(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    } else if (event->matches(QKeySequence::SelectPreviousChar)) {
        stepOverSoftBreaks(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    }
    QTextEdit::keyPressEvent(event);
}

void LongLineTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    // Cut and Delete remove text the way the keys do.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == u"edit-cut") {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &LongLineTextEdit::cutSelection);
        } else if (action->objectName() == u"edit-delete") {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &LongLineTextEdit::deleteSelection);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Enter starts a new line: a block separator that is a line end, in place of
// the selection.
void LongLineTextEdit::insertLineEnd() {
    QTextCursor cursor = textCursor();
    replaceSelection(cursor, QString(QChar::ParagraphSeparator));
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Typed text in place of the selection; in overwrite mode in place of as many
// characters of the line as it has (a line end is never overwritten).
void LongLineTextEdit::typeText(const QString& text) {
    QTextCursor cursor = textCursor();
    if (overwriteMode() && !cursor.hasSelection()) {
        const qsizetype characters =
            std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isLowSurrogate(); });
        for (qsizetype i = 0; i < characters; ++i) {
            StepOverCuts(cursor, true, QTextCursor::KeepAnchor);
            if (cursor.atBlockEnd() || document()->characterAt(cursor.position()) == QChar::LineSeparator) break;
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        }
    }
    replaceSelection(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Backspace (backwards) or Delete: the selection, else the character beyond
// the cuts next to the cursor. Inside a chunk QTextEdit does it, so that a
// run of them is undone at once; a line end goes our way.
void LongLineTextEdit::deleteCharacter(bool forward) {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        deleteSelection();
        return;
    }
    StepOverCuts(cursor, forward, QTextCursor::MoveAnchor);
    if (forward ? cursor.atEnd() : cursor.atStart()) return;
    if (forward ? cursor.atBlockEnd() : cursor.atBlockStart()) {
        cursor.movePosition(forward ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter,
                            QTextCursor::KeepAnchor);
        replaceSelection(cursor, {});
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    setTextCursor(cursor);
    if (forward)
        cursor.deleteChar();
    else
        cursor.deletePreviousChar();
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Ctrl+Backspace and Ctrl+Delete: to the start or the end of the word, which
// may run on over a cut.
void LongLineTextEdit::deleteWord(bool forward) {
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        const auto move = forward ? QTextCursor::NextWord : QTextCursor::PreviousWord;
        StepOverCuts(cursor, forward, QTextCursor::MoveAnchor);
        cursor.movePosition(move, QTextCursor::KeepAnchor);
        // Stopped at a cut that is no end of a word: the word goes on.
        while (forward ? AtSoftBreakAfter(cursor) : AtSoftBreakBefore(cursor)) {
            QTextCursor before = cursor;
            before.clearSelection();
            StepOverCuts(before, false, QTextCursor::MoveAnchor);
            if (before.atBlockStart() || IsBlank(document()->characterAt(before.position() - 1))) break;
            StepOverCuts(cursor, forward, QTextCursor::KeepAnchor);
            if (!cursor.movePosition(move, QTextCursor::KeepAnchor)) break;
        }
    }
    if (!cursor.hasSelection()) return;
    replaceSelection(cursor, {});
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Moves the cursor across the soft cuts next to it in `direction`, so that
// the key's own move then goes over a character.
void LongLineTextEdit::stepOverSoftBreaks(QTextCursor::MoveOperation direction, QTextCursor::MoveMode mode) {
    QTextCursor cursor = textCursor();
    const bool forward = direction == QTextCursor::NextCharacter;
    const int before = cursor.position();
    StepOverCuts(cursor, forward, mode);
    if (cursor.position() != before) setTextCursor(cursor);
}

// What a paste or a drop inserts, read as QTextEdit reads it.
QTextDocumentFragment LongLineTextEdit::fragmentFrom(const QMimeData& source) const {
    if (const auto* own = dynamic_cast<const JoinedMimeData*>(&source); own && acceptRichText()) {
        return own->fragment();  // from a panel of this program: no round trip through HTML
    }
    if (source.hasFormat(QStringLiteral("application/x-qrichtext")) && acceptRichText()) {
        const QString html = QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") +
                             QString::fromUtf8(source.data(QStringLiteral("application/x-qrichtext")));
        return QTextDocumentFragment::fromHtml(WithoutNul(html), document());
    }
    if (source.hasHtml() && acceptRichText())
        return QTextDocumentFragment::fromHtml(WithoutNul(source.html()), document());
    const QString text = source.text();
    if (!text.isNull()) return QTextDocumentFragment::fromPlainText(WithoutNul(text));
    return {};
}

// A paste or a drop: its line ends stay line ends and its long lines are cut
// into chunks, all in one undo step, before anything of it is laid out (a
// long line laid out in one piece would freeze the window).
void LongLineTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || isReadOnly()) return;
    const QTextDocumentFragment fragment = fragmentFrom(*source);
    if (fragment.isEmpty()) return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    const int from = cursor.selectionStart();
    cursor.insertFragment(fragment);
    int to = NormalizeRange(*document(), from, cursor.position(), chunkRules());
    to = TidyAround(*document(), from, to, chunkRules());
    cursor.setPosition(to);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* LongLineTextEdit::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    QTextDocument joined;
    QTextCursor(&joined).insertFragment(cursor.selection());
    MergeSoftBreaks(joined);
    return new JoinedMimeData(QTextDocumentFragment(&joined), acceptRichText());
}

}  // namespace sifry::longtext
