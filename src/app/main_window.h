// The main window: the input and output panels, the menu, the toolbar and the
// panel tools. The cipher commands come from the command table, one action
// each, shared by the menu "Šifry" and the toolbar.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include <QMainWindow>

#include "app/icons/icons.h"
#include "ciphers/commands.h"
#include "ciphers/padding.h"

class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class TextPanel;

namespace sifry {
class Dialogs;
class PrintJobSink;
enum class DocumentPanel;
}  // namespace sifry

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    TextPanel* inputPanel() const { return inputPanel_; }
    TextPanel* outputPanel() const { return outputPanel_; }
    QLabel* inputLabel() const { return inputLabel_; }
    QLabel* outputLabel() const { return outputLabel_; }
    QToolBar* cipherToolBar() const { return cipherToolBar_; }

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
    // "Soubor"
    void openInput();
    void printInput();
    void saveInput();
    void saveOutput();
    void printOutput();
    // "Tisk zadání...": the output panel as a handout for the teams.
    void printHandout();
    void quit();

    // "Úpravy"
    void undoInput();
    void undoOutput();
    void copyInput();
    void cutInput();
    void pasteInput();
    void selectAllInput();
    void copyOutput();
    void cutOutput();
    void pasteOutput();
    void selectAllOutput();

    // "Nastavení"
    void chooseInputFont();
    void chooseInputColor();
    void chooseOutputFont();
    void chooseOutputColor();
    void saveSettings();

    // "Nápověda"
    void showHelp();
    void showDecodingHelp();
    void showAbout();

    // "Dešifrování": the last item, the solver's dialog.
    void solve();

private:
    using Handler = void (MainWindow::*)();

    void startFresh();
    void createPanels();
    void createActions();
    void createMenus();
    void createToolBar();
    void createPanelTools();
    void readSettings();

    QAction* makeAction(const QString& name, const QString& caption, Handler handler);
    QAction* action(const QString& name) const;
    QMenu* makeMenu(QWidget* parent, const QString& name, const QString& caption);
    void addItems(QMenu* menu, std::initializer_list<const char*> names);
    QToolButton* makePanelToolButton(const QString& name, const QString& hint, sifry::ToolGlyph glyph,
                                     std::function<void()> action);

    void runCipher(const sifry::CipherCommand& command);
    // What the parameter dialog set up for `dialog` and the key of `command`
    // was confirmed with; none when it was not confirmed. Neither a dialog
    // nor a key: the default parameters.
    std::optional<sifry::CommandParams> askCommandParams(const sifry::CipherCommand& command,
                                                         const std::optional<sifry::DialogSettings>& dialog);
    // One message per unmatched Morse group until the person asks for no
    // more of them in this run (`report` turns false).
    sifry::UnmatchedGroupHandler unmatchedGroupReporter(bool& report);

    void createDecodeMenu();
    QAction* makeDecodeAction(const sifry::CipherCommand& command);
    void runDecoder(const sifry::CipherCommand& command);
    void applyPanelTool(TextPanel* panel, sifry::PanelTool tool);
    void moveOutputToInput();
    void openPanel(TextPanel* panel);
    void savePanel(TextPanel* panel, sifry::DocumentPanel which);
    void printPanel(TextPanel* panel, sifry::DocumentPanel which);
    void choosePanelFont(TextPanel* panel);
    void choosePanelColor(TextPanel* panel);

    TextPanel* inputPanel_ = nullptr;
    TextPanel* outputPanel_ = nullptr;
    QLabel* inputLabel_ = nullptr;
    QLabel* outputLabel_ = nullptr;
    QToolBar* cipherToolBar_ = nullptr;

    std::optional<sifry::LetterRandom> random_;
    std::unique_ptr<sifry::Dialogs> ownDialogs_;
    sifry::Dialogs* dialogs_;
    sifry::PrintJobSink* printSink_ = nullptr;
    // The cipher that last wrote the output panel, for the handout's layout;
    // none after a decoder or the solver, whose output is running text.
    const sifry::CipherCommand* outputCommand_ = nullptr;
};

extern MainWindow* mainWindow;

// Object names of a command's controls, made from its command-line name:
// "cipher-shift" (the action of "Šifry" and the toolbar), "toolbar-shift"
// (its toolbar button) and "decode-shift" (the item of "Dešifrování").
QString CipherActionName(std::string_view cliName);
QString ToolBarButtonName(std::string_view cliName);
QString DecodeActionName(std::string_view cliName);
// "tool-input-fold": the button of a panel tool (a panel tool's command-line
// name, "clear" or "move-to-input") in the row of `panel`.
QString PanelToolButtonName(sifry::DocumentPanel panel, std::string_view toolName);
