// QTextDocument <-> RichDocument: text, line ends, surrogates, formats, undo
// and a large document.
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include "app/documents/rich_mapping.h"
#include "document_test_support.h"

using namespace sifry;
using namespace sifry::test;

// Checks the conversion between RichDocument, which holds code points and formatting runs, and
// QTextDocument, which holds UTF-16 text in blocks. Most tests fill one side, convert with
// RichToDocument or DocumentToRich, and compare text and runs on the other. DescribeRuns turns the
// runs into a short string such as "7+9 B" (start, length, format), so a mismatch is readable. The
// metatype declaration lets the data-driven test carry std::u32string in a column.
Q_DECLARE_METATYPE(std::u32string)

class RichMappingTest : public QObject {
    Q_OBJECT

private slots:
    void textRoundTrip_data();
    void textRoundTrip();
    void softLineBreakAndEmbeddedObject();
    void formatsOfFragments();
    void formattedRoundTrip();
    void replacingIsOneUndoStep();
    void baseFormatFillsGapsAndRunsOverrideIt();
    void malformedRunsAreClipped();
    void panelDefaults();
    void withoutPanelDefaults();
    void largeTextConvertsExactly();
};

void RichMappingTest::textRoundTrip_data() {
    QTest::addColumn<std::u32string>("text");
    QTest::newRow("empty") << std::u32string();
    QTest::newRow("czech") << U32(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy"));
    QTest::newRow("line ends") << std::u32string(U"a\nb\n\nc");
    QTest::newRow("trailing line end") << std::u32string(U"abc\n");
    QTest::newRow("only line ends") << std::u32string(U"\n\n");
    QTest::newRow("tab and nbsp") << std::u32string(U"a\tb\u00A0c");
    QTest::newRow("outside the BMP") << std::u32string(U"x\U0001F600y\U00010000z\U0010FFFF");
    QTest::newRow("undefined cp1250 bytes") << std::u32string(U"\u0081\u0083\u0088\u0090\u0098");
}

// Each row goes through the document and back without any runs. The intermediate document is
// checked too, so that two conversions wrong in opposite ways cannot cancel out.
void RichMappingTest::textRoundTrip() {
    QFETCH(std::u32string, text);
    RichDocument rich;
    rich.text = text;

    QTextDocument document;
    RichToDocument(rich, document);
    // The raw text keeps what toPlainText() would normalise (no-break spaces).
    QCOMPARE(document.toRawText(), FromU32(text).replace(QLatin1Char('\n'), QChar(QChar::ParagraphSeparator)));

    const RichDocument back = DocumentToRich(document);
    // The QString comparison prints both texts when it fails; the next check compares the code
    // points themselves.
    QCOMPARE(FromU32(back.text), FromU32(text));
    QVERIFY(back.text == text);
    // Plain text must come back with no runs at all, not with runs that spell out the default
    // format.
    QCOMPARE(DescribeRuns(back), QString());
}

// A line separator inside a block reads as a line end just like a block boundary, and the
// placeholder of an embedded object is dropped, so seven characters in the document give six in
// the result.
void RichMappingTest::softLineBreakAndEmbeddedObject() {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("ab") + QChar(QChar::LineSeparator) + QStringLiteral("c"));
    cursor.insertText(QString(QChar::ObjectReplacementCharacter));
    cursor.insertText(QStringLiteral("d"));
    QCOMPARE(FromU32(DocumentToRich(document).text), QStringLiteral("ab\ncd"));
}

