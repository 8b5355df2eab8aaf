// The main window's command handlers. Cipher commands run from the command
// table; the window only gathers the dialog's values, shows messages and
// moves text in and out of the panels.
#include "app/Unit1.h"

#include <QCheckBox>
#include <QLabel>

#include "app/Messages.h"
#include "app/OutOfMemory.h"
#include "app/RichEdit.h"
#include "app/Setup.h"
#include "app/SetupFile.h"
#include "app/SpinEdit.h"
#include "app/Unit2.h"
#include "app/documents/dialogs.h"
#include "app/documents/document_commands.h"

using sifry::DocumentPanel;
using sifry::PanelTool;

// --- "Šifry" ---------------------------------------------------------------

bool TForm1::askCommandParams(const std::optional<sifry::DialogSettings>& dialog, sifry::CommandParams& params) {
    // A command without a dialog passes straight through: true is returned and `params` keeps its
    // defaults, so runCipher goes on without showing anything.
    if (!dialog) return true;
    // Form2 is one shared dialog, so the maximum, the label and the visibility of the check box
    // must be set before every showing. The count and the tick are not reset here; they carry over
    // from the previous command.
    Form2->SpinEdit1->setMaxValue(dialog->maxValue);
    Form2->Label1->setText(QString::fromUtf8(dialog->label));
    Form2->CheckBox2->setVisible(dialog->checkBoxShown);
    dialogs_->ShowModal(*Form2);
    // False makes runCipher return before it reads or clears a panel, so a cancelled command
    // leaves both texts alone.
    if (!DialogOK) return false;
    params.count = Form2->SpinEdit1->Value();
    // A hidden check box still holds the tick from an earlier command. Reading it only when shown
    // keeps that stale choice out of commands that do not offer it; they run with the default of
    // CommandParams.
    if (dialog->checkBoxShown) params.skipBlanks = Form2->CheckBox2->isChecked();
    return true;
}

// The returned handler keeps a reference to `report`, not a copy, so the caller's flag must
// outlive every call of the handler. The flag is what carries the answer from one call to the
// next.
sifry::UnmatchedGroupHandler TForm1::unmatchedGroupReporter(bool& report) {
    return [this, &report](std::string_view) {
        // The flag is tested first, so once it is false no further box opens. With three unmatched
        // groups and StopReporting answered at the first, the second and third calls return
        // silently.
        if (report &&
            dialogs_->RepeatedMessage(this, messages::MorseUnmatched()) == sifry::RepeatedMessageAnswer::StopReporting)
            report = false;
    };
}

// Common path of the cipher handlers: look up the row, ask for parameters, run the command on
// RichEdit1 and deliver into RichEdit2. `cliName` must name a row of the command table, since the
// lookup result is dereferenced at once.
void TForm1::runCipher(std::string_view cliName) {
    const sifry::CipherCommand& command = *sifry::FindCommandByCliName(cliName);
    sifry::CommandParams params;
    if (!askCommandParams(command.dialog, params)) return;
    // The parameters point to the window's own generator, which therefore has to stay alive for
    // the whole run.
    params.random = &*random_;
    // One message per group the decoder cannot match, until the person asks
    // for no more of them; decoding goes on either way.
    bool reportUnmatched = true;
    // The flag is a local of this run, so a request for no more messages ends with the run and the
    // next command reports again.
    params.onUnmatched = unmatchedGroupReporter(reportUnmatched);

    // The old output, as bytes, to put back should memory run out.
    sifry::Text previous;
    // Tells the recovery step below whether the panel was emptied. If memory runs out while
    // `previous` is still being copied, the panel is intact and `previous` may be empty; writing
    // it back would then wipe the text.
    bool cleared = false;
    sifry::RunWithinMemory(
        *dialogs_, this,
        [&] {
            // Has to come before the clearing, as afterwards the old output could no longer be
            // read from the panel.
            previous = RichEdit2->Text();
            // Each copy of a big text goes as soon as the next one stands: the
            // input once the output is computed, the output once the panel
            // model holds it.
            sifry::CommandOutput output;
            {
                const sifry::Text input = RichEdit1->Text();
                // The undo joining below counts on this clearing being the latest undo step of
                // RichEdit2, so no other edit of that panel may be put between the two.
                RichEdit2->Clear();
                cleared = true;
                output = sifry::RunCommand(command, input, params);
            }
            // The clearing above and the result are one undo step of the panel.
            RichEdit2->Replace(
                [&output](sifry::PanelModel& panel) {
                    // `output` is captured by reference, so the reset on the next line frees the
                    // outer object itself. It must follow Deliver, which still reads from it.
                    sifry::Deliver(output, panel);
                    output = {};
                },
                RichEdit::UndoStep::kJoinPrevious);
        },
        [&] {
            if (cleared) RichEdit2->SetText(previous);
        });
}

