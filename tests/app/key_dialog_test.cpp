// The key word in the parameter dialog: its field only for the commands that
// take a key, a wrong key refused with its reason while the dialog stays open
// with the key as typed, cancelling, and the key kept for the next command.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "app/count_field.h"
#include "app/main_window.h"
#include "app/parameter_dialog.h"
#include "app/text_panel.h"
#include "ciphers/commands.h"
#include "support/window_fixture.h"

namespace {

const QString kNeedsKey = QStringLiteral("Tato šifra potřebuje klíč: zadejte slovo z písmen.");

QString NotALetter(const QString& quoted, int place) {
    return QStringLiteral("Klíč smí obsahovat jen písmena: %1 na %2. místě klíče mezi ně nepatří.")
        .arg(quoted)
        .arg(place);
}

const sifry::CipherCommand& Command(const char* cliName) { return *sifry::FindCommandByCliName(cliName); }

void TriggerDecoderItem(std::string_view cliName) { TriggerMenuItem(DecodeActionName(cliName)); }

}  // namespace

class KeyDialogTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init();

    void keyForCommand_data();
    void keyForCommand();
    void keyFieldOnlyWhereTheCommandTakesAKey();
    void wrongKeyKeepsTheDialogOpen_data();
    void wrongKeyKeepsTheDialogOpen();
    void wrongKeyInTheRealMessageBox();
    void frameCloseWithAWrongKeyAfterOk();
    void cancelRunsNothingAndKeepsTheTypedKey();
    void lastKeyComesBackAndCountDialogsKeepTheirFocus();
};

void KeyDialogTest::init() {
    WindowTestCase::init();
    openWindow();
}

void KeyDialogTest::keyForCommand_data() {
    QTest::addColumn<QString>("cliName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("key");  // the bytes, code page 1250
    QTest::addColumn<QString>("reason");  // empty: the key does

    QTest::newRow("Czech letters, as typed") << "vigenere"
                                             << "Žluťoučký" << QByteArray("\x8Elu\x9Dou\xE8k\xFD") << "";
    QTest::newRow("a phrase with blanks") << "key-alphabet"
                                          << "kůň úpěl" << QByteArray("k\xF9\xF2 \xFAp\xECl") << "";
    QTest::newRow("optional key left empty") << "polybius"
                                             << "" << QByteArray() << "";
    QTest::newRow("required key left empty") << "vigenere"
                                             << "" << QByteArray() << kNeedsKey;
    QTest::newRow("required key of blanks") << "key-alphabet"
                                            << "   " << QByteArray() << kNeedsKey;
    QTest::newRow("a digit") << "vigenere"
                             << "abc1" << QByteArray() << NotALetter("„1“", 4);
    QTest::newRow("a letter folding does not know") << "polybius"
                                                    << "Bär" << QByteArray() << NotALetter("„ä“", 2);
    QTest::newRow("outside code page 1250") << "vigenere"
                                            << "kΩ" << QByteArray() << NotALetter("„Ω“", 2);
    QTest::newRow("an emoji, place among characters") << "key-alphabet"
                                                      << "ab😀" << QByteArray() << NotALetter("„😀“", 3);
    QTest::newRow("invisible, outside the code page")
        << "vigenere" << QStringLiteral("a\u200Bb") << QByteArray() << NotALetter("znak s kódem 8203", 2);
}

void KeyDialogTest::keyForCommand() {
    QFETCH(QString, cliName);
    QFETCH(QString, typed);
    QFETCH(QByteArray, key);
    QFETCH(QString, reason);

    const sifry::Outcome<sifry::Text> got = KeyForCommand(typed, Command(qPrintable(cliName)));
    if (reason.isEmpty()) {
        QVERIFY2(got.ok(), got.ok() ? "" : got.failure().reason.c_str());
        QCOMPARE(QByteArray::fromStdString(got.value()), key);
    } else {
        QVERIFY(!got.ok());
        QCOMPARE(QString::fromStdString(got.failure().reason), reason);
    }
}

// Every command as the window shows it: the key field where the row takes a
// key, with the focus in it; the count and the check box where it has them.
void KeyDialogTest::keyFieldOnlyWhereTheCommandTakesAKey() {
    SetInput("abc");
    int keyed = 0;
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        const bool takesKey = command.keyWord != sifry::KeyWord::None;
        if (!takesKey && !command.dialog) continue;
        DialogSeen seen;
        answerer().expect(PressCancel(&seen));
        TriggerCommand(command.cliName);
        QCOMPARE(answerer().unanswered(), 0);
        QVERIFY2(seen.keyVisible == takesKey, command.cliName);
        QVERIFY2(seen.countVisible == command.dialog.has_value(), command.cliName);
        QVERIFY2(seen.checkBoxVisible == (command.dialog && command.dialog->checkBoxShown), command.cliName);
        if (takesKey) {
            ++keyed;
            QVERIFY2(seen.focus == parameterDialog->keyField, command.cliName);
            QCOMPARE(parameterDialog->keyLabel->text(), QStringLiteral("Klíč:"));
            // A key that may be left out says so in the empty field.
            const bool optional = command.keyWord == sifry::KeyWord::Optional;
            QCOMPARE(parameterDialog->keyField->placeholderText(), optional ? QStringLiteral("nepovinný") : QString());
        }
    }
    QCOMPARE(keyed, 3);
    QCOMPARE(parameterDialog->windowTitle(), QStringLiteral("Nastavení šifry"));
}

