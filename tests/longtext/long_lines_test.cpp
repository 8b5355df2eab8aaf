// Long lines held in display chunks: the cuts must never show in the text,
// whatever the person at the keyboard does.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "app/documents/panel_font.h"
#include "app/longtext/chunking.h"
#include "app/longtext/long_line_text_edit.h"
#include "app/longtext/soft_breaks.h"

using namespace sifry::longtext;

namespace {

constexpr QChar kPara = QChar::ParagraphSeparator;

// One line of `size` units with no break opportunity: letters and Czech ones.
QString LetterLine(qsizetype size) {
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZčřžšěýáíéůúňťď");
    QString line;
    line.reserve(size);
    for (qsizetype i = 0; i < size; ++i) line += alphabet[(i * 7 + i / 13) % alphabet.size()];
    return line;
}

// Morse output: marks with '/' between letters, no blank anywhere.
QString MorseLine(qsizetype size) {
    static const char* const codes[] = {".-", "-...", "-.-.", "..", "---", ".--.", "...-", "-"};
    QString line;
    line.reserve(size + 8);
    for (qsizetype i = 0; line.size() < size; ++i) {
        line += QLatin1String(codes[(i * 5 + i / 3) % 8]);
        line += (i % 6 == 5) ? QStringLiteral("//") : QStringLiteral("/");
    }
    line.truncate(size);
    return line;
}

void CheckChunkSizes(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QVERIFY2(block.length() - 1 <= kMaxChunk, qPrintable(QString::number(block.length())));
        // A chunk with no blank is a short one.
        if (!block.text().contains(u' ')) QVERIFY(block.length() - 1 <= kMaxRunChunk || !IsSoftBreak(block.next()));
    }
}

// A line written slice by slice is cut exactly where ChunkCuts cuts it whole.
void CheckCutsOfOneLine(const LongLineTextEdit& edit, const QString& line) {
    const QList<qsizetype> cuts = ChunkCuts(line, 0, edit.chunkRules());
    QList<qsizetype> written;
    int separators = 0;
    for (QTextBlock block = edit.document()->begin().next(); block.isValid(); block = block.next()) {
        written.append(block.position() - ++separators);
    }
    QCOMPARE(written, cuts);
}

int SoftBreakCount(const QTextDocument& document) {
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) count += IsSoftBreak(block);
    return count;
}

// Puts the cursor at offset `offset` of the joined text; on a cut, at the end
// of the chunk before it.
void PlaceCursorAtTextOffset(LongLineTextEdit& edit, qsizetype offset) {
    QTextCursor cursor(edit.document());
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        const qsizetype length = block.length() - 1;
        if (offset <= length) {
            cursor.setPosition(block.position() + int(offset));
            break;
        }
        offset -= length + (IsSoftBreak(block.next()) ? 0 : 1);
    }
    edit.setTextCursor(cursor);
}

}  // namespace

class LongLinesTest : public QObject {
    Q_OBJECT

private slots:
    void chunkCuts_data();
    void chunkCuts();
    void cutsKeepEveryChunkShort();
    void cutsFallOnScreenLinesWithAFixedPitchFont();

    void bigSingleLineRoundTrip_data();
    void bigSingleLineRoundTrip();
    void lineEndsStayLineEnds();
    void shortLinesShareBlocks();
    void typingAndUndoInsideAChunk();
    void enterInsideAChunkIsOneLineEnd();
    void editingKeysActOnCharactersAcrossACut();
    void pasteOfALongLineIsChunkedAndUndoneInOneStep();
    void copyAcrossACutHasNoLineEnd();
    void replacementsAreUndoneWithinTheirBudget();
};

