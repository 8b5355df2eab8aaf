#include "app/longtext/LongLineTextEdit.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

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

}  // namespace

LongLineTextEdit::LongLineTextEdit(QWidget* parent) : QTextEdit(parent) {}

QString LongLineTextEdit::longText() const { return JoinedRawText(*document()); }

void LongLineTextEdit::setLongText(const QString& text) {
    setLongText([&text](ChunkedWriter& writer) { writer.writeText(text); });
}

void LongLineTextEdit::setLongText(const std::function<void(ChunkedWriter&)>& fill) {
    QTextDocument& doc = *document();
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    // Cleared inside the edit block, the whole document is one fresh change,
    // which QTextDocumentLayout lays out lazily, the shown part first.
    doc.clear();
    // The view's cursor must wait at the start, with nothing selected: had it
    // moved to the end, moving it back would lay the whole text out at once.
    // A placeholder in front of the text keeps it (and its anchor) there.
    QTextCursor insert(&doc);
    insert.insertText(QString(QChar(u'\u2060')));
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
    doc.setUndoRedoEnabled(undo);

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

void LongLineTextEdit::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly()) {
        if (event->matches(QKeySequence::InsertParagraphSeparator)) {
            insertLineEnd();
            return;
        }
        // A soft cut is not a character: Backspace and Delete act on the
        // character beyond it, the arrows step over it.
        if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
            if (!textCursor().hasSelection())
                stepOverSoftBreaks(QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor);
        } else if (event->matches(QKeySequence::Delete)) {
            if (!textCursor().hasSelection()) stepOverSoftBreaks(QTextCursor::NextCharacter, QTextCursor::MoveAnchor);
        }
    }
    if (event->matches(QKeySequence::MoveToNextChar)) {
        stepOverSoftBreaks(QTextCursor::NextCharacter, QTextCursor::MoveAnchor);
    } else if (event->matches(QKeySequence::MoveToPreviousChar)) {
        stepOverSoftBreaks(QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor);
    } else if (event->matches(QKeySequence::SelectNextChar)) {
        stepOverSoftBreaks(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    } else if (event->matches(QKeySequence::SelectPreviousChar)) {
        stepOverSoftBreaks(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    }
    QTextEdit::keyPressEvent(event);
}

// Enter starts a new line; the new block must not take over the soft mark of
// the chunk it was typed in.
void LongLineTextEdit::insertLineEnd() {
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    if (cursor.hasSelection()) cursor.removeSelectedText();
    cursor.insertBlock(HardBreakFormat(cursor.blockFormat()));
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Moves the cursor across the soft cuts next to it in `direction`, so that
// the key's own move then goes over a character.
void LongLineTextEdit::stepOverSoftBreaks(QTextCursor::MoveOperation direction, QTextCursor::MoveMode mode) {
    QTextCursor cursor = textCursor();
    const bool forward = direction == QTextCursor::NextCharacter;
    bool moved = false;
    while (forward ? AtSoftBreakAfter(cursor) : AtSoftBreakBefore(cursor)) {
        if (!cursor.movePosition(direction, mode)) break;
        moved = true;
    }
    if (moved) setTextCursor(cursor);
}

// What a paste or a drop inserts, read as QTextEdit reads it.
QTextDocumentFragment LongLineTextEdit::fragmentFrom(const QMimeData& source) const {
    if (const auto* own = dynamic_cast<const JoinedMimeData*>(&source); own && acceptRichText()) {
        return own->fragment();  // from a panel of this program: no round trip through HTML
    }
    if (source.hasFormat(QStringLiteral("application/x-qrichtext")) && acceptRichText()) {
        const QString html = QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") +
                             QString::fromUtf8(source.data(QStringLiteral("application/x-qrichtext")));
        return QTextDocumentFragment::fromHtml(html, document());
    }
    if (source.hasHtml() && acceptRichText()) return QTextDocumentFragment::fromHtml(source.html(), document());
    const QString text = source.text();
    if (!text.isNull()) return QTextDocumentFragment::fromPlainText(text);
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
    const int to = NormalizeRange(*document(), from, cursor.position(), chunkRules());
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
