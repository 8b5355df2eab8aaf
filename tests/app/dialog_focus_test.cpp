// Where the parameter dialog keeps the focus between showings, and so which
// count reaches a command when the user confirms without entering the field.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/count_field.h"
#include "app/main_window.h"
#include "app/parameter_dialog.h"
#include "app/text_panel.h"
#include "support/window_fixture.h"

// Drives the main window's menu items through the one parameter dialog they share, with each
// showing of the dialog scripted in advance. An answer has to be queued with answerer().expect()
// before TriggerMenuItem() opens the dialog, and the results are checked afterwards through
// OutputText() and parameterDialog. The field's text and the focused control carry over from one
// showing to the next, so the count a command receives depends on whether the focus leaves the
// field during that showing.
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
    // Qt Test runs this before every test function and every data row; the base set-up comes
    // first, then the window.
    WindowTestCase::init();
    openWindow();
}

void DialogFocusTest::cleanup() { WindowTestCase::cleanup(); }

// As it was found: 60 entered for "Proložit náhod. znakem...", then
// "Posun znaků..." confirmed at once shifts by 60 mod 26 = 8.
void DialogFocusTest::countLeftByPaddingReachesTheShift() {
    SetInput("ABC");
    answerer().expect(PressOk("60"));
    TriggerMenuItem("cipher-pad");
    // Padding keeps each of the three letters and adds 60 characters for it: 3 * (1 + 60) = 183.
    QCOMPARE(OutputText().size(), 3 * 61);

    DialogSeen seen;
    // The empty arguments leave the field alone, so seen.count is the text the dialog opened with:
    // still 60, although the maximum is now 25.
    answerer().expect(PressOk({}, {}, &seen));
    TriggerMenuItem("cipher-shift");
    QCOMPARE(seen.maxValue, 25);
    QCOMPARE(seen.count, QStringLiteral("60"));
    QCOMPARE(OutputText(), QStringLiteral("IJK"));
    QCOMPARE(parameterDialog->countField->text(), QStringLiteral("60"));
}

void DialogFocusTest::firstShowingStartsInTheField() {
    SetInput("a");
    QWidget* focused = nullptr;
    QString selected;
    answerer().expect([&](QWidget* modal) {
        auto* dialog = qobject_cast<ParameterDialog*>(modal);
        QTRY_VERIFY(QApplication::focusWidget() == dialog->countField);
        // Both values are taken before the click on the cancel button, because that click can move
        // the focus and end the selection.
        focused = QApplication::focusWidget();
        selected = dialog->countField->selectedText();
        QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
    });
    TriggerMenuItem("cipher-shift");
    QCOMPARE(focused, static_cast<QWidget*>(parameterDialog->countField));
    QCOMPARE(selected, parameterDialog->countField->text());
}

void DialogFocusTest::focusStaysWhereTheUserLeftIt_data() {
    // The column holds object names: the first showing finds the control by it, the second reports
    // the focused control's name back.
    QTest::addColumn<QString>("leftOn");
    QTest::newRow("OK") << "okButton";
    QTest::newRow("Zrušit") << "cancelButton";
    QTest::newRow("check box") << "skipBlanksBox";
    QTest::newRow("count field") << "countField";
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
    TriggerMenuItem("cipher-shift");

    QString focusedOnReturn;
    answerer().expect([&focusedOnReturn](QWidget* modal) {
        QTRY_VERIFY(modal->isActiveWindow());
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == modal);
        // Read before the click below, which could itself move the focus to the cancel button.
        focusedOnReturn = QApplication::focusWidget()->objectName();
        QTest::mouseClick(qobject_cast<ParameterDialog*>(modal)->cancelButton, Qt::LeftButton);
    });
    TriggerMenuItem("cipher-shift");
    QCOMPARE(focusedOnReturn, leftOn);
}

void DialogFocusTest::enteringTheFieldThenOkPullsIntoRange() {
    SetInput("ABC");
    answerer().expect(PressOk("60"));
    TriggerMenuItem("cipher-pad");

    // The user clicks into the field, changes nothing and presses "OK".
    answerer().expect([](QWidget* modal) {
        auto* dialog = qobject_cast<ParameterDialog*>(modal);
        QTest::mouseClick(dialog->countField, Qt::LeftButton);
        QTRY_VERIFY(dialog->countField->hasFocus());
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
    });
    TriggerMenuItem("cipher-shift");
    // Pressing the button takes the focus from the field, which turns 60 into 25. A shift by 25 is
    // one step back in the alphabet: A becomes Z, B becomes A, C becomes B.
    QCOMPARE(OutputText(), QStringLiteral("ZAB"));
    QCOMPARE(parameterDialog->countField->text(), QStringLiteral("25"));
}

QTEST_MAIN(DialogFocusTest)
#include "dialog_focus_test.moc"
