// Every count the parameter dialog can pass on, through the five window
// commands that ask for one: the field's text is read as it stands (typed,
// then the dialog closed through its frame after an earlier "OK"), so any
// integer reaches the command. The window must write exactly what the
// command table writes for that count, and leave the input panel alone.
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <climits>
#include <vector>

#include "app/RichEdit.h"
#include "app/SpinEdit.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "ciphers/commands.h"
#include "ciphers/panel_model.h"
#include "support/window_fixture.h"

namespace {

struct DialogCommand {
    const char* cliName;
    const char* trigger;  // menu item or toolbar button
    bool isButton;
};

const DialogCommand kDialogCommands[] = {
    {"shift", "Posunznak1", false},
    {"pad", "ToolButton5", true},
    {"interleave", "Prolozeniznakuznakem1", false},
    {"skip", "ToolButton9", true},
    {"sets", "Rozdlenpsmentextudonmnoin1", false},
};

void Trigger(const DialogCommand& command) {
    if (command.isButton) {
        ClickToolButton(command.trigger);
    } else {
        TriggerMenuItem(command.trigger);
    }
}

// What the output panel holds after the command with this count, by the
// command table and the panel model alone.
sifry::Text Expected(const char* cliName, const sifry::Text& input, int count, bool skipBlanks, std::uint64_t seed) {
    sifry::LetterRandom random(seed);
    sifry::CommandParams params;
    params.count = count;
    params.skipBlanks = skipBlanks;
    params.random = &random;
    const sifry::CommandOutput output = sifry::RunCommand(*sifry::FindCommandByCliName(cliName), input, params);
    sifry::PanelModel panel;
    sifry::Deliver(output, panel);
    return panel.text();
}

std::vector<int> SampledCounts() {
    std::vector<int> counts;
    for (int n = -1000; n <= 1000; n += 7) counts.push_back(n);
    for (int n : {-1, 0, 1, 2, 25, 26, 27, 99, 100, 101, INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX}) {
        counts.push_back(n);
    }
    return counts;
}

const QString kInput = QStringLiteral("Příliš žluťoučký kůň\r\núpěl ďábelské ódy 0123 XYZ!");

}  // namespace

class WindowCountsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init();

    void everyCommandTakesEveryCount();
    void extremeCountsTypedIntoTheRealDialog_data();
    void extremeCountsTypedIntoTheRealDialog();

private:
    // Stands in for the person at the parameter dialog: the field gets
    // `typed_` and the dialog closes without a button, so DialogOK keeps its
    // last value. Without `typed_` the real dialog is shown.
    void answerByTyping(QDialog& dialog);

    std::optional<QString> typed_;
    int shown_ = 0;
    QString label_;
    int maxValue_ = 0;
};

void WindowCountsTest::answerByTyping(QDialog& dialog) {
    ++shown_;
    label_ = Form2->Label1->text();
    maxValue_ = Form2->SpinEdit1->MaxValue();
    if (!typed_) {
        dialog.exec();
        return;
    }
    Form2->SpinEdit1->setText(*typed_);
}

void WindowCountsTest::init() {
    WindowTestCase::init();
    typed_.reset();
    shown_ = 0;
    dialogs_->modalAnswer = [this](QDialog& dialog) { answerByTyping(dialog); };
    openWindow();
    // One real "OK" first, so that later dialogs closed through their frame run.
    SetInput("abc");
    answerer().expect(PressOk("1"));
    TriggerMenuItem("Posunznak1");
    QCOMPARE(DialogOK, true);
}

void WindowCountsTest::everyCommandTakesEveryCount() {
    SetInput(kInput);
    const sifry::Text input = Form1->RichEdit1->Text();
    const std::uint64_t seed = 99;
    for (const DialogCommand& command : kDialogCommands) {
        const sifry::DialogSettings& settings = *sifry::FindCommandByCliName(command.cliName)->dialog;
        for (bool skipBlanks : {true, false}) {
            Form2->CheckBox2->setChecked(skipBlanks);
            for (int count : SampledCounts()) {
                const QByteArray where = QByteArray(command.trigger) + " count " + QByteArray::number(count) +
                                         (skipBlanks ? " ticked" : " cleared");
                typed_ = QString::number(count);
                Form1->seedRandom(seed);
                Form1->RichEdit2->SetText("stale");
                const int shownBefore = shown_;
                Trigger(command);
                QVERIFY2(shown_ == shownBefore + 1, where);
                QVERIFY2(label_ == QString::fromUtf8(settings.label), where);
                QVERIFY2(maxValue_ == settings.maxValue, where);
                const bool usesBox = settings.checkBoxShown;
                const sifry::Text expected = Expected(command.cliName, input, count, usesBox ? skipBlanks : true, seed);
                QVERIFY2(Form1->RichEdit2->Text() == expected, where);
                QVERIFY2(Form1->RichEdit1->Text() == input, where);
            }
        }
    }
    QVERIFY(dialogs_->errors.isEmpty());
    QVERIFY(dialogs_->messages.isEmpty());
}

void WindowCountsTest::extremeCountsTypedIntoTheRealDialog_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("count");
    QTest::newRow("INT_MIN") << "-2147483648" << INT_MIN;
    QTest::newRow("INT_MAX") << "2147483647" << INT_MAX;
    QTest::newRow("-1000") << "-1000" << -1000;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("beyond int reads as 1") << "2147483648" << 1;
    QTest::newRow("far below int reads as 1") << "-99999999999999999999" << 1;
}

// The real dialog, typed into and closed through the frame: the text reaches
// the command as it stands, without being pulled into range.
void WindowCountsTest::extremeCountsTypedIntoTheRealDialog() {
    QFETCH(QString, typed);
    QFETCH(int, count);
    SetInput(kInput);
    const sifry::Text input = Form1->RichEdit1->Text();
    for (const DialogCommand& command : kDialogCommands) {
        QString shown;
        answerer().expect([&shown, typed](QWidget* modal) {
            auto* dialog = qobject_cast<TForm2*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            dialog->SpinEdit1->setFocus(Qt::TabFocusReason);
            dialog->SpinEdit1->selectAll();
            QTest::keyClicks(dialog->SpinEdit1, typed);
            shown = dialog->SpinEdit1->text();
            modal->windowHandle()->close();
        });
        Form1->seedRandom(5);
        Trigger(command);
        QCOMPARE(answerer().unanswered(), 0);
        QCOMPARE(shown, typed);
        const bool skipBlanks =
            Form2->CheckBox2->isChecked() || !sifry::FindCommandByCliName(command.cliName)->dialog->checkBoxShown;
        QVERIFY2(Form1->RichEdit2->Text() == Expected(command.cliName, input, count, skipBlanks, 5), command.trigger);
        QVERIFY2(Form1->RichEdit1->Text() == input, command.trigger);
    }
}

QTEST_MAIN(WindowCountsTest)
#include "window_counts_test.moc"
