// Edits that meet a display cut, as they were found: each case is a text, a
// selection given with the side of the cut it stands on, the keys or the
// mouse, and the text that must come out. Undo must bring the text before
// back and redo the text after.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <functional>
#include <memory>

#include "app/documents/panel_file.h"
#include "app/documents/panel_print.h"
#include "app/longtext/long_line_text_edit.h"
#include "app/longtext/soft_breaks.h"
#include "app/text_panel.h"

using sifry::longtext::IsSoftBreak;
using sifry::longtext::LongLineTextEdit;

namespace {

constexpr QChar kEnd = QChar::ParagraphSeparator;

// `size` letters a..z over and over, no blank.
QString Letters(qsizetype size, char16_t first = u'a') {
    QString text;
    for (qsizetype i = 0; i < size; ++i) text += QChar(char16_t(first + i % 26));
    return text;
}

// A place in the document: the block and the offset in it. At a cut, the
// end of one chunk and the start of the next are the two sides of it.
struct Place {
    int block;
    int offset;
};

int Position(const QTextDocument& document, Place place) {
    return document.findBlockByNumber(place.block).position() + place.offset;
}

// The keys of a case, separated by blanks: Right, Left, Down, Enter, Bs,
// Del, S-Right, S-Left, C-Bs, C-Del, C-X, C-C, C-V, Undo, Redo, Insert,
// "t:abc" types abc, "clip:abc" puts abc on the clipboard.
void PressKeys(QWidget& widget, const QString& script) {
    static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {"Right", {Qt::Key_Right, Qt::NoModifier}},
        {"Left", {Qt::Key_Left, Qt::NoModifier}},
        {"Down", {Qt::Key_Down, Qt::NoModifier}},
        {"Enter", {Qt::Key_Return, Qt::NoModifier}},
        {"Bs", {Qt::Key_Backspace, Qt::NoModifier}},
        {"Del", {Qt::Key_Delete, Qt::NoModifier}},
        {"Insert", {Qt::Key_Insert, Qt::NoModifier}},
        {"S-Right", {Qt::Key_Right, Qt::ShiftModifier}},
        {"S-Left", {Qt::Key_Left, Qt::ShiftModifier}},
        {"S-Down", {Qt::Key_Down, Qt::ShiftModifier}},
        {"C-Bs", {Qt::Key_Backspace, Qt::ControlModifier}},
        {"C-Del", {Qt::Key_Delete, Qt::ControlModifier}},
        {"C-X", {Qt::Key_X, Qt::ControlModifier}},
        {"C-C", {Qt::Key_C, Qt::ControlModifier}},
        {"C-V", {Qt::Key_V, Qt::ControlModifier}},
        {"Undo", {Qt::Key_Z, Qt::ControlModifier}},
        {"Redo", {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}},
    };
    for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
        if (token.startsWith(u"t:")) {
            QTest::keyClicks(&widget, token.mid(2));
        } else if (token.startsWith(u"clip:")) {
            QApplication::clipboard()->setText(token.mid(5));
        } else if (token.startsWith(u"Bs*")) {
            for (int i = token.mid(3).toInt(); i > 0; --i) QTest::keyClick(&widget, Qt::Key_Backspace);
        } else {
            QVERIFY2(keys.contains(token), qPrintable(token));
            QTest::keyClick(&widget, keys[token].first, keys[token].second);
        }
    }
}

// Presses the mouse at `from` and lets it go at `to`, as a person selects.
void MouseSelect(QTextEdit& edit, int from, int to) {
    auto point = [&edit](int position) {
        QTextCursor cursor(edit.document());
        cursor.setPosition(position);
        return edit.cursorRect(cursor).center();
    };
    QTest::mousePress(edit.viewport(), Qt::LeftButton, {}, point(from));
    QTest::mouseMove(edit.viewport(), point(to));
    QTest::mouseRelease(edit.viewport(), Qt::LeftButton, {}, point(to));
}

enum class Panel { Window, Plain };  // TextPanel at the window's size, LongLineTextEdit

std::unique_ptr<LongLineTextEdit> MakePanel(Panel kind) {
    std::unique_ptr<LongLineTextEdit> edit;
    if (kind == Panel::Window) {
        edit = std::make_unique<TextPanel>();
        edit->resize(561, 201);
    } else {
        edit = std::make_unique<LongLineTextEdit>();
    }
    edit->show();
    return edit;
}