void RichMappingTest::formatsOfFragments() {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Příliš "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("žluťoučký"), bold);
    QTextCharFormat italicUnderline;
    italicUnderline.setFontItalic(true);
    italicUnderline.setFontUnderline(true);
    // insertText with a format uses exactly that format, so the bold of the previous word does not
    // carry over and this run is only italic and underlined.
    cursor.insertText(QStringLiteral(" kůň"), italicUnderline);
    cursor.insertBlock();
    QTextCharFormat coloured;
    coloured.setForeground(QColor(0x12, 0x34, 0x56));
    // Sizes are kept in half points: 14.5 pt becomes the 29hp expected below.
    coloured.setFontPointSize(14.5);
    coloured.setFontFamilies({QStringLiteral("DejaVu Serif")});
    cursor.insertText(QStringLiteral("úpěl"), coloured);
    cursor.insertText(QStringLiteral(" ďábelské"), bold);
    cursor.insertText(QStringLiteral(" ódy"), bold);  // a second fragment of the same format

    const RichDocument rich = DocumentToRich(document);
    QCOMPARE(FromU32(rich.text), QStringLiteral("Příliš žluťoučký kůň\núpěl ďábelské ódy"));
    // Offsets count characters, the line end included: 7 + 9 = 16, 16 + 4 = 20, the line end sits
    // at 20, and the next line starts at 21. The last two insertions share a format and must come
    // back as one run of 9 + 4 = 13 characters. The unformatted first word gets no run.
    QCOMPARE(DescribeRuns(rich), QStringLiteral("7+9 B; 16+4 I U; 21+4 'DejaVu Serif' 29hp #123456; 25+13 B"));
}

void RichMappingTest::formattedRoundTrip() {
    RichDocument rich;
    rich.text = U32(QStringLiteral("Příliš žluťoučký kůň\núpěl ďábelské ódy \U0001F600!"));
    CharFormat serif;
    serif.fontFamily = "DejaVu Serif";
    serif.halfPoints = 24;
    serif.color = 0xFF0000;
    // The runs are in order, do not overlap, and no two neighbours share a format, so none can be
    // merged or clipped and the same list must come back. The emoji at 39 fills UTF-16 positions
    // 39 and 40, so offsets copied without conversion would go wrong from there on.
    rich.runs = {
        {0, 6, Format(true, false, false)}, {7, 9, Format(false, true, true)},   {21, 4, serif},
        {26, 9, Format(true, true, true)},  {39, 1, Format(false, false, true)},  // the emoji: one character, two
                                                                                  // UTF-16 units
    };

    QTextDocument document;
    RichToDocument(rich, document);
    const RichDocument back = DocumentToRich(document);
    QCOMPARE(FromU32(back.text), FromU32(rich.text));
    QCOMPARE(DescribeRuns(back), DescribeRuns(rich));
}

// Replacing the content has to stay undoable. QTextDocument's own setPlainText would clear the
// history, and a replacement made of several separate edits would need several undos.
void RichMappingTest::replacingIsOneUndoStep() {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("staré"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("řádky"));

    RichDocument rich;
    rich.text = U32(QStringLiteral("nové\nřádky\nnavíc"));
    rich.runs = {{0, 4, Format(true, false, false)}};
    RichToDocument(rich, document);
    QCOMPARE(document.toPlainText(), QStringLiteral("nové\nřádky\nnavíc"));

    // A single undo must bring back the whole old text; stopping at an empty or half-replaced
    // document would fail here.
    document.undo();
    QCOMPARE(document.toPlainText(), QStringLiteral("staré\nřádky"));
    document.redo();
    QCOMPARE(document.toPlainText(), QStringLiteral("nové\nřádky\nnavíc"));
}

void RichMappingTest::baseFormatFillsGapsAndRunsOverrideIt() {
    QTextCharFormat base;
    base.setFontItalic(true);
    base.setFontWeight(QFont::Bold);

    RichDocument rich;
    rich.text = U32(QStringLiteral("abcdef"));
    rich.runs = {{2, 2, Format(false, false, true)}};
    QTextDocument document;
    // Characters 0-1 and 4-5 lie outside the run and take the base's bold italic. Characters 2-3
    // take bold and italic from the run even though both are false there, so only the underline
    // remains.
    RichToDocument(rich, document, base);

    // Fields set in the base apply where the run leaves them unset.
    QCOMPARE(DescribeRuns(DocumentToRich(document)), QStringLiteral("0+2 B I; 2+2 U; 4+2 B I"));
}

void RichMappingTest::malformedRunsAreClipped() {
    RichDocument rich;
    rich.text = U32(QStringLiteral("abcdef"));
    rich.runs = {
        {1, 3, Format(true, false, false)},
        {2, 2, Format(false, true, false)},                             // overlaps the previous run
        {5, 100, Format(false, false, true)},                           // runs past the end
        {50, 2, Format(true, true, true)},                              // starts past the end
        {0, static_cast<std::size_t>(-1), Format(true, false, false)},  // length would overflow
    };
    QTextDocument document;
    RichToDocument(rich, document);
    const RichDocument back = DocumentToRich(document);
    QCOMPARE(FromU32(back.text), QStringLiteral("abcdef"));
    // The first run keeps 1-3, and the second adds nothing because those characters are already
    // taken. The third is cut from 100 characters to the single one left at 5, and the fourth
    // vanishes. The last run also leaves no trace: characters 0 and 4 stay plain although it spans
    // them.
    QCOMPARE(DescribeRuns(back), QStringLiteral("1+3 B; 5+1 U"));
}