void KeyDialogTest::wrongKeyKeepsTheDialogOpen_data() {
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("expected");
    QTest::newRow("vigenere, a digit") << "cipher-vigenere"
                                       << "Žlu7" << NotALetter("„7“", 4) << "Žluť"
                                       << "ZSIC";
    QTest::newRow("vigenere, empty") << "cipher-vigenere"
                                     << "" << kNeedsKey << "Žluť"
                                     << "ZSIC";
    QTest::newRow("key alphabet, outside the code page") << "cipher-key-alphabet"
                                                         << "Kůň→" << NotALetter("„→“", 4) << "Kůň"
                                                         << "KEMG";
    QTest::newRow("decoder, a dash") << "decode-vigenere"
                                     << "žlu-ť" << NotALetter("„-“", 4) << "žluť"
                                     << "BWUQ";
    QTest::newRow("polybius, a dot") << "cipher-polybius"
                                     << "a.b" << NotALetter("„.“", 2) << ""
                                     << "11 23 35 25";
}

// "OK" with a wrong key: the reason, and the dialog still open with the key
// as typed; the key mended, "OK" runs the command once.
void KeyDialogTest::wrongKeyKeepsTheDialogOpen() {
    QFETCH(QString, trigger);
    QFETCH(QString, wrong);
    QFETCH(QString, reason);
    QFETCH(QString, right);
    QFETCH(QString, expected);

    SetInput("Ahoj");
    mainWindow->outputPanel()->SetText("old output");
    bool stillOpen = false;
    QString keptKey;
    QStringList errorsWhileOpen;
    QString outputWhileOpen;
    answerer().expect(InParameterDialog([&](ParameterDialog& dialog) {
        TypeKey(dialog, wrong);
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        stillOpen = dialog.isVisible();
        keptKey = dialog.keyField->text();
        errorsWhileOpen = dialogs_->errors;
        outputWhileOpen = OutputText();
        TypeKey(dialog, right);
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    }));
    TriggerMenuItem(trigger);

    QVERIFY(stillOpen);
    QCOMPARE(keptKey, wrong);
    QCOMPARE(errorsWhileOpen, QStringList{reason});
    QCOMPARE(outputWhileOpen, QStringLiteral("old output"));
    QCOMPARE(dialogs_->errors, QStringList{reason});  // once, for the wrong key only
    QCOMPARE(OutputText(), expected);
    QVERIFY(!parameterDialog->isVisible());
}

// With the program's own message boxes: the error box stands over the
// dialog, and when it is closed the person is back in the key field.
void KeyDialogTest::wrongKeyInTheRealMessageBox() {
    closeWindow();
    openWindow(true);
    SetInput("Ahoj");
    QString boxText;
    QWidget* boxParent = nullptr;
    QWidget* focusAfter = nullptr;
    bool openAfter = false;
    answerer().expect(InParameterDialog([&](ParameterDialog& dialog) {
        TypeKey(dialog, QStringLiteral("abc1"));
        // The box is modal: it is answered from the event loop it runs.
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxText = box->text();
            boxParent = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        openAfter = dialog.isVisible();
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        focusAfter = QApplication::focusWidget();
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    }));
    TriggerMenuItem("cipher-vigenere");
    QCOMPARE(boxText, NotALetter("„1“", 4));
    QCOMPARE(boxParent, parameterDialog);
    QVERIFY(openAfter);
    QCOMPARE(focusAfter, parameterDialog->keyField);
    QCOMPARE(parameterDialog->keyField->text(), QStringLiteral("abc1"));
}

