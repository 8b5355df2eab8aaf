// A command, a panel tool, the arrow button or a clear button replaces a
// panel's text in one undo step: that panel's "Zpět" brings the text before
// back; typing keeps its own undo.
#include <QTest>

#include "app/RichEdit.h"
#include "app/Unit1.h"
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
    QTest::keyClicks(Form1->RichEdit1, "sos");
    QTest::keyClicks(Form1->RichEdit2, "moje");
    ClickToolButton("ToolButton1");  // Latin -> Morse
    const QString morse = OutputText();
    QVERIFY(morse.startsWith("...") && morse != "moje");
    TriggerMenuItem("extpozptku1");  // the text backwards
    const QString reversed = OutputText();
    QVERIFY(reversed != morse);

    TriggerMenuItem("Znovuvstup1");  // "Zpět výstup": one command back
    QCOMPARE(OutputText(), morse);
    TriggerMenuItem("Znovuvstup1");
    QCOMPARE(OutputText(), QString("moje"));
    TriggerMenuItem("Znovuvstup1");  // then the typing
    QCOMPARE(OutputText(), QString());
    QCOMPARE(InputText(), QString("sos"));  // the input panel is left alone
    Form1->RichEdit2->redo();
    Form1->RichEdit2->redo();
    QCOMPARE(OutputText(), morse);
}

void UndoTest::clearButtonThenUndoRestoresTheTypedText() {
    openWindow();
    QTest::keyClicks(Form1->RichEdit1, "dlouhy text");
    QTest::keyClick(Form1->RichEdit1, Qt::Key_Return);
    QTest::keyClicks(Form1->RichEdit1, "druhy radek");
    const QString typed = InputText();
    ClickToolButton("SpeedButton6");
    QCOMPARE(InputText(), QString());
    TriggerMenuItem("Zpt1");  // "Zpět vstup"
    QCOMPARE(InputText(), typed);

    QTest::keyClicks(Form1->RichEdit2, "vystup");
    ClickToolButton("SpeedButton7");
    QCOMPARE(OutputText(), QString());
    TriggerMenuItem("Znovuvstup1");
    QCOMPARE(OutputText(), QString("vystup"));
}

void UndoTest::arrowButtonThenUndoInBothPanels() {
    openWindow();
    QTest::keyClicks(Form1->RichEdit1, "abc");
    ClickToolButton("ToolButton1");
    const QString morse = OutputText();
    ClickToolButton("SpeedButton1");  // "Přesune text do vstupního okna"
    QCOMPARE(InputText(), morse);
    QCOMPARE(OutputText(), QString());
    TriggerMenuItem("Zpt1");
    QCOMPARE(InputText(), QString("abc"));
    TriggerMenuItem("Znovuvstup1");
    QCOMPARE(OutputText(), morse);
}

void UndoTest::panelToolThenUndo() {
    openWindow();
    QTest::keyClicks(Form1->RichEdit1, "mala pismena");
    ClickToolButton("SpeedButton4");  // input upper case
    QCOMPARE(InputText(), QString("MALA PISMENA"));
    TriggerMenuItem("Zpt1");
    QCOMPARE(InputText(), QString("mala pismena"));
}

// A megabyte on one line: the command's result and the undo both give the
// text back byte for byte.
void UndoTest::bigCommandThenUndo() {
    openWindow();
    sifry::Text line;
    while (line.size() < (1u << 20)) line += "zprava bez konce ";
    Form1->RichEdit1->SetText(line);
    Form1->RichEdit2->SetText(line);
    TriggerMenuItem("extpozptku1");
    QVERIFY(Form1->RichEdit2->Text() == sifry::Text(line.rbegin(), line.rend()));
    TriggerMenuItem("Znovuvstup1");
    QVERIFY(Form1->RichEdit2->Text() == line);
}

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
