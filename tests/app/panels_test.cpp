// The text panels: bytes in and out, line ends, the NUL rule, pasted
// Unicode, the panel font, and the eleven panel tools.
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "app/text_panel.h"
#include "support/window_fixture.h"

// Exercises the panel as a store of code page 1250 bytes laid over a Unicode text widget: bytes
// written through its methods are read back with Text(), which gives every line end as CR LF,
// while toPlainText() shows the widget's own characters with plain LF. Most tests use a panel
// standing alone. The tool tests open the window, find buttons by object name, click them and look
// at the panels. The data functions supply rows whose column names must match the QFETCH names in
// the test of the same name.
class PanelsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void everyByteRoundTrips();
    void lineEnds_data();
    void lineEnds();
    void textEndsAtNul();
    void operations();
    void linesWrittenOneAfterAnother();
    void pastedUnicodeReadsAsCodePage();
    void panelFontIsMonospacedAt13Pixels();
    void colorValues();

    void tools_data();
    void tools();
    void moveOutputToInput();
    void toolHints();
};

void PanelsTest::everyByteRoundTrips() {
    TextPanel panel;
    sifry::Text all;
    // Zero is left out because NUL ends the text, and CR and LF because each alone comes back as
    // CR LF. The other 253 values must return unchanged.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') all += static_cast<char>(b);
    panel.SetText(all);
    QCOMPARE(panel.Text(), all);
    // The five bytes code page 1250 leaves undefined show as their C1 controls.
    QVERIFY(panel.toPlainText().contains(QChar(0x81)));
    QVERIFY(panel.toPlainText().contains(QChar(0x98)));
}

void PanelsTest::lineEnds_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("read");
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
    QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
    QTest::newRow("lone LF") << QByteArray("a\nb") << QByteArray("a\r\nb");
    // Only CR followed by LF forms a pair. In the order LF CR each byte is a line end of its own,
    // so two breaks are read back.
    QTest::newRow("LF CR is two") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("trailing") << QByteArray("a\r\n") << QByteArray("a\r\n");
    QTest::newRow("only line ends") << QByteArray("\r\n\r\n") << QByteArray("\r\n\r\n");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void PanelsTest::lineEnds() {
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, read);
    TextPanel panel;
    panel.SetText(written.toStdString());
    QCOMPARE(QByteArray::fromStdString(panel.Text()), read);
}

void PanelsTest::textEndsAtNul() {
    TextPanel panel;
    // The length is passed explicitly, because a std::string built from the bare literal would
    // itself stop at the NUL and the panel would never meet it.
    panel.SetText(std::string("ab\0cd", 5));
    QCOMPARE(panel.Text(), sifry::Text("ab"));
    // The NUL cuts off only the piece being appended: "ab" stays and gains "x".
    panel.Append(std::string("x\0y", 3));
    QCOMPARE(panel.Text(), sifry::Text("abx"));
}

void PanelsTest::operations() {
    TextPanel panel;
    panel.Append("ab");
    panel.Append("c");
    QCOMPARE(panel.Text(), sifry::Text("abc"));
    // The unfinished line "abc" is closed first, so the new text gets a line of its own, and a
    // break follows it.
    panel.LinesAdd("line");
    QCOMPARE(panel.Text(), sifry::Text("abc\r\nline\r\n"));
    panel.SetLine(1, "LINE");
    QCOMPARE(panel.Text(), sifry::Text("abc\r\nLINE\r\n"));
    panel.SetLine(7, "nowhere");  // a line that does not exist: nothing happens
    QCOMPARE(panel.Text(), sifry::Text("abc\r\nLINE\r\n"));
    panel.Clear();
    QCOMPARE(panel.Text(), sifry::Text());
    QVERIFY(panel.document()->isEmpty());
}

void PanelsTest::linesWrittenOneAfterAnother() {
    // Into a cleared panel, line 0, 1, 2 ... can be written in turn when each
    // written text ends in a line break.
    TextPanel panel;
    panel.SetLine(0, "one\r\n");
    panel.SetLine(1, "two\n\r");
    panel.SetLine(2, "three");
    // LF CR ends the second line twice; the third write fills the line between.
    QCOMPARE(panel.Text(), sifry::Text("one\r\ntwo\r\nthree\r\n"));
    QCOMPARE(panel.toPlainText(), QStringLiteral("one\ntwo\nthree\n"));
}

void PanelsTest::pastedUnicodeReadsAsCodePage() {
    TextPanel panel;
    QApplication::clipboard()->setText(QString::fromUtf8("ř€ „ok“\n😀中x"));
    panel.paste();
    // The widget keeps the pasted characters as they are; the loss happens only when Text()
    // converts them. The emoji is two UTF-16 units in the QString, yet it must yield a single '?'.
    QCOMPARE(panel.toPlainText(), QString::fromUtf8("ř€ „ok“\n😀中x"));
    // The emoji and the Chinese character have no byte: one '?' each.
    QCOMPARE(panel.Text(), Cp(QString::fromUtf8("ř€ „ok“\r\n")) + "??x");
}

void PanelsTest::panelFontIsMonospacedAt13Pixels() {
    TextPanel panel;
    // QFontInfo describes the font really found on the system, while QFont holds only the request,
    // so the result depends on the installed fonts.
    const QFontInfo info(panel.font());
    QVERIFY(info.fixedPitch());
    QCOMPARE(info.pixelSize(), 13);
    QVERIFY(panel.font().styleStrategy() & QFont::PreferNoShaping);
    qInfo("panel font resolves to %s", qPrintable(info.family()));
}