// Closed through the frame after an "OK", the dialog counts as confirmed;
// with a wrong key it says why and nothing runs; the key stays in the field.
void KeyDialogTest::frameCloseWithAWrongKeyAfterOk() {
    SetInput("Ahoj");
    answerer().expect(PressOkWithKey(QStringLiteral("Žluť")));
    TriggerCommand("vigenere");
    QCOMPARE(OutputText(), QStringLiteral("ZSIC"));

    mainWindow->outputPanel()->SetText("old output");
    answerer().expect(InParameterDialog([](ParameterDialog& dialog) {
        TypeKey(dialog, QStringLiteral("x1"));
        dialog.windowHandle()->close();
    }));
    TriggerCommand("vigenere");
    QCOMPARE(dialogs_->errors, QStringList{NotALetter("„1“", 2)});
    QCOMPARE(OutputText(), QStringLiteral("old output"));
    QCOMPARE(parameterDialog->keyField->text(), QStringLiteral("x1"));

    // A refused "OK" is no answer: the frame then leaves as "Zrušit" does.
    answerer().expect(InParameterDialog([](ParameterDialog& dialog) {
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        dialog.windowHandle()->close();
    }));
    TriggerCommand("vigenere");
    QCOMPARE(dialogs_->errors.size(), 2);
    QCOMPARE(OutputText(), QStringLiteral("old output"));

    // A good key closed through the frame after an "OK" runs.
    answerer().expect(PressOkWithKey(QStringLiteral("B")));
    TriggerCommand("vigenere");
    QCOMPARE(OutputText(), QStringLiteral("BIPK"));
    mainWindow->outputPanel()->SetText("old output");
    answerer().expect(CloseByFrame());
    TriggerCommand("vigenere");
    QCOMPARE(OutputText(), QStringLiteral("BIPK"));
    QCOMPARE(dialogs_->errors.size(), 2);
}

void KeyDialogTest::cancelRunsNothingAndKeepsTheTypedKey() {
    SetInput("Ahoj");
    mainWindow->outputPanel()->SetText("old output");
    answerer().expect(InParameterDialog([](ParameterDialog& dialog) {
        TypeKey(dialog, QStringLiteral("Kůň"));
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    }));
    TriggerCommand("key-alphabet");
    QCOMPARE(OutputText(), QStringLiteral("old output"));
    QVERIFY(dialogs_->errors.isEmpty());
    // As the count does, the field keeps what was typed for the next time.
    DialogSeen seen;
    answerer().expect(PressCancel(&seen));
    TriggerDecoderItem("key-alphabet");
    QCOMPARE(seen.key, QStringLiteral("Kůň"));
    QCOMPARE(OutputText(), QStringLiteral("old output"));
}

// The key used last opens the next keyed dialog, cipher or decoder, selected;
// a count dialog after it starts in the count field, the key field hidden.
void KeyDialogTest::lastKeyComesBackAndCountDialogsKeepTheirFocus() {
    SetInput("Ahoj");
    answerer().expect(PressOkWithKey(QStringLiteral("Žluťoučký kůň")));
    TriggerCommand("vigenere");
    QCOMPARE(OutputText(), QStringLiteral("ZSIC"));
    PanelToolButton("tool-output-move-to-input")->click();

    DialogSeen seen;
    QString selected;
    answerer().expect(InParameterDialog(
        [&](ParameterDialog& dialog) {
            selected = dialog.keyField->selectedText();
            QTest::mouseClick(dialog.okButton, Qt::LeftButton);
        },
        &seen));
    TriggerDecoderItem("vigenere");
    QCOMPARE(seen.key, QStringLiteral("Žluťoučký kůň"));
    QCOMPARE(selected, seen.key);
    QCOMPARE(OutputText(), QStringLiteral("AHOJ"));

    answerer().expect(PressOk(QStringLiteral("2"), true, &seen));
    TriggerCommand("shift");
    QVERIFY(!seen.keyVisible);
    QVERIFY(seen.countVisible && seen.checkBoxVisible);
    QCOMPARE(seen.focus, parameterDialog->countField);
    QCOMPARE(OutputText(), QStringLiteral("BUKE"));
}

QTEST_MAIN(KeyDialogTest)
#include "key_dialog_test.moc"
