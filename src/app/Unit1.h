// The main window: the input and output panels, the menu, the toolbar and the
// panel tools, and one handler per command.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include <QMainWindow>

#include "ciphers/commands.h"
#include "ciphers/padding.h"

class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class RichEdit;

namespace sifry {
class Dialogs;
class PrintJobSink;
enum class DocumentPanel;
}  // namespace sifry

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    RichEdit* RichEdit1 = nullptr;  // input panel
    RichEdit* RichEdit2 = nullptr;  // output panel
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton10 = nullptr;
    QToolButton* SpeedButton11 = nullptr;

    // Who answers every modal question (the parameter dialog, message
    // boxes, files, fonts, colours, printing): the real dialogs unless a test
    // puts its own in. nullptr goes back to the real ones.
    void setDialogs(sifry::Dialogs* dialogs);
    sifry::Dialogs& dialogs() const { return *dialogs_; }
    // Where print jobs go; nullptr (the default) is the chosen printer.
    void setPrintJobSink(sifry::PrintJobSink* sink) { printSink_ = sink; }
    // Makes the random letters of the padding repeatable.
    void seedRandom(std::uint64_t seed);

public slots:
    void FormCreate();

    // "Šifry"
    void LatinMorse1Click();
    void MorseLatin1Click();
    void extpozptku1Click();
    void Vzmnnsousednchznak1Click();
    void Posunznak1Click();
    void Proloitnhodznakem1Click();
    void Prolozeniznakuznakem1Click();
    void Vymantznak1Click();
    void Nahrazensousednmiznakyabecedy1Click();
    void Spirla1Click();
    void Sloupcedolunahoru1Click();
    void Radkydoravadoleva1Click();
    void dkydolevadoprava1Click();
    void Spirla2Click();
    void Nahrazenpsmenzaslovabeced1Click();
    void ToolButton21Click();

    // Toolbar buttons that pass on to the menu's handler.
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton5Click();
    void ToolButton9Click();
    void ToolButton11Click();
    void ToolButton12Click();
    void ToolButton13Click();
    void ToolButton14Click();
    void ToolButton15Click();
    void ToolButton16Click();
    void ToolButton17Click();

    // Panel tools.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();

    // "Soubor"
    void Otevt1Click();
    void Tisk1Click();
    void UloitClick();
    void Uloit1Click();
    void isknout1Click();
    void Konec1Click();

    // "Úpravy"
    void Zpt1Click();
    void Znovuvstup1Click();
    void Koprovat1Click();
    void Vymout1Click();
    void Vloit1Click();
    void Vybratve1Click();
    void Koprovat2Click();
    void Vyjmout1Click();
    void Vloit2Click();
    void Vybratve2Click();

    // "Nastavení"
    void Font1Click();
    void Barva1Click();
    void Font2Click();
    void Barva2Click();
    void Uloitnastaven1Click();

    // "Nápověda"
    void Npovda2Click();
    void Oprogramu1Click();

    // "Dešifrování": the decoders' items run runDecoder(); the last one
    // opens the solver's dialog.
    void Rozlustit1Click();

private:
    using Handler = void (TForm1::*)();

    void createPanels();
    void createActions();
    void createMenus();
    void createToolBar();
    void createPanelTools();
    void readSettings();

    QAction* makeAction(const QString& name, const QString& caption, Handler handler);
    QMenu* makeMenu(QWidget* parent, const QString& name, const QString& caption);
    void addItems(QMenu* menu, std::initializer_list<const char*> names);
    QToolButton* makeSpeedButton(int number, const QString& hint, Handler handler);

    void runCipher(std::string_view cliName);
    // The parameter dialog set up for `dialog` and its values in `params`;
    // false when it was not confirmed. No dialog: true, params untouched.
    bool askCommandParams(const std::optional<sifry::DialogSettings>& dialog, sifry::CommandParams& params);
    // One message per unmatched Morse group until the person asks for no
    // more of them in this run (`report` turns false).
    sifry::UnmatchedGroupHandler unmatchedGroupReporter(bool& report);

    void createDecodeMenu();
    void runDecoder(std::string_view cliName);
    void applyPanelTool(RichEdit* panel, sifry::PanelTool tool);
    void openPanel(RichEdit* panel);
    void savePanel(RichEdit* panel, sifry::DocumentPanel which);
    void printPanel(RichEdit* panel, sifry::DocumentPanel which);
    void choosePanelFont(RichEdit* panel, sifry::DocumentPanel which);
    void choosePanelColor(RichEdit* panel);

    std::optional<sifry::LetterRandom> random_;
    std::unique_ptr<sifry::Dialogs> ownDialogs_;
    sifry::Dialogs* dialogs_;
    sifry::PrintJobSink* printSink_ = nullptr;
};

extern TForm1* Form1;

// The window's controls of one cipher command, joined with the command's row
// of the library by its command-line name.
struct CipherControls {
    const char* cliName;                  // e.g. "shift"
    const char* menuItem;                 // the menu item's object name, e.g. "Posunznak1"
    void (TForm1::*handler)();            // e.g. &TForm1::Posunznak1Click
    const char* toolButton;               // the toolbar button's object name, e.g. "ToolButton4"
    void (TForm1::*toolButtonHandler)();  // the button's own handler that passes on to `handler`;
                                          // nullptr where the button calls `handler` itself
};

// In menu and toolbar order, one per command of sifry::CipherCommands().
std::span<const CipherControls> CipherControlTable();
const CipherControls* FindCipherControls(std::string_view cliName);

// The object name of the "Dešifrování" item of a command's decoder (or of
// its refusal), by the command's command-line name: "Desifrovani_shift".
QString DecodeMenuItemName(std::string_view cliName);