// The first cut of a line of letters: how many letters the first chunk holds.
int FirstChunk(Panel kind) {
    auto edit = MakePanel(kind);
    edit->setLongText(Letters(5000));
    return edit->document()->begin().length() - 1;
}

QString Shown(const QString& text) {
    QString shown = text;
    shown.replace(kEnd, QStringLiteral("¶"));
    if (shown.size() > 60) shown = shown.left(25) + QStringLiteral("…(%1)…").arg(shown.size()) + shown.right(25);
    return shown;
}

struct Case {
    const char* name;
    Panel panel;
    QString text;
    Place anchor;
    Place position;
    bool mouse;  // the selection made with the mouse
    QString keys;
    QString expected;
};

// Saves the panel as RTF and opens the file into `reopened`, as "Uložit" and
// "Otevřít" do; a step that fails fails the test.
void SaveAndReopen(const TextPanel& panel, TextPanel& reopened) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("panel.rtf"));
    const sifry::QtStatus saved = sifry::SavePanelFile(panel, path);
    QVERIFY2(saved.ok(), qPrintable(saved.reason()));
    const sifry::QtStatus loaded = sifry::LoadPanelFile(reopened, path);
    QVERIFY2(loaded.ok(), qPrintable(loaded.reason()));
}

}  // namespace

class CutEditsTest : public QObject {
    Q_OBJECT

private slots:
    void reproductions();
    void emptiedLastChunkThenDelete();
    void downToTheNextChunkThenEnterAndBackspace();
    void wordDeletionAtACut();
    void overwriteReplacesCharactersNotLineEnds();
    void contextMenuCutGoesTheSameWay();
    void printingLaysOutTheTextNotTheChunks();
    void nulNeverComesIn();
    void surrogatePairAcrossFormatRunsSurvivesRtf();
};

