// The main window's command handlers. Cipher commands run from the command
// table; the window only gathers the dialog's values, shows messages and
// moves text in and out of the panels.
#include "app/main_window.h"

#include <QCheckBox>
#include <QLabel>

#include "app/count_field.h"
#include "app/documents/dialogs.h"
#include "app/documents/document_commands.h"
#include "app/handout_dialog.h"
#include "app/messages.h"
#include "app/out_of_memory.h"
#include "app/parameter_dialog.h"
#include "app/settings_file.h"
#include "app/settings_record.h"
#include "app/text_panel.h"

using sifry::DocumentPanel;
using sifry::PanelTool;

// --- "Šifry" ---------------------------------------------------------------

std::optional<sifry::CommandParams> MainWindow::askCommandParams(const sifry::CipherCommand& command,
                                                                 const std::optional<sifry::DialogSettings>& dialog) {
    if (!dialog && command.keyWord == sifry::KeyWord::None) return sifry::CommandParams();
    return parameterDialog->ask(*dialogs_, dialog, command);
}

sifry::UnmatchedGroupHandler MainWindow::unmatchedGroupReporter(bool& report) {
    return [this, &report](std::string_view) {
        if (report &&
            dialogs_->RepeatedMessage(this, messages::MorseUnmatched()) == sifry::RepeatedMessageAnswer::StopReporting)
            report = false;
    };
}

void MainWindow::runCipher(const sifry::CipherCommand& command) {
    std::optional<sifry::CommandParams> asked = askCommandParams(command, command.dialog);
    if (!asked) return;
    sifry::CommandParams params = std::move(*asked);
    params.random = &*random_;
    // One message per group the decoder cannot match, until the person asks
    // for no more of them; decoding goes on either way.
    bool reportUnmatched = true;
    params.onUnmatched = unmatchedGroupReporter(reportUnmatched);

    // The old output, as bytes, to put back should memory run out.
    sifry::Text previous;
    bool cleared = false;
    sifry::RunWithinMemory(
        *dialogs_, this,
        [&] {
            previous = outputPanel_->Text();
            // Each copy of a big text goes as soon as the next one stands: the
            // input once the output is computed, the output once the panel
            // model holds it.
            sifry::CommandOutput output;
            {
                const sifry::Text input = inputPanel_->Text();
                outputPanel_->Clear();
                cleared = true;
                output = sifry::RunCommand(command, input, params);
            }
            // The clearing above and the result are one undo step of the panel.
            outputPanel_->Replace(
                [&output](sifry::PanelModel& panel) {
                    sifry::Deliver(output, panel);
                    output = {};
                },
                TextPanel::UndoStep::kJoinPrevious);
            outputCommand_ = &command;
        },
        [&] {
            if (cleared) outputPanel_->SetText(previous);
        });
}

// --- Panel tools -----------------------------------------------------------

void MainWindow::applyPanelTool(TextPanel* panel, PanelTool tool) {
    sifry::RunWithinMemory(*dialogs_, this, [&] { panel->SetText(sifry::ApplyPanelTool(tool, panel->Text())); });
}

void MainWindow::moveOutputToInput() {
    sifry::RunWithinMemory(*dialogs_, this, [&] {
        inputPanel_->SetText(outputPanel_->Text());
        outputPanel_->Clear();
    });
}

// --- "Soubor" --------------------------------------------------------------

void MainWindow::openPanel(TextPanel* panel) {
    sifry::QtStatus status = sifry::QtStatus::Cancelled();
    sifry::RunWithinMemory(*dialogs_, this, [&] { status = sifry::OpenPanelCommand(*panel, *dialogs_, this); });
    if (status.failed()) dialogs_->Error(this, status.reason());
}

void MainWindow::savePanel(TextPanel* panel, DocumentPanel which) {
    sifry::QtStatus status = sifry::QtStatus::Cancelled();
    sifry::RunWithinMemory(*dialogs_, this, [&] { status = sifry::SavePanelCommand(*panel, which, *dialogs_, this); });
    if (status.failed()) dialogs_->Error(this, status.reason());
}

void MainWindow::printPanel(TextPanel* panel, DocumentPanel which) {
    sifry::QtStatus status = sifry::QtStatus::Cancelled();
    sifry::RunWithinMemory(*dialogs_, this,
                           [&] { status = sifry::PrintPanelCommand(*panel, which, *dialogs_, this, printSink_); });
    if (status.failed()) dialogs_->Error(this, status.reason());
}

