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

#include "app/count_field.h"
#include "app/main_window.h"
#include "app/parameter_dialog.h"
#include "app/text_panel.h"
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
    {"shift", "cipher-shift", false}, {"pad", "toolbar-pad", true},   {"interleave", "cipher-interleave", false},
    {"skip", "toolbar-skip", true},   {"sets", "cipher-sets", false},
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
    // `typed_` and the dialog closes without a button, so the dialog keeps its
    // last answer. Without `typed_` the real dialog is shown.
    void answerByTyping(QDialog& dialog);

    std::optional<QString> typed_;
    int shown_ = 0;
    QString label_;
    int maxValue_ = 0;
};

void WindowCountsTest::answerByTyping(QDialog& dialog) {
    ++shown_;
    label_ = parameterDialog->countLabel->text();
    maxValue_ = parameterDialog->countField->MaxValue();
    if (!typed_) {
        dialog.exec();
        return;
    }
    parameterDialog->countField->setText(*typed_);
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
    TriggerMenuItem("cipher-shift");
    QCOMPARE(parameterDialog->okPressedLast(), true);
}

void WindowCountsTest::everyCommandTakesEveryCount() {
    SetInput(kInput);
    const sifry::Text input = mainWindow->inputPanel()->Text();
    const std::uint64_t seed = 99;
    for (const DialogCommand& command : kDialogCommands) {
        const sifry::DialogSettings& settings = *sifry::FindCommandByCliName(command.cliName)->dialog;
        for (bool skipBlanks : {true, false}) {
            parameterDialog->skipBlanksBox->setChecked(skipBlanks);
            for (int count : SampledCounts()) {
                const QByteArray where = QByteArray(command.trigger) + " count " + QByteArray::number(count) +
                                         (skipBlanks ? " ticked" : " cleared");
                typed_ = QString::number(count);
                mainWindow->seedRandom(seed);
                mainWindow->outputPanel()->SetText("stale");
                const int shownBefore = shown_;
                Trigger(command);
                QVERIFY2(shown_ == shownBefore + 1, where);
                QVERIFY2(label_ == QString::fromUtf8(settings.label), where);
                QVERIFY2(maxValue_ == settings.maxValue, where);
                const bool usesBox = settings.checkBoxShown;
                const sifry::Text expected = Expected(command.cliName, input, count, usesBox ? skipBlanks : true, seed);
                QVERIFY2(mainWindow->outputPanel()->Text() == expected, where);
                QVERIFY2(mainWindow->inputPanel()->Text() == input, where);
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
    const sifry::Text input = mainWindow->inputPanel()->Text();
    for (const DialogCommand& command : kDialogCommands) {
        QString shown;
        answerer().expect([&shown, typed](QWidget* modal) {
            auto* dialog = qobject_cast<ParameterDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            dialog->countField->setFocus(Qt::TabFocusReason);
            dialog->countField->selectAll();
            QTest::keyClicks(dialog->countField, typed);
            shown = dialog->countField->text();
            modal->windowHandle()->close();
        });
        mainWindow->seedRandom(5);
        Trigger(command);
        QCOMPARE(answerer().unanswered(), 0);
        QCOMPARE(shown, typed);
        const bool skipBlanks = parameterDialog->skipBlanksBox->isChecked() ||
                                !sifry::FindCommandByCliName(command.cliName)->dialog->checkBoxShown;
        QVERIFY2(mainWindow->outputPanel()->Text() == Expected(command.cliName, input, count, skipBlanks, 5),
                 command.trigger);
        QVERIFY2(mainWindow->inputPanel()->Text() == input, command.trigger);
    }
}

QTEST_MAIN(WindowCountsTest)
#include "window_counts_test.moc"