void LongLinesTest::chunkCuts_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<qsizetype>("prefix");
    QTest::addColumn<qsizetype>("maxChunk");
    QTest::addColumn<qsizetype>("maxRunChunk");
    QTest::addColumn<qsizetype>("rowLength");
    QTest::addColumn<QList<qsizetype>>("cuts");
    using Cuts = QList<qsizetype>;
    QTest::newRow("short run") << QStringLiteral("abcd") << qsizetype(0) << qsizetype(8) << qsizetype(4) << qsizetype(0)
                               << Cuts{};
    QTest::newRow("with a blank, fits") << QStringLiteral("ab cdefg") << qsizetype(0) << qsizetype(8) << qsizetype(4)
                                        << qsizetype(0) << Cuts{};
    QTest::newRow("run over its limit") << QStringLiteral("abcdefg") << qsizetype(0) << qsizetype(8) << qsizetype(4)
                                        << qsizetype(0) << Cuts{4};
    QTest::newRow("after a blank") << QStringLiteral("abcdef ghij") << qsizetype(0) << qsizetype(8) << qsizetype(4)
                                   << qsizetype(0) << Cuts{7};
    QTest::newRow("blank too early") << QStringLiteral("ab cdefghijk") << qsizetype(0) << qsizetype(8) << qsizetype(4)
                                     << qsizetype(0) << Cuts{4, 8};
    QTest::newRow("after a slash") << QStringLiteral("..-.-./..--..--") << qsizetype(0) << qsizetype(16) << qsizetype(8)
                                   << qsizetype(0) << Cuts{7};
    QTest::newRow("whole screen lines") << QStringLiteral("abcdefghijklmnop") << qsizetype(0) << qsizetype(16)
                                        << qsizetype(8) << qsizetype(3) << Cuts{6, 12};
    QTest::newRow("surrogate pair kept") << (QStringLiteral("abcdefg") + QString::fromUcs4(U"\U0001F600") + "xy")
                                         << qsizetype(0) << qsizetype(16) << qsizetype(8) << qsizetype(0) << Cuts{7};
    QTest::newRow("mark stays with its letter") << QStringLiteral("abcdefge\u0301xyz") << qsizetype(0) << qsizetype(16)
                                                << qsizetype(8) << qsizetype(0) << Cuts{7};
    QTest::newRow("prefix counts") << QStringLiteral("abcdef") << qsizetype(2) << qsizetype(8) << qsizetype(4)
                                   << qsizetype(0) << Cuts{2};
    QTest::newRow("block already full") << QStringLiteral("abc") << qsizetype(8) << qsizetype(8) << qsizetype(8)
                                        << qsizetype(0) << Cuts{0};
    QTest::newRow("two cuts") << QStringLiteral("abcdefghijklmnopq") << qsizetype(0) << qsizetype(8) << qsizetype(8)
                              << qsizetype(0) << Cuts{8, 16};
}

void LongLinesTest::chunkCuts() {
    QFETCH(QString, line);
    QFETCH(qsizetype, prefix);
    QFETCH(qsizetype, maxChunk);
    QFETCH(qsizetype, maxRunChunk);
    QFETCH(qsizetype, rowLength);
    QFETCH(QList<qsizetype>, cuts);
    QCOMPARE(ChunkCuts(line, prefix, ChunkRules{maxChunk, maxRunChunk, rowLength}), cuts);
}

void LongLinesTest::cutsKeepEveryChunkShort() {
    struct Case {
        QString line;
        qsizetype longest;   // no chunk is longer
        qsizetype shortest;  // no chunk but the last is shorter
    };
    const Case cases[] = {
        {LetterLine(100000), kMaxRunChunk, kMaxRunChunk},
        {MorseLine(100000), kMaxRunChunk, kMaxRunChunk * 3 / 4},
        {QString(QStringLiteral("slovo ")).repeated(20000), kMaxChunk, kMaxChunk * 3 / 4},
        {QString(50000, QChar(u' ')) + LetterLine(50000), kMaxChunk, kMaxRunChunk},
    };
    for (const Case& c : cases) {
        qsizetype start = 0;
        for (const qsizetype cut : ChunkCuts(c.line)) {
            QVERIFY(cut - start <= c.longest);
            QVERIFY(cut - start >= c.shortest);
            start = cut;
        }
        QVERIFY(c.line.size() - start <= c.longest);
    }
}