void TForm1::LatinMorse1Click() { runCipher("morse"); }
void TForm1::MorseLatin1Click() { runCipher("unmorse"); }
void TForm1::extpozptku1Click() { runCipher("reverse"); }
void TForm1::Vzmnnsousednchznak1Click() { runCipher("swap"); }
void TForm1::Posunznak1Click() { runCipher("shift"); }
void TForm1::Proloitnhodznakem1Click() { runCipher("pad"); }
void TForm1::Prolozeniznakuznakem1Click() { runCipher("interleave"); }
void TForm1::Vymantznak1Click() { runCipher("skip"); }
void TForm1::Nahrazensousednmiznakyabecedy1Click() { runCipher("neighbours"); }
// Runs "columns", although its name differs only by a digit from Spirla2Click, which runs
// "spiral". The strings here must match the CLI names in kCipherControls and the command table.
void TForm1::Spirla1Click() { runCipher("columns"); }
void TForm1::Sloupcedolunahoru1Click() { runCipher("columns-alt"); }
void TForm1::Radkydoravadoleva1Click() { runCipher("rows-lr"); }
void TForm1::dkydolevadoprava1Click() { runCipher("rows-rl"); }
void TForm1::Spirla2Click() { runCipher("spiral"); }
void TForm1::Nahrazenpsmenzaslovabeced1Click() { runCipher("numbers"); }
void TForm1::ToolButton21Click() { runCipher("sets"); }

// The tool buttons forward to the menu handlers, so a change to a command's handler reaches both.
// "spiral", "numbers" and "sets" have no forwarder; kCipherControls marks them with false.
void TForm1::ToolButton1Click() { LatinMorse1Click(); }
void TForm1::ToolButton2Click() { MorseLatin1Click(); }
void TForm1::ToolButton3Click() { extpozptku1Click(); }
void TForm1::ToolButton4Click() { Posunznak1Click(); }
void TForm1::ToolButton5Click() { Proloitnhodznakem1Click(); }
void TForm1::ToolButton9Click() { Vymantznak1Click(); }
void TForm1::ToolButton11Click() { Spirla1Click(); }
void TForm1::ToolButton12Click() { Sloupcedolunahoru1Click(); }
void TForm1::ToolButton13Click() { Radkydoravadoleva1Click(); }
void TForm1::ToolButton14Click() { dkydolevadoprava1Click(); }
void TForm1::ToolButton15Click() { Vzmnnsousednchznak1Click(); }
void TForm1::ToolButton16Click() { Prolozeniznakuznakem1Click(); }
void TForm1::ToolButton17Click() { Nahrazensousednmiznakyabecedy1Click(); }

// --- Panel tools -----------------------------------------------------------

void TForm1::applyPanelTool(RichEdit* panel, PanelTool tool) {
    // The new text is computed in full before SetText is called, so memory running out during the
    // conversion leaves the panel unchanged and no recovery step is needed.
    sifry::RunWithinMemory(*dialogs_, this, [&] { panel->SetText(sifry::ApplyPanelTool(tool, panel->Text())); });
}

void TForm1::SpeedButton1Click() {
    sifry::RunWithinMemory(*dialogs_, this, [&] {
        // Copy first, clear second: if the copy runs out of memory, the clearing is not reached
        // and the output panel still holds its text.
        RichEdit1->SetText(RichEdit2->Text());
        RichEdit2->Clear();
    });
}
void TForm1::SpeedButton2Click() { applyPanelTool(RichEdit2, PanelTool::Upper); }
void TForm1::SpeedButton3Click() { applyPanelTool(RichEdit2, PanelTool::Lower); }
void TForm1::SpeedButton4Click() { applyPanelTool(RichEdit1, PanelTool::Upper); }
void TForm1::SpeedButton5Click() { applyPanelTool(RichEdit1, PanelTool::Lower); }
void TForm1::SpeedButton6Click() { RichEdit1->Clear(); }
void TForm1::SpeedButton7Click() { RichEdit2->Clear(); }
void TForm1::SpeedButton8Click() { applyPanelTool(RichEdit1, PanelTool::StripBlanks); }
void TForm1::SpeedButton9Click() { applyPanelTool(RichEdit2, PanelTool::StripBlanks); }
void TForm1::SpeedButton10Click() { applyPanelTool(RichEdit1, PanelTool::FoldCzech); }
void TForm1::SpeedButton11Click() { applyPanelTool(RichEdit2, PanelTool::FoldCzech); }

// --- "Soubor" --------------------------------------------------------------

void TForm1::openPanel(RichEdit* panel) {
    // Stays Cancelled when the command is cut short before it returns a status, so the check
    // afterwards has a defined value to read.
    sifry::QtStatus status = sifry::QtStatus::Cancelled();
    sifry::RunWithinMemory(*dialogs_, this, [&] { status = sifry::OpenPanelCommand(*panel, *dialogs_, this); });
    if (status.failed()) dialogs_->Error(this, status.reason());
}