void CutEditsTest::reproductions() {
    const int w = FirstChunk(Panel::Window);
    const int p = FirstChunk(Panel::Plain);
    QVERIFY(w > 100 && w < 600);
    QVERIFY(p > 100 && p < 600);
    const QString L = Letters(600);
    const QString M = Letters(600, u'A');
    const QString first = QStringLiteral("first") + kEnd;
    const QString joinedAt = L.left(w);

    const Case cases[] = {
        // 1. A line end lost: a selection from a line's start into its second chunk.
        {"line start to second chunk, Delete",
         Panel::Window,
         first + L,
         {1, 0},
         {2, 9},
         false,
         "Del",
         first + L.mid(w + 9)},
        {"line start to second chunk, Backspace",
         Panel::Window,
         first + L,
         {1, 0},
         {2, 9},
         false,
         "Bs",
         first + L.mid(w + 9)},
        {"line start to second chunk, typing",
         Panel::Window,
         first + L,
         {1, 0},
         {2, 9},
         false,
         "t:Q",
         first + "Q" + L.mid(w + 9)},
        {"line start to second chunk, cut",
         Panel::Window,
         first + L,
         {1, 0},
         {2, 9},
         false,
         "C-X",
         first + L.mid(w + 9)},
        {"line start to second chunk, paste",
         Panel::Window,
         first + L,
         {1, 0},
         {2, 9},
         false,
         "clip:P C-V",
         first + "P" + L.mid(w + 9)},
        {"line start to second chunk by mouse, Delete",
         Panel::Window,
         first + L,
         {1, 0},
         {2, 9},
         true,
         "Del",
         first + L.mid(w + 9)},
        {"line start to second chunk by mouse, typing",
         Panel::Window,
         first + L,
         {1, 0},
         {2, 9},
         true,
         "t:Q",
         first + "Q" + L.mid(w + 9)},
        {"Enter at a cut, Shift+Right, typing",
         Panel::Plain,
         L,
         {0, p - 1},
         {0, p - 1},
         false,
         "Right Enter S-Right t:X",
         L.left(p) + kEnd + "X" + L.mid(p + 1)},
        {"Enter at a cut, Shift+Right, cut",
         Panel::Plain,
         L,
         {0, p - 1},
         {0, p - 1},
         false,
         "Right Enter S-Right C-X",
         L.left(p) + kEnd + L.mid(p + 1)},
        {"Enter at a cut, Ctrl+Delete", Panel::Plain, L, {0, p}, {0, p}, false, "Enter C-Del", L.left(p) + kEnd},
        {"Enter at the far side of a cut, Ctrl+Delete",
         Panel::Plain,
         L,
         {1, 0},
         {1, 0},
         false,
         "Enter C-Del",
         L.left(p) + kEnd},
        // 2. A line end the person deleted stays.
        {"second chunk to next line, Delete", Panel::Window, L + kEnd + M, {1, 0}, {2, 0}, false, "Del", joinedAt + M},
        {"second chunk into next line, Delete",
         Panel::Window,
         L + kEnd + M,
         {1, 0},
         {2, 3},
         false,
         "Del",
         joinedAt + M.mid(3)},
        {"second chunk into next line, typing",
         Panel::Window,
         L + kEnd + M,
         {1, 0},
         {2, 3},
         false,
         "t:Q",
         joinedAt + "Q" + M.mid(3)},
        {"second chunk into next line, paste",
         Panel::Window,
         L + kEnd + M,
         {1, 0},
         {2, 3},
         false,
         "clip:P C-V",
         joinedAt + "P" + M.mid(3)},
        {"end of first chunk into next line, Delete",
         Panel::Window,
         L + kEnd + M,
         {0, w},
         {2, 3},
         false,
         "Del",
         joinedAt + M.mid(3)},
        {"second chunk start, Enter, Backspace", Panel::Plain, L, {1, 0}, {1, 0}, false, "Enter Bs", L},
        // 3. A selection of only a cut is no selection.
        {"only a cut selected, Backspace",
         Panel::Plain,
         L,
         {0, p},
         {0, p},
         false,
         "S-Right S-Left Bs",
         L.left(p - 1) + L.mid(p)},
        {"only a cut selected, Delete",
         Panel::Plain,
         L,
         {0, p},
         {0, p},
         false,
         "S-Right S-Left Del",
         L.left(p) + L.mid(p + 1)},
        {"only a cut selected, typing", Panel::Plain, L, {0, p}, {1, 0}, false, "t:X", L.left(p) + "X" + L.mid(p)},
        // 4. Left and Right with a selection that ends at a cut.
        {"selection to a cut, Left",
         Panel::Plain,
         L,
         {0, p - 5},
         {1, 0},
         false,
         "Left t:X",
         L.left(p - 5) + "X" + L.mid(p - 5)},
        {"selection to a cut, Right",
         Panel::Plain,
         L,
         {0, p - 5},
         {1, 0},
         false,
         "Right t:X",
         L.left(p) + "X" + L.mid(p)},
        {"selection from a cut, Left", Panel::Plain, L, {0, p}, {1, 5}, false, "Left t:X", L.left(p) + "X" + L.mid(p)},
        {"selection to a cut's near side, Right",
         Panel::Plain,
         L,
         {0, p - 5},
         {0, p},
         false,
         "Right Right t:X",
         L.left(p + 1) + "X" + L.mid(p + 1)},
    };
    for (const Case& c : cases) {
        auto edit = MakePanel(c.panel);
        edit->setLongText(c.text);
        QCOMPARE(edit->longText(), c.text);
        QTextDocument& doc = *edit->document();
        const int anchor = Position(doc, c.anchor);
        const int position = Position(doc, c.position);
        if (c.mouse) {
            MouseSelect(*edit, anchor, position);
            QCOMPARE(edit->textCursor().anchor(), anchor);
            QCOMPARE(edit->textCursor().position(), position);
        } else {
            QTextCursor cursor(&doc);
            cursor.setPosition(anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
        }
        PressKeys(*edit, c.keys);
        QVERIFY2(
            edit->longText() == c.expected,
            qPrintable(QStringLiteral("%1: got %2, want %3").arg(c.name, Shown(edit->longText()), Shown(c.expected))));
        // Undo brings the text back step by step, redo the result again.
        int steps = 0;
        while (doc.isUndoAvailable()) {
            edit->undo();
            ++steps;
        }
        QVERIFY2(edit->longText() == c.text, c.name);
        for (int i = 0; i < steps; ++i) edit->redo();
        QVERIFY2(edit->longText() == c.expected, c.name);
    }
}

// After the last chunk of a line is emptied with Backspace, Delete at the
// line's end joins the next line at once.
void CutEditsTest::emptiedLastChunkThenDelete() {
    auto edit = MakePanel(Panel::Plain);
    const QString L = Letters(600);
    const QString M = Letters(600, u'A');
    edit->setLongText(L + kEnd + M);
    const int chunk = edit->document()->begin().length() - 1;
    QTextCursor cursor(edit->document()->begin().next());
    cursor.movePosition(QTextCursor::EndOfBlock);
    edit->setTextCursor(cursor);
    PressKeys(*edit, QStringLiteral("Bs*%1").arg(600 - chunk));
    QCOMPARE(edit->longText(), L.left(chunk) + kEnd + M);
    PressKeys(*edit, "Del");
    QCOMPARE(edit->longText(), L.left(chunk) + M);
}

// Down from the last screen row of a chunk lands at the next chunk's start;
// Enter and Backspace there leave the text as it was.
void CutEditsTest::downToTheNextChunkThenEnterAndBackspace() {
    auto edit = MakePanel(Panel::Window);
    const QString L = Letters(600);
    edit->setLongText(L);
    QTextDocument& doc = *edit->document();
    const QTextBlock first = doc.begin();
    QVERIFY(IsSoftBreak(first.next()));
    doc.documentLayout()->blockBoundingRect(first);
    const QTextLine lastRow = first.layout()->lineAt(first.layout()->lineCount() - 1);
    QTextCursor cursor(&doc);
    cursor.setPosition(first.position() + lastRow.textStart());
    edit->setTextCursor(cursor);
    PressKeys(*edit, "Down");
    QCOMPARE(edit->textCursor().position(), first.next().position());
    PressKeys(*edit, "Enter");
    QCOMPARE(edit->longText(), L.left(first.length() - 1) + kEnd + L.mid(first.length() - 1));
    PressKeys(*edit, "Bs");
    QCOMPARE(edit->longText(), L);
}

// Ctrl+Backspace and Ctrl+Delete at a cut take the word beside it, and a
// word that runs on over a cut goes whole.
void CutEditsTest::wordDeletionAtACut() {
    QString words;
    for (int i = 0; words.size() < 3000; ++i) words += QStringLiteral("slovo%1 ").arg(i % 10);
    auto edit = MakePanel(Panel::Plain);
    edit->setLongText(words);
    const int cut = edit->document()->begin().length() - 1;
    QCOMPARE(words[cut - 1], QChar(u' '));  // after a word and its blank
    auto placeAt = [&edit](Place at) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(Position(*edit->document(), at));
        edit->setTextCursor(cursor);
    };
    for (const Place at : {Place{1, 0}, Place{0, cut}}) {
        edit->setLongText(words);
        placeAt(at);
        PressKeys(*edit, "C-Bs");
        QCOMPARE(edit->longText(), words.left(cut - 7) + words.mid(cut));
        edit->setLongText(words);
        placeAt(at);
        PressKeys(*edit, "C-Del");
        QCOMPARE(edit->longText(), words.left(cut) + words.mid(cut + 7));
    }
    // One word of 3000 letters over several cuts.
    const QString L = Letters(3000);
    edit->setLongText(L + " end");
    QVERIFY(IsSoftBreak(edit->document()->lastBlock()));
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, 4);
    edit->setTextCursor(cursor);
    PressKeys(*edit, "C-Bs");
    QCOMPARE(edit->longText(), QStringLiteral(" end"));
    edit->setLongText(L + " end");
    edit->setTextCursor(QTextCursor(edit->document()));
    PressKeys(*edit, "C-Del");
    QCOMPARE(edit->longText(), QStringLiteral("end"));
}