// With a fixed-pitch font a run with no blank is cut at whole screen lines,
// so every chunk but the last ends with a full line and no cut shows.
void LongLinesTest::cutsFallOnScreenLinesWithAFixedPitchFont() {
    LongLineTextEdit edit;
    const QFont font = sifry::PanelFontRequest();
    if (!QFontInfo(font).fixedPitch()) QSKIP("no fixed-pitch font here");
    edit.setFont(font);
    edit.resize(561, 201);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    const qsizetype row = edit.chunkRules().rowLength;
    QVERIFY(row > 20);
    edit.setLongText(MorseLine(100000));
    CheckCutsOfOneLine(edit, MorseLine(100000));
    QTextDocument& doc = *edit.document();
    doc.documentLayout()->blockBoundingRect(doc.lastBlock());
    QVERIFY(edit.verticalScrollBar()->isVisible());
    for (QTextBlock block = doc.begin(); block.isValid() && block.next().isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        QVERIFY(layout->lineCount() > 1);
        for (int i = 0; i < layout->lineCount(); ++i) QCOMPARE(layout->lineAt(i).textLength(), int(row));
    }
}

void LongLinesTest::bigSingleLineRoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("letters, 1 MiB") << LetterLine(1 << 20);
    QTest::newRow("morse, 1 MiB") << MorseLine(1 << 20);
    QTest::newRow("blanks at the cuts") << QString(QString(3000, QChar(u' ')) + LetterLine(5000)).repeated(40);
    // Runs a little shorter than a chunk: whether a cut falls after the
    // blank depends on text up to a chunk ahead of it.
    QTest::newRow("long words") << QString(LetterLine(1700) + u' ').repeated(100);
}

void LongLinesTest::bigSingleLineRoundTrip() {
    QFETCH(QString, text);
    LongLineTextEdit edit;
    edit.resize(561, 201);
    edit.show();
    edit.setLongText(text);
    QCOMPARE(edit.longText(), text);
    CheckChunkSizes(*edit.document());
    CheckCutsOfOneLine(edit, text);
    QCOMPARE(SoftBreakCount(*edit.document()), edit.document()->blockCount() - 1);
    QVERIFY(!edit.document()->isUndoAvailable());
    // Nothing stands selected, or the next key would replace it all.
    QVERIFY(!edit.textCursor().hasSelection());
    QCOMPARE(edit.textCursor().position(), 0);
}

void LongLinesTest::lineEndsStayLineEnds() {
    const QString longLine = MorseLine(5000);
    const QString written = "a\r\nb\rc\n" + longLine + QChar(kPara) + "\n\r\n" + longLine + "\r";
    const QString read =
        "a" + QString(kPara) + "b" + kPara + "c" + kPara + longLine + kPara + kPara + kPara + longLine + kPara;
    LongLineTextEdit edit;
    edit.setLongText(written);
    QCOMPARE(edit.longText(), read);
    CheckChunkSizes(*edit.document());

    // Written in pieces, a CR LF pair split between two is still one line end.
    QTextDocument pieces;
    ChunkedWriter writer{QTextCursor(&pieces), ChunkRules{}};
    for (const char* piece : {"a\r", "\nb\r", "", "\rc\n", "\r", "d"}) writer.writeText(QString::fromLatin1(piece));
    writer.finish();
    QCOMPARE(JoinedRawText(pieces), "a" + QString(kPara) + "b" + kPara + kPara + "c" + kPara + kPara + "d");
}