void PanelsTest::colorValues() {
    TextPanel panel;
    // Taken before any change, to compare with at the end, when setting 0x80000005 has to bring
    // this colour back.
    const QColor systemBase = panel.palette().color(QPalette::Base);
    QCOMPARE(panel.ColorValue(), 0x80000005u);
    QCOMPARE(TextPanel::ColorValueOf(QColor(255, 0, 0)), 0x000000FFu);
    // Red sits in the lowest byte and blue in the third: 0x12, 0x34, 0x56 become 0x00563412, the
    // reverse of the usual RGB order.
    QCOMPARE(TextPanel::ColorValueOf(QColor(0x12, 0x34, 0x56)), 0x00563412u);
    panel.SetColorValue(0x00563412u);
    QCOMPARE(panel.palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
    panel.SetColorValue(0x80000005u);
    QCOMPARE(panel.palette().color(QPalette::Base), systemBase);
}

void PanelsTest::tools_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("onInput");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    struct Row {
        const char* input;
        const char* output;
        const char* before;
        const char* after;
    };
    // The case tools leave accented letters alone, so "čaj" becomes "čAJ". Folding removes the
    // accents and also turns everything into capitals. Stripping blanks takes out line breaks
    // along with spaces.
    const Row rows[] = {
        {"tool-input-upper", "tool-output-upper", "čaj Abc", "čAJ ABC"},
        {"tool-input-lower", "tool-output-lower", "čaj Abc", "čaj abc"},
        {"tool-input-fold", "tool-output-fold", "Příliš žluťoučký kůň", "PRILIS ZLUTOUCKY KUN"},
        {"tool-input-strip-blanks", "tool-output-strip-blanks", "a b\r\nc", "abc"},
        {"tool-input-clear", "tool-output-clear", "vše\r\npryč", ""},
    };
    // Each entry gives two test rows, one per panel, so five entries cover ten buttons; the
    // eleventh, which moves the output, has a test of its own.
    for (const Row& row : rows) {
        QTest::newRow(row.input) << row.input << true << QString::fromUtf8(row.before) << QString::fromUtf8(row.after);
        QTest::newRow(row.output) << row.output << false << QString::fromUtf8(row.before)
                                  << QString::fromUtf8(row.after);
    }
}

void PanelsTest::tools() {
    QFETCH(QString, button);
    QFETCH(bool, onInput);
    QFETCH(QString, before);
    QFETCH(QString, after);

    openWindow(true);
    TextPanel* target = onInput ? mainWindow->inputPanel() : mainWindow->outputPanel();
    TextPanel* other = onInput ? mainWindow->outputPanel() : mainWindow->inputPanel();
    target->SetText(Cp(before));
    // Both panels start with the same text, so a button acting on the wrong panel, or on both,
    // shows up in the last comparison.
    other->SetText(Cp(before));
    QTest::mouseClick(mainWindow->findChild<QToolButton*>(button), Qt::LeftButton);
    QCOMPARE(Uni(target->Text()), after);
    QCOMPARE(Uni(other->Text()), QString(before));
}

void PanelsTest::moveOutputToInput() {
    openWindow(true);
    SetInput("vstup");
    mainWindow->outputPanel()->SetText(Cp("výstup\r\nřádek"));
    QTest::mouseClick(PanelToolButton("tool-output-move-to-input"), Qt::LeftButton);
    QCOMPARE(InputText(), QStringLiteral("výstup\r\nřádek"));
    // The text is moved, not copied. The emptied output is also the starting point for the second
    // click.
    QCOMPARE(OutputText(), QString());

    // With an empty output the input ends up empty as well.
    QTest::mouseClick(PanelToolButton("tool-output-move-to-input"), Qt::LeftButton);
    QCOMPARE(InputText(), QString());
}

void PanelsTest::toolHints() {
    openWindow(true);
    const std::pair<const char*, const char*> hints[] = {
        {"tool-output-move-to-input", "Přesune text do vstupního okna"},
        {"tool-output-upper", "Všechna písmena malá"},
        {"tool-output-lower", "Všechna písmena velká"},
        {"tool-input-upper", "Všechna písmena malá"},
        {"tool-input-lower", "Všechna písmena velká"},
        {"tool-input-clear", "Smaže obsah horního panelu"},
        {"tool-output-clear", "Smaže obsak spodního panelu"},
        {"tool-input-strip-blanks", "Odstraní mezery a prázdné znaky"},
        {"tool-output-strip-blanks", "Odstraní mezery a prázdné znaky"},
        {"tool-input-fold", "Odstraní z textu české znaky"},
        {"tool-output-fold", "Odstraní z textu české znaky"},
    };
    for (const auto& [name, hint] : hints) {
        auto* button = mainWindow->findChild<QToolButton*>(name);
        // findChild() returns null when no button has this name, so this check must come before
        // the tooltip is read; it reports which name failed.
        QVERIFY2(button, name);
        QCOMPARE(button->toolTip(), QString::fromUtf8(hint));
    }
}

// Supplies main() with a QApplication, which the widgets and the clipboard need.
QTEST_MAIN(PanelsTest)
#include "panels_test.moc"