// Overwrite mode (no key turns it on; Insert is left alone): a typed
// character takes the place of the next one of its line, never of a line
// end, and the cut in between is no character.
void CutEditsTest::overwriteReplacesCharactersNotLineEnds() {
    auto edit = MakePanel(Panel::Plain);
    edit->setLongText(QStringLiteral("ab\ncd\nef"));
    QTextCursor cursor(edit->document());
    cursor.setPosition(1);
    edit->setTextCursor(cursor);
    PressKeys(*edit, "Insert t:q");
    QVERIFY(!edit->overwriteMode());
    QCOMPARE(edit->longText(), QStringLiteral("aqb") + kEnd + "cd" + kEnd + "ef");

    edit->setLongText(QStringLiteral("ab\ncd\nef"));
    edit->setOverwriteMode(true);
    cursor = QTextCursor(edit->document());
    cursor.setPosition(1);
    edit->setTextCursor(cursor);
    PressKeys(*edit, "t:XYZ");
    QCOMPARE(edit->longText(), QStringLiteral("aXYZ") + kEnd + "cd" + kEnd + "ef");

    const QString L = Letters(600);
    edit->setLongText(L);
    const int cut = edit->document()->begin().length() - 1;
    for (const Place at : {Place{0, cut}, Place{1, 0}}) {
        edit->setLongText(L);
        cursor = QTextCursor(edit->document());
        cursor.setPosition(Position(*edit->document(), at));
        edit->setTextCursor(cursor);
        PressKeys(*edit, "t:XY");
        QCOMPARE(edit->longText(), L.left(cut) + "XY" + L.mid(cut + 2));
        PressKeys(*edit, "Undo Undo");
        QCOMPARE(edit->longText(), L);
    }
}