void LongLinesTest::shortLinesShareBlocks() {
    // Many short lines (some empty), every kind of line end, a long line among them.
    QString written;
    QString read;
    const char* const ends[] = {"\r\n", "\n", "\r"};
    for (int i = 0; i < 3000; ++i) {
        const QString line = i == 1500 ? MorseLine(5000) : i % 7 == 0 ? QString() : QStringLiteral("řádek %1").arg(i);
        written += line + ends[i % 3];
        read += line + kPara;
    }
    LongLineTextEdit edit;
    edit.show();
    edit.setLongText(written);
    QCOMPARE(edit.longText(), read);
    QVERIFY2(edit.document()->blockCount() < 100, qPrintable(QString::number(edit.document()->blockCount())));
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        QVERIFY(block.length() - 1 <= std::max(kMaxSharedBlock, kMaxChunk));
    }

    // A line end inside a block is a character like any other: Backspace
    // joins two lines, Enter splits one, undo brings each back.
    const qsizetype secondLine = read.indexOf(kPara) + 1;
    QCOMPARE(edit.document()->characterAt(int(secondLine) - 1), QChar(QChar::LineSeparator));
    PlaceCursorAtTextOffset(edit, secondLine);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QString joined = read;
    joined.remove(secondLine - 1, 1);
    QCOMPARE(edit.longText(), joined);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.longText(), read);
    edit.undo();
    QCOMPARE(edit.longText(), joined);
    edit.undo();
    QCOMPARE(edit.longText(), read);
}

void LongLinesTest::typingAndUndoInsideAChunk() {
    const QString text = LetterLine(1 << 20);
    LongLineTextEdit edit;
    edit.show();
    edit.setLongText(text);
    const qsizetype at = (1 << 19) + 11;
    PlaceCursorAtTextOffset(edit, at);
    QTest::keyClicks(&edit, QStringLiteral("xyz"));
    QString expected = text;
    expected.insert(at, QStringLiteral("xyz"));
    QCOMPARE(edit.longText(), expected);
    edit.undo();
    QCOMPARE(edit.longText(), text);
    edit.redo();
    QCOMPARE(edit.longText(), expected);
}

void LongLinesTest::enterInsideAChunkIsOneLineEnd() {
    const QString text = MorseLine(10000);
    LongLineTextEdit edit;
    edit.show();
    edit.setLongText(text);
    // Inside the third chunk, which continues the line.
    const qsizetype at = kMaxChunk * 2 + 100;
    PlaceCursorAtTextOffset(edit, at);
    QVERIFY(IsSoftBreak(edit.textCursor().block()));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, QStringLiteral("q"));
    QString expected = text;
    expected.insert(at, QString(kPara) + "q");
    QCOMPARE(edit.longText(), expected);
    edit.undo();
    edit.undo();
    QCOMPARE(edit.longText(), text);
}

void LongLinesTest::editingKeysActOnCharactersAcrossACut() {
    const QString text = LetterLine(5000);
    LongLineTextEdit edit;
    edit.show();
    edit.setLongText(text);
    const QTextBlock second = edit.document()->begin().next();
    QVERIFY(IsSoftBreak(second));
    const qsizetype cut = second.position() - 1;  // text offset of the cut

    // Backspace at the start of a chunk deletes the last character before the cut.
    QTextCursor cursor(second);
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QString expected = text;
    expected.remove(cut - 1, 1);
    QCOMPARE(edit.longText(), expected);

    // Delete at the end of a chunk deletes the first character after it.
    edit.setLongText(text);
    cursor = QTextCursor(edit.document()->begin());
    cursor.movePosition(QTextCursor::EndOfBlock);
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, Qt::Key_Delete);
    expected = text;
    expected.remove(cut, 1);
    QCOMPARE(edit.longText(), expected);

    // Shift+Right from the end of a chunk selects exactly one character.
    edit.setLongText(text);
    cursor = QTextCursor(edit.document()->begin());
    cursor.movePosition(QTextCursor::EndOfBlock);
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    const QTextCursor selection = edit.textCursor();
    QCOMPARE(JoinedRawText(*edit.document(), selection.selectionStart(), selection.selectionEnd()), text.mid(cut, 1));
    // Left from the start of a chunk lands before the last character of the previous one.
    edit.setTextCursor(QTextCursor(edit.document()->begin().next()));
    QTest::keyClick(&edit, Qt::Key_Left);
    QCOMPARE(edit.textCursor().position(), int(cut - 1));
}