void MainWindow::openInput() { openPanel(inputPanel_); }
void MainWindow::printInput() { printPanel(inputPanel_, DocumentPanel::Input); }
void MainWindow::saveInput() { savePanel(inputPanel_, DocumentPanel::Input); }
void MainWindow::saveOutput() { savePanel(outputPanel_, DocumentPanel::Output); }
void MainWindow::printOutput() { printPanel(outputPanel_, DocumentPanel::Output); }

void MainWindow::printHandout() {
    sifry::RunWithinMemory(*dialogs_, this, [&] {
        sifry::HandoutSource source{
            .kind = outputCommand_ != nullptr ? outputCommand_->outputKind : sifry::OutputKind::RunningText,
            .output = outputPanel_->Text(),
            .answer = inputPanel_->Text(),
            .title = outputCommand_ != nullptr ? QString::fromStdString(sifry::handout::DefaultTitle(*outputCommand_))
                                               : QString()};
        sifry::HandoutDialog dialog(std::move(source), *dialogs_, this);
        dialogs_->ShowModal(dialog);
    });
}
void MainWindow::quit() { close(); }

// --- "Úpravy" --------------------------------------------------------------

void MainWindow::undoInput() { inputPanel_->undo(); }
void MainWindow::undoOutput() { outputPanel_->undo(); }
void MainWindow::copyInput() { inputPanel_->copy(); }
void MainWindow::cutInput() { inputPanel_->cut(); }
void MainWindow::pasteInput() { inputPanel_->paste(); }
void MainWindow::selectAllInput() { inputPanel_->selectAll(); }
void MainWindow::copyOutput() { outputPanel_->copy(); }
void MainWindow::cutOutput() { outputPanel_->cut(); }
void MainWindow::pasteOutput() { outputPanel_->paste(); }
void MainWindow::selectAllOutput() { outputPanel_->selectAll(); }

// --- "Nastavení" -----------------------------------------------------------

// The font dialog opens at the panel's own font.
void MainWindow::choosePanelFont(TextPanel* panel) {
    const std::optional<QFont> font = dialogs_->ChoosePanelFont(this, panel->font());
    if (!font) return;
    panel->setFont(TextPanel::QuickLayoutFont(*font));
}

void MainWindow::choosePanelColor(TextPanel* panel) {
    const std::optional<QColor> color = dialogs_->Color(this, panel->backgroundColor());
    if (!color || !color->isValid()) return;
    panel->SetColorValue(TextPanel::ColorValueOf(*color));
}

void MainWindow::chooseInputFont() { choosePanelFont(inputPanel_); }
void MainWindow::chooseInputColor() { choosePanelColor(inputPanel_); }
void MainWindow::chooseOutputFont() { choosePanelFont(outputPanel_); }
void MainWindow::chooseOutputColor() { choosePanelColor(outputPanel_); }

void MainWindow::saveSettings() {
    // Font slots are written as 0: a font cannot be carried to another run.
    savedSettings.inputFont = 0;
    savedSettings.inputColor = inputPanel_->ColorValue();
    savedSettings.outputFont = 0;
    savedSettings.outputColor = outputPanel_->ColorValue();
    savedSettings.count = CountByte(parameterDialog->countField->Value());
    savedSettings.skipBlanks = parameterDialog->skipBlanksBox->isChecked();
    // A key with a character the code page lacks cannot be kept: the one
    // kept before stays.
    if (std::optional<sifry::Text> key = parameterDialog->typedKey()) savedSettings.key = std::move(*key);
    const sifry::QtStatus status = SaveSettingsFile(kSettingsFileName, savedSettings);
    if (status.failed()) {
        dialogs_->Error(this, messages::SettingsNotSaved(status.reason()));
        return;
    }
    dialogs_->Message(this, messages::SettingsSaved());
}

// --- "Nápověda" ------------------------------------------------------------

void MainWindow::showHelp() { dialogs_->Message(this, messages::ForDisplay(messages::HelpText())); }
void MainWindow::showDecodingHelp() { dialogs_->Message(this, messages::DecodingHelpText()); }
void MainWindow::showAbout() { dialogs_->Message(this, messages::ForDisplay(messages::AboutText())); }