// The context menu's Cut removes what it copies the way Ctrl+X does.
void CutEditsTest::contextMenuCutGoesTheSameWay() {
    auto edit = MakePanel(Panel::Window);
    const QString first = QStringLiteral("first") + kEnd;
    const QString L = Letters(600);
    edit->setLongText(first + L);
    QTextDocument& doc = *edit->document();
    QTextCursor cursor(&doc);
    cursor.setPosition(Position(doc, {1, 0}));
    cursor.setPosition(Position(doc, {2, 9}), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    const int chunk = doc.findBlockByNumber(1).length() - 1;
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QAction* cut = nullptr;
    for (QAction* action : menu->actions())
        if (action->objectName() == u"edit-cut") cut = action;
    QVERIFY(cut);
    // The menu the panel shows is the standard one with Cut and Delete rewired.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(edit->viewport(), &event);
    QMenu* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(widget); m && m->isVisible()) shown = m;
    QVERIFY(shown);
    for (QAction* action : shown->actions())
        if (action->objectName() == u"edit-cut") action->trigger();
    shown->close();
    QCOMPARE(edit->longText(), first + L.mid(chunk + 9));
    QCOMPARE(QApplication::clipboard()->text(), L.left(chunk + 9));
}

namespace {

class KeepDocument : public sifry::PrintJobSink {
public:
    QStringList lines;  // a line end inside a block (U+2028) ends a line too
    void PrintJob(const QTextDocument& document, QPrinter&) override {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            lines << block.text().split(QChar::LineSeparator);
    }
};

}  // namespace

// A print lays the panel's lines out for the page: the display cuts are no
// paragraphs there.
void CutEditsTest::printingLaysOutTheTextNotTheChunks() {
    auto edit = MakePanel(Panel::Window);
    const QString L = Letters(3000);
    edit->setLongText(L + kEnd + "second" + kEnd + L);
    QVERIFY(edit->document()->blockCount() > 6);
    QPrinter printer;
    KeepDocument sink;
    QCOMPARE(sifry::PrintPanel(*edit, printer, "title", 1, &sink), 1);
    QCOMPARE(sink.lines, (QStringList{L, "second", L}));
    QCOMPARE(edit->longText(), L + kEnd + "second" + kEnd + L);  // the panel keeps its chunks
    QVERIFY(edit->document()->blockCount() > 6);
}

// A NUL ends a panel's text; pasted, it does not come in at all, so the
// panel's text and the file saved from it agree.
void CutEditsTest::nulNeverComesIn() {
    TextPanel panel;
    panel.show();
    QApplication::clipboard()->setText(QString::fromUtf16(u"ab\0cd", 5));
    panel.paste();
    QCOMPARE(panel.Text(), sifry::Text("abcd"));
    TextPanel reopened;
    SaveAndReopen(panel, reopened);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(reopened.Text(), panel.Text());
}

// A character outside the code page whose two halves stand in two format
// runs is one unknown character, in the panel and after a save and reopen.
void CutEditsTest::surrogatePairAcrossFormatRunsSurvivesRtf() {
    TextPanel panel;
    QTextCursor cursor(panel.document());
    const QString pair = QString::fromUcs4(U"\U0001F600");
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("a"));
    cursor.insertText(pair.left(1), bold);
    cursor.insertText(pair.mid(1) + "b", QTextCharFormat());
    QCOMPARE(panel.Text(), sifry::Text("a?b"));
    TextPanel reopened;
    SaveAndReopen(panel, reopened);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(reopened.Text(), sifry::Text("a?b"));
}

QTEST_MAIN(CutEditsTest)
#include "cut_edits_test.moc"