void LongLinesTest::pasteOfALongLineIsChunkedAndUndoneInOneStep() {
    const QString text = MorseLine(100000);
    const QString pasted = LetterLine(1 << 20) + "\n" + MorseLine(7000) + "\n";
    LongLineTextEdit edit;
    edit.show();
    edit.setLongText(text);
    const qsizetype at = kMaxChunk + 500;  // inside the second chunk, which continues the line
    PlaceCursorAtTextOffset(edit, at);
    QApplication::clipboard()->setText(pasted);
    edit.paste();
    QString expected = text;
    QString pastedRaw = pasted;
    pastedRaw.replace(u'\n', kPara);
    expected.insert(at, pastedRaw);
    QCOMPARE(edit.longText(), expected);
    CheckChunkSizes(*edit.document());
    edit.undo();
    QCOMPARE(edit.longText(), text);
}

void LongLinesTest::copyAcrossACutHasNoLineEnd() {
    const QString text = MorseLine(3 * kMaxChunk) + "\n" + LetterLine(3000);
    LongLineTextEdit edit;
    edit.show();
    edit.setLongText(text);
    edit.selectAll();
    edit.copy();
    QCOMPARE(QApplication::clipboard()->text(), text);

    QTextCursor cursor(edit.document());
    cursor.setPosition(100);
    cursor.setPosition(kMaxChunk + 400, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.copy();
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(!copied.contains(u'\n'));
    QCOMPARE(copied, JoinedRawText(*edit.document(), cursor.selectionStart(), cursor.selectionEnd()));
    QCOMPARE(copied, edit.longText().mid(100, copied.size()));
    QVERIFY(copied.size() < cursor.selectionEnd() - cursor.selectionStart());  // a cut was inside

    // Plain text for other programs keeps a no-break space as it is.
    edit.setLongText(QStringLiteral("a\u00A0b"));
    edit.selectAll();
    edit.copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\u00A0b"));
}

// A replacement is one undo step; past the budget the older history goes,
// the last replacement stays undoable, and the content keeps its cuts.
void LongLinesTest::replacementsAreUndoneWithinTheirBudget() {
    LongLineTextEdit edit;
    edit.show();
    const QString a = QStringLiteral("first");
    const QString b = LetterLine(3000);
    const QString c = MorseLine(3000);
    edit.setLongText(a);
    auto replace = [&edit](const QString& text) {
        edit.replaceLongText([&text](ChunkedWriter& writer) { writer.writeText(text); });
    };
    replace(b);
    replace(c);
    QCOMPARE(edit.longText(), c);
    edit.undo();
    QCOMPARE(edit.longText(), b);
    edit.undo();
    QCOMPARE(edit.longText(), a);
    edit.redo();
    edit.redo();
    QCOMPARE(edit.longText(), c);

    edit.setUndoBudget(3000);
    edit.setLongText(a);
    replace(b);
    const int blocks = edit.document()->blockCount();
    replace(c);  // b is over the budget: the history before it goes
    edit.undo();
    QCOMPARE(edit.longText(), b);
    QCOMPARE(edit.document()->blockCount(), blocks);
    QCOMPARE(SoftBreakCount(*edit.document()), blocks - 1);
    QVERIFY(!edit.document()->isUndoAvailable());
    edit.redo();
    QCOMPARE(edit.longText(), c);
}

QTEST_MAIN(LongLinesTest)
#include "long_lines_test.moc"
