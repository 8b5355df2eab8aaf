// The parameter dialog on its own: its controls, its start values, and the
// numeric field's rules for reading, stepping and pulling into range.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/count_field.h"
#include "app/parameter_dialog.h"
#include "app/settings_record.h"
#include "support/window_fixture.h"

// Builds ParameterDialog and CountField directly, without the main window, and checks what they
// show and return. The dialog takes its start values from the global savedSettings while it is
// constructed, so a test that depends on them sets the record first. The field treats its text and
// its range separately: reading never changes the text, while setValue(), a step or moving the
// focus to another widget brings it into range.
class DialogTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void controls();
    void startValuesComeFromSetup_data();
    void startValuesComeFromSetup();
    void buttonsSetTheAnswer();

    void valueReadsTheText_data();
    void valueReadsTheText();
    void setValueClampsButMaxValueDoesNot();
    void stepping();
    void typingKeepsOnlyNumberCharacters();
    void leavingTheFieldPullsIntoRange();
};

void DialogTest::controls() {
    // Other tests change the global record, so it is put back to its defaults before the dialog
    // reads it.
    savedSettings = SettingsRecord();
    ParameterDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Nastavení šifry"));
    QCOMPARE(dialog.countLabel->text(), QStringLiteral("Počet vložených znaků:"));
    QCOMPARE(dialog.skipBlanksBox->text(), QStringLiteral("Vypouštět mezerzy a prázdné znaky"));
    QCOMPARE(dialog.okButton->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.cancelButton->text(), QStringLiteral("Zrušit"));
    for (QPushButton* button : {dialog.okButton, dialog.cancelButton}) {
        // With neither flag set, the Enter key in the field does not press a button on the user's
        // behalf.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    QCOMPARE(dialog.countField->MinValue(), 1);
    QCOMPARE(dialog.countField->MaxValue(), 100);
    QCOMPARE(dialog.countField->objectName(), QStringLiteral("countField"));
}

void DialogTest::startValuesComeFromSetup_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("skipBlanks");
    QTest::addColumn<QString>("shown");
    QTest::newRow("defaults") << 1 << true << "1";
    QTest::newRow("60, box off") << 60 << false << "60";
    // The stored count is held to the dialog's opening range of 1 to 100, so 150 shows as 100 and
    // 0 as 1.
    QTest::newRow("150 pulled down") << 150 << true << "100";
    QTest::newRow("0 pulled up") << 0 << true << "1";
}

void DialogTest::startValuesComeFromSetup() {
    QFETCH(int, count);
    QFETCH(bool, skipBlanks);
    QFETCH(QString, shown);
    // The record keeps the count in one byte; the values in the rows, up to 150, fit without
    // wrapping.
    savedSettings.count = static_cast<std::uint8_t>(count);
    savedSettings.skipBlanks = skipBlanks;
    ParameterDialog dialog;
    QCOMPARE(dialog.countField->text(), shown);
    QCOMPARE(dialog.skipBlanksBox->isChecked(), skipBlanks);
    QCOMPARE(dialog.okPressedLast(), false);
}

void DialogTest::buttonsSetTheAnswer() {
    ParameterDialog dialog;
    dialog.show();
    // OK comes first so that the later click on the cancel button has a true answer to reset.
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    QVERIFY(dialog.okPressedLast());
    QVERIFY(!dialog.isVisible());
    dialog.show();
    QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    QVERIFY(!dialog.okPressedLast());
    QVERIFY(!dialog.isVisible());
}

void DialogTest::valueReadsTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << 42;
    QTest::newRow("above maximum, not clamped") << "300" << 300;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-5" << -5;
    QTest::newRow("plus sign") << "+7" << 7;
    // Text that is not a whole number in int range reads as 1. That covers "1.5", which is not cut
    // to its integer part by rule, and 99999999999, which does not fit 32 bits.
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("decimal") << "1.5" << 1;
    QTest::newRow("sign only") << "-" << 1;
    QTest::newRow("too large") << "99999999999" << 1;
}

void DialogTest::valueReadsTheText() {
    QFETCH(QString, text);
    QFETCH(int, value);
    CountField field;
    field.setText(text);
    QCOMPARE(field.Value(), value);
    // Reading must leave the text alone, even where the value returned differs from it.
    QCOMPARE(field.text(), text);
}

void DialogTest::setValueClampsButMaxValueDoesNot() {
    CountField field;
    field.setValue(60);
    QCOMPARE(field.text(), QStringLiteral("60"));
    field.setMaxValue(25);
    // Lowering the maximum to 25 leaves 60 in place; only the next setValue() applies the new
    // limit, turning 300 into 25.
    QCOMPARE(field.text(), QStringLiteral("60"));
    QCOMPARE(field.Value(), 60);
    field.setValue(300);
    QCOMPARE(field.text(), QStringLiteral("25"));
    field.setValue(-4);
    QCOMPARE(field.text(), QStringLiteral("1"));
}

void DialogTest::stepping() {
    CountField field;
    field.setMaxValue(3);
    field.setValue(1);
    QTest::keyClick(&field, Qt::Key_Up);
    QCOMPARE(field.Value(), 2);
    QTest::keyClick(&field, Qt::Key_Up);
    // The second and third presses go 2 to 3 and then stay at 3, the maximum.
    QTest::keyClick(&field, Qt::Key_Up);
    QCOMPARE(field.Value(), 3);
    QTest::keyClick(&field, Qt::Key_Down);
    QCOMPARE(field.Value(), 2);
    field.upButton()->click();
    QCOMPARE(field.Value(), 3);
    field.downButton()->click();
    field.downButton()->click();
    // Three clicks from 3 give 2, 1 and 1: stepping stops at the minimum.
    field.downButton()->click();
    QCOMPARE(field.Value(), 1);
    // A button that took the focus would count as leaving the field, and the text would be pulled
    // into range by the click alone.
    QCOMPARE(field.upButton()->focusPolicy(), Qt::NoFocus);

    // A step from a value above the maximum lands in range.
    field.setText("60");
    QTest::keyClick(&field, Qt::Key_Down);
    QCOMPARE(field.Value(), 3);
}

void DialogTest::typingKeepsOnlyNumberCharacters() {
    CountField field;
    field.clear();
    QTest::keyClicks(&field, "1a2-b+,.");
    // The filter judges single characters, not the whole text: a and b are dropped, while signs
    // and separators stay even where they form no number.
    QCOMPARE(field.text(), QStringLiteral("12-+,."));
    QCOMPARE(field.Value(), 1);  // not a number
}

void DialogTest::leavingTheFieldPullsIntoRange() {
    QWidget window;
    auto* field = new CountField(&window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    field->setMaxValue(25);
    window.show();
    // Focus changes reach the widgets only while their window is active, so the loop must not
    // start earlier.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const std::pair<const char*, const char*> cases[] = {
        {"300", "25"}, {"0", "1"}, {"-3", "1"}, {"x", "1"}, {"7", "7"}};
    for (const auto& [typed, left] : cases) {
        field->setFocus(Qt::TabFocusReason);
        QVERIFY(field->hasFocus());
        // Selecting everything makes the typed text replace what the previous case left behind.
        field->selectAll();
        QTest::keyClicks(field, typed);
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(field->text(), QString::fromLatin1(left));
    }

    // The window losing the focus is not leaving the field.
    field->setFocus(Qt::TabFocusReason);
    field->setText("300");
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QCOMPARE(field->text(), QStringLiteral("300"));
}

QTEST_MAIN(DialogTest)
#include "dialog_test.moc"
