// A command, a panel tool, the arrow button or a clear button replaces a
// panel's text in one undo step: that panel's "Zpět" brings the text before
// back; typing keeps its own undo.
#include <QTest>

#include "app/main_window.h"
#include "app/text_panel.h"
#include "support/window_fixture.h"

class UndoTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void cipherThenUndoOnTheOutputPanel();
    void clearButtonThenUndoRestoresTheTypedText();
    void arrowButtonThenUndoInBothPanels();
    void panelToolThenUndo();
    void bigCommandThenUndo();
};

void UndoTest::cipherThenUndoOnTheOutputPanel() {
    openWindow();
    QTest::keyClicks(mainWindow->inputPanel(), "sos");
    QTest::keyClicks(mainWindow->outputPanel(), "moje");
    ClickToolButton("toolbar-morse");  // Latin -> Morse
    const QString morse = OutputText();
    QVERIFY(morse.startsWith("...") && morse != "moje");
    TriggerMenuItem("cipher-reverse");  // the text backwards
    const QString reversed = OutputText();
    QVERIFY(reversed != morse);

    TriggerMenuItem("undo-output");  // "Zpět výstup": one command back
    QCOMPARE(OutputText(), morse);
    TriggerMenuItem("undo-output");
    QCOMPARE(OutputText(), QString("moje"));
    TriggerMenuItem("undo-output");  // then the typing
    QCOMPARE(OutputText(), QString());
    QCOMPARE(InputText(), QString("sos"));  // the input panel is left alone
    mainWindow->outputPanel()->redo();
    mainWindow->outputPanel()->redo();
    QCOMPARE(OutputText(), morse);
}

void UndoTest::clearButtonThenUndoRestoresTheTypedText() {
    openWindow();
    QTest::keyClicks(mainWindow->inputPanel(), "dlouhy text");
    QTest::keyClick(mainWindow->inputPanel(), Qt::Key_Return);
    QTest::keyClicks(mainWindow->inputPanel(), "druhy radek");
    const QString typed = InputText();
    ClickToolButton("tool-input-clear");
    QCOMPARE(InputText(), QString());
    TriggerMenuItem("undo-input");  // "Zpět vstup"
    QCOMPARE(InputText(), typed);

    QTest::keyClicks(mainWindow->outputPanel(), "vystup");
    ClickToolButton("tool-output-clear");
    QCOMPARE(OutputText(), QString());
    TriggerMenuItem("undo-output");
    QCOMPARE(OutputText(), QString("vystup"));
}

void UndoTest::arrowButtonThenUndoInBothPanels() {
    openWindow();
    QTest::keyClicks(mainWindow->inputPanel(), "abc");
    ClickToolButton("toolbar-morse");
    const QString morse = OutputText();
    ClickToolButton("tool-output-move-to-input");  // "Přesune text do vstupního okna"
    QCOMPARE(InputText(), morse);
    QCOMPARE(OutputText(), QString());
    TriggerMenuItem("undo-input");
    QCOMPARE(InputText(), QString("abc"));
    TriggerMenuItem("undo-output");
    QCOMPARE(OutputText(), morse);
}

void UndoTest::panelToolThenUndo() {
    openWindow();
    QTest::keyClicks(mainWindow->inputPanel(), "mala pismena");
    ClickToolButton("tool-input-upper");  // input upper case
    QCOMPARE(InputText(), QString("MALA PISMENA"));
    TriggerMenuItem("undo-input");
    QCOMPARE(InputText(), QString("mala pismena"));
}

// A megabyte on one line: the command's result and the undo both give the
// text back byte for byte.
void UndoTest::bigCommandThenUndo() {
    openWindow();
    sifry::Text line;
    while (line.size() < (1u << 20)) line += "zprava bez konce ";
    mainWindow->inputPanel()->SetText(line);
    mainWindow->outputPanel()->SetText(line);
    TriggerMenuItem("cipher-reverse");
    QVERIFY(mainWindow->outputPanel()->Text() == sifry::Text(line.rbegin(), line.rend()));
    TriggerMenuItem("undo-output");
    QVERIFY(mainWindow->outputPanel()->Text() == line);
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
