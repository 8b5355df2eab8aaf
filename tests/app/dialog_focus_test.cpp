// Where the parameter dialog keeps the focus between showings, and so which
// count reaches a command when the user confirms without entering the field.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/RichEdit.h"
#include "app/SpinEdit.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "support/window_fixture.h"

class DialogFocusTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countLeftByPaddingReachesTheShift();
    void firstShowingStartsInTheField();
    void focusStaysWhereTheUserLeftIt_data();
    void focusStaysWhereTheUserLeftIt();
    void enteringTheFieldThenOkPullsIntoRange();
};

void DialogFocusTest::init() {
    WindowTestCase::init();
    openWindow();
}

void DialogFocusTest::cleanup() { WindowTestCase::cleanup(); }

// As it was found: 60 entered for "Proložit náhod. znakem...", then
// "Posun znaků..." confirmed at once shifts by 60 mod 26 = 8.
void DialogFocusTest::countLeftByPaddingReachesTheShift() {
    SetInput("ABC");
    answerer().expect(PressOk("60"));
    TriggerMenuItem("Proloitnhodznakem1");
    QCOMPARE(OutputText().size(), 3 * 61);

    DialogSeen seen;
    answerer().expect(PressOk({}, {}, &seen));
    TriggerMenuItem("Posunznak1");
    QCOMPARE(seen.maxValue, 25);
    QCOMPARE(seen.count, QStringLiteral("60"));
    QCOMPARE(OutputText(), QStringLiteral("IJK"));
    QCOMPARE(Form2->SpinEdit1->text(), QStringLiteral("60"));
}

void DialogFocusTest::firstShowingStartsInTheField() {
    SetInput("a");
    QWidget* focused = nullptr;
    QString selected;
    answerer().expect([&](QWidget* modal) {
        auto* dialog = qobject_cast<TForm2*>(modal);
        QTRY_VERIFY(QApplication::focusWidget() == dialog->SpinEdit1);
        focused = QApplication::focusWidget();
        selected = dialog->SpinEdit1->selectedText();
        QTest::mouseClick(dialog->Button2, Qt::LeftButton);
    });
    TriggerMenuItem("Posunznak1");
    QCOMPARE(focused, static_cast<QWidget*>(Form2->SpinEdit1));
    QCOMPARE(selected, Form2->SpinEdit1->text());
}

void DialogFocusTest::focusStaysWhereTheUserLeftIt_data() {
    QTest::addColumn<QString>("leftOn");
    QTest::newRow("OK") << "Button1";
    QTest::newRow("Zrušit") << "Button2";
    QTest::newRow("check box") << "CheckBox2";
    QTest::newRow("count field") << "SpinEdit1";
}

void DialogFocusTest::focusStaysWhereTheUserLeftIt() {
    QFETCH(QString, leftOn);
    SetInput("a");
    // First showing: put the focus on the control, then close the dialog
    // through its frame, which moves no focus.
    answerer().expect([leftOn](QWidget* modal) {
        QTRY_VERIFY(modal->isActiveWindow());
        auto* target = modal->findChild<QWidget*>(leftOn);
        target->setFocus(Qt::TabFocusReason);
        modal->windowHandle()->close();
    });
    TriggerMenuItem("Posunznak1");

    QString focusedOnReturn;
    answerer().expect([&focusedOnReturn](QWidget* modal) {
        QTRY_VERIFY(modal->isActiveWindow());
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == modal);
        focusedOnReturn = QApplication::focusWidget()->objectName();
        QTest::mouseClick(qobject_cast<TForm2*>(modal)->Button2, Qt::LeftButton);
    });
    TriggerMenuItem("Posunznak1");
    QCOMPARE(focusedOnReturn, leftOn);
}

void DialogFocusTest::enteringTheFieldThenOkPullsIntoRange() {
    SetInput("ABC");
    answerer().expect(PressOk("60"));
    TriggerMenuItem("Proloitnhodznakem1");

    // The user clicks into the field, changes nothing and presses "OK".
    answerer().expect([](QWidget* modal) {
        auto* dialog = qobject_cast<TForm2*>(modal);
        QTest::mouseClick(dialog->SpinEdit1, Qt::LeftButton);
        QTRY_VERIFY(dialog->SpinEdit1->hasFocus());
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    });
    TriggerMenuItem("Posunznak1");
    QCOMPARE(OutputText(), QStringLiteral("ZAB"));
    QCOMPARE(Form2->SpinEdit1->text(), QStringLiteral("25"));
}

QTEST_MAIN(DialogFocusTest)
#include "dialog_focus_test.moc"