// `panel` and `which` must agree: RichEdit1 goes with Input, RichEdit2 with Output. Nothing here
// checks the pair.
void TForm1::savePanel(RichEdit* panel, DocumentPanel which) {
    sifry::QtStatus status = sifry::QtStatus::Cancelled();
    sifry::RunWithinMemory(*dialogs_, this, [&] { status = sifry::SavePanelCommand(*panel, which, *dialogs_, this); });
    if (status.failed()) dialogs_->Error(this, status.reason());
}

void TForm1::printPanel(RichEdit* panel, DocumentPanel which) {
    sifry::QtStatus status = sifry::QtStatus::Cancelled();
    sifry::RunWithinMemory(*dialogs_, this,
                           [&] { status = sifry::PrintPanelCommand(*panel, which, *dialogs_, this, printSink_); });
    if (status.failed()) dialogs_->Error(this, status.reason());
}

void TForm1::Otevt1Click() { openPanel(RichEdit1); }
void TForm1::Tisk1Click() { printPanel(RichEdit1, DocumentPanel::Input); }
// Saves the input panel; Uloit1Click below, one digit apart in name, saves the output panel.
void TForm1::UloitClick() { savePanel(RichEdit1, DocumentPanel::Input); }
void TForm1::Uloit1Click() { savePanel(RichEdit2, DocumentPanel::Output); }
void TForm1::isknout1Click() { printPanel(RichEdit2, DocumentPanel::Output); }
void TForm1::Konec1Click() { close(); }

// --- "Úpravy" --------------------------------------------------------------

void TForm1::Zpt1Click() { RichEdit1->undo(); }
// This is undo on the output panel, not redo; no handler in this group calls redo().
void TForm1::Znovuvstup1Click() { RichEdit2->undo(); }
void TForm1::Koprovat1Click() { RichEdit1->copy(); }
void TForm1::Vymout1Click() { RichEdit1->cut(); }
void TForm1::Vloit1Click() { RichEdit1->paste(); }
void TForm1::Vybratve1Click() { RichEdit1->selectAll(); }
void TForm1::Koprovat2Click() { RichEdit2->copy(); }
void TForm1::Vyjmout1Click() { RichEdit2->cut(); }
void TForm1::Vloit2Click() { RichEdit2->paste(); }
void TForm1::Vybratve2Click() { RichEdit2->selectAll(); }

// --- "Nastavení" -----------------------------------------------------------

// Each font dialog opens with its own last font, not with the panel's.
void TForm1::choosePanelFont(RichEdit* panel, DocumentPanel which) {
    const std::optional<QFont> font = dialogs_->ChoosePanelFont(this, which);
    // No font chosen: the panel keeps the one it has.
    if (!font) return;
    panel->setFont(RichEdit::QuickLayoutFont(*font));
}

void TForm1::choosePanelColor(RichEdit* panel) {
    const std::optional<QColor> color = dialogs_->Color(this, panel->backgroundColor());
    // Both tests are needed and in this order: the optional may be empty, and Qt's colour dialog
    // reports a cancel as an invalid QColor.
    if (!color || !color->isValid()) return;
    panel->SetColorValue(RichEdit::ColorValueOf(*color));
}

void TForm1::Font1Click() { choosePanelFont(RichEdit1, DocumentPanel::Input); }
void TForm1::Barva1Click() { choosePanelColor(RichEdit1); }
void TForm1::Font2Click() { choosePanelFont(RichEdit2, DocumentPanel::Output); }
void TForm1::Barva2Click() { choosePanelColor(RichEdit2); }

void TForm1::Uloitnastaven1Click() {
    // Font slots are written as 0: a font cannot be carried to another run.
    Setup.InputFont = 0;
    Setup.InputColor = RichEdit1->ColorValue();
    Setup.OutputFont = 0;
    Setup.OutputColor = RichEdit2->ColorValue();
    // The dialog is read while closed, so these are the values its last showing left, even one
    // that was cancelled. TForm2::FormCreate loads the same two fields back into the controls.
    Setup.Count = CountByte(Form2->SpinEdit1->Value());
    Setup.SkipBlanks = Form2->CheckBox2->isChecked();
    // The global Setup is already changed at this point, so a failed save still leaves the new
    // values in memory.
    const sifry::QtStatus status = SaveSetupFile(kSetupFileName, Setup);
    if (status.failed()) {
        dialogs_->Error(this, messages::SettingsNotSaved(status.reason()));
        return;
    }
    dialogs_->Message(this, messages::SettingsSaved());
}

// --- "Nápověda" ------------------------------------------------------------

void TForm1::Npovda2Click() { dialogs_->Message(this, messages::ForDisplay(messages::HelpText())); }
void TForm1::Oprogramu1Click() { dialogs_->Message(this, messages::ForDisplay(messages::AboutText())); }