void RichMappingTest::panelDefaults() {
    const CharFormat pixels = PanelDefaults(PanelFont());
    QCOMPARE(QString::fromStdString(pixels.fontFamily), QStringLiteral("Courier New"));
    // 9.75 pt is 19.5 half points, which rounds up to 20.
    QCOMPARE(pixels.halfPoints, 20);  // 13 px = 9.75 pt

    QFont points(QStringLiteral("DejaVu Sans"));
    points.setPointSizeF(10.5);
    QCOMPARE(PanelDefaults(points).halfPoints, 21);
    QVERIFY(!PanelDefaults(points).bold && !PanelDefaults(points).color);
}

void RichMappingTest::withoutPanelDefaults() {
    CharFormat panel;
    panel.fontFamily = "Courier New";
    panel.halfPoints = 20;
    CharFormat plainPanel = panel;
    CharFormat boldPanel = panel;
    boldPanel.bold = true;
    CharFormat otherSize = panel;
    otherSize.halfPoints = 28;

    RichDocument rich;
    rich.text = U32(QStringLiteral("abcdefgh"));
    // The first run equals the panel's format and disappears. The two bold runs lose the panel's
    // family and size, and read as one run of 2 + 2 = 4 characters. The last keeps only its size,
    // since its family matches the panel's.
    rich.runs = {{0, 2, plainPanel}, {2, 2, boldPanel}, {4, 2, boldPanel}, {6, 2, otherSize}};
    const RichDocument cleaned = WithoutPanelDefaults(rich, panel);
    QCOMPARE(DescribeRuns(cleaned), QStringLiteral("2+4 B; 6+2 28hp"));
}

void RichMappingTest::largeTextConvertsExactly() {
    // About 1 MiB of characters: Czech lines of varying length, one very long
    // line, characters outside the BMP, and a formatting run every so often.
    const std::u32string sentence = U32(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy \U0001F600 "));
    RichDocument rich;
    std::size_t line = 0;
    while (rich.text.size() < 900'000) {
        // substr stops at the end of the 41-character sentence, so lines are 10 to 41 characters
        // long, and the longer ones reach the emoji.
        rich.text += sentence.substr(0, 10 + line % 37);
        // Every 50th line has its last five characters formatted, alternating bold italic and
        // bold. A line has at least 10 characters, so the subtraction cannot wrap, and runs on
        // different lines never touch, so none may be merged.
        if (line % 50 == 0) rich.runs.push_back({rich.text.size() - 5, 5, Format(true, line % 100 == 0, false)});
        rich.text += U'\n';
        ++line;
    }
    // 4000 sentences of 41 characters add 164,000 to the 900,000 above, which passes the 1,048,576
    // checked next.
    for (int i = 0; i < 4000; ++i) rich.text += sentence;  // one long line
    QVERIFY(rich.text.size() >= 1024 * 1024);

    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    RichToDocument(rich, document);
    const qint64 toDocument = timer.restart();
    const RichDocument back = DocumentToRich(document);
    const qint64 toRich = timer.elapsed();
    // The times are only reported; no limit is checked, so a slow machine cannot fail the test.
    qInfo("%zu characters, %zu runs: RichToDocument %lld ms, DocumentToRich %lld ms", rich.text.size(),
          rich.runs.size(), toDocument, toRich);

    QCOMPARE(back.text.size(), rich.text.size());
    // QVERIFY rather than QCOMPARE, since the text is far too long to be useful in a failure
    // message.
    QVERIFY(back.text == rich.text);
    QCOMPARE(back.runs.size(), rich.runs.size());
    QCOMPARE(DescribeRuns(back), DescribeRuns(rich));
}

QTEST_MAIN(RichMappingTest)
#include "rich_mapping_test.moc"
