// Construction of the main window: panels, menu, toolbar and panel tools,
// each wired to its handler (the handlers are in main_window_actions.cpp).
#include "app/main_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/documents/dialogs.h"
#include "app/icons/icons.h"
#include "app/keyboard_routes.h"
#include "app/messages.h"
#include "app/settings_file.h"
#include "app/settings_record.h"
#include "app/text_panel.h"

MainWindow* mainWindow = nullptr;

namespace {

QString utf8(const char* text) { return QString::fromUtf8(text); }

// Sizes of the toolbar and of the panel tool rows, in pixels.
constexpr QSize kIconSize(16, 16);
constexpr QSize kToolButtonSize(23, 22);
constexpr QSize kWideToolButtonSize(25, 22);  // "Přesune text do vstupního okna"
constexpr int kToolBarSeparatorWidth = 8;
constexpr QSize kInitialSize(569, 535);
// Room left around the window for the frame the window manager adds.
constexpr QSize kFrameAllowance(16, 48);

// The form's size, made smaller where the screen's free area (without the
// desktop's panels) is smaller, as with a large scale factor: the window then
// opens with all of it on the screen.
QSize FirstSize(const QScreen* screen) {
    if (!screen) return kInitialSize;
    return kInitialSize.boundedTo(screen->availableGeometry().size() - kFrameAllowance);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      ownDialogs_(std::make_unique<sifry::QtDialogs>(messages::AppTitle())),
      dialogs_(ownDialogs_.get()) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(messages::AppTitle());
    createPanels();
    createActions();
    createMenus();
    createToolBar();
    createPanelTools();
    startFresh();
}

MainWindow::~MainWindow() = default;

void MainWindow::setDialogs(sifry::Dialogs* dialogs) { dialogs_ = dialogs ? dialogs : ownDialogs_.get(); }

void MainWindow::seedRandom(std::uint64_t seed) { random_.emplace(seed); }

void MainWindow::startFresh() {
    random_.emplace(sifry::LetterRandom::FromClock());
    savedSettings.count = 1;
    savedSettings.skipBlanks = true;
    savedSettings.key.clear();
    readSettings();
}

void MainWindow::readSettings() {
    if (!LoadSettingsFile(kSettingsFileName, savedSettings)) return;
    // The font slots hold a reference that meant something only in the run
    // that wrote it, so the panels keep their own fonts.
    inputPanel_->SetColorValue(savedSettings.inputColor);
    outputPanel_->SetColorValue(savedSettings.outputColor);
}

void MainWindow::createPanels() {
    inputLabel_ = new QLabel(QStringLiteral("Vstupní text:"));
    inputLabel_->setObjectName(QStringLiteral("inputLabel"));
    outputLabel_ = new QLabel(QStringLiteral("Výstupní text:"));
    outputLabel_->setObjectName(QStringLiteral("outputLabel"));
    inputPanel_ = new TextPanel;
    inputPanel_->setObjectName(QStringLiteral("inputPanel"));
    outputPanel_ = new TextPanel;
    outputPanel_->setObjectName(QStringLiteral("outputPanel"));
    inputLabel_->setBuddy(inputPanel_);
    outputLabel_->setBuddy(outputPanel_);
}

QAction* MainWindow::makeAction(const QString& name, const QString& caption, Handler handler) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

QAction* MainWindow::action(const QString& name) const { return findChild<QAction*>(name, Qt::FindDirectChildrenOnly); }

namespace {

QString Named(const char* prefix, std::string_view cliName) {
    return QLatin1String(prefix) + QString::fromUtf8(cliName.data(), static_cast<qsizetype>(cliName.size()));
}

}  // namespace

QString CipherActionName(std::string_view cliName) { return Named("cipher-", cliName); }
QString ToolBarButtonName(std::string_view cliName) { return Named("toolbar-", cliName); }
QString DecodeActionName(std::string_view cliName) { return Named("decode-", cliName); }

void MainWindow::createActions() {
    // One action per cipher command, shared by "Šifry" and the toolbar.
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        auto* action = new QAction(sifry::CipherIcon(command.imageIndex), utf8(command.caption), this);
        action->setObjectName(CipherActionName(command.cliName));
        if (command.hintInMenu) {
            action->setToolTip(utf8(command.hint));
            action->setStatusTip(utf8(command.hint));
        }
        connect(action, &QAction::triggered, this, [this, &command] { runCipher(command); });
    }

    struct Item {
        const char* name;
        const char* caption;
        Handler handler;
    };
    static const Item items[] = {
        {"open-input", "Otevřít", &MainWindow::openInput},
        {"print-input", "Tisknout", &MainWindow::printInput},
        {"save-input", "Uložit", &MainWindow::saveInput},
        {"save-output", "Uložit", &MainWindow::saveOutput},
        {"print-output", "Tisknout", &MainWindow::printOutput},
        {"print-handout", "Tisk zadání...", &MainWindow::printHandout},
        {"quit", "Konec", &MainWindow::quit},
        {"undo-input", "Zpět vstup", &MainWindow::undoInput},
        {"undo-output", "Zpět výstup", &MainWindow::undoOutput},
        {"copy-input", "Kopírovat", &MainWindow::copyInput},
        {"cut-input", "Vymout", &MainWindow::cutInput},
        {"paste-input", "Vložit", &MainWindow::pasteInput},
        {"select-all-input", "Vybrat vše", &MainWindow::selectAllInput},
        {"copy-output", "Kopírovat", &MainWindow::copyOutput},
        {"cut-output", "Vyjmout", &MainWindow::cutOutput},
        {"paste-output", "Vložit", &MainWindow::pasteOutput},
        {"select-all-output", "Vybrat vše", &MainWindow::selectAllOutput},
        {"font-input", "Písmo", &MainWindow::chooseInputFont},
        {"color-input", "Barva", &MainWindow::chooseInputColor},
        {"font-output", "Písmo", &MainWindow::chooseOutputFont},
        {"color-output", "Barva", &MainWindow::chooseOutputColor},
        {"save-settings", "Uložit nastavení", &MainWindow::saveSettings},
        {"help", "Šifry...", &MainWindow::showHelp},
        {"help-decoding", "Dešifrování a luštění...", &MainWindow::showDecodingHelp},
        {"about", "O programu...", &MainWindow::showAbout},
    };
    for (const Item& item : items) makeAction(utf8(item.name), utf8(item.caption), item.handler);

    // The usual keys where nothing else claims them. Undo and the clipboard
    // keys stay with the panels themselves, so they act on the panel that has
    // the focus rather than on the one a menu item names.
    static const std::pair<const char*, QKeySequence::StandardKey> shortcuts[] = {
        {"open-input", QKeySequence::Open},
        {"save-input", QKeySequence::Save},
        {"print-input", QKeySequence::Print},
        {"quit", QKeySequence::Quit},
    };
    for (const auto& [name, key] : shortcuts) action(utf8(name))->setShortcuts(key);
    // Platforms without a key scheme of their own (offscreen, minimal) have
    // no Quit key; Ctrl+Q is what Linux desktops use.
    QAction* exit = action(QStringLiteral("quit"));
    if (exit->shortcuts().isEmpty()) exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

QMenu* MainWindow::makeMenu(QWidget* parent, const QString& name, const QString& caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    if (auto* parentMenu = qobject_cast<QMenu*>(parent))
        parentMenu->addMenu(menu);
    else
        menuBar()->addMenu(menu);
    return menu;
}

// Adds the named actions in order; "-" is a separator.
void MainWindow::addItems(QMenu* menu, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (std::string_view(name) == "-")
            menu->addSeparator()->setObjectName(QStringLiteral("separator"));
        else
            menu->addAction(action(utf8(name)));
    }
}

void MainWindow::createMenus() {
    QMenu* file = makeMenu(this, QStringLiteral("menu-file"), QStringLiteral("&Soubor"));
    addItems(makeMenu(file, QStringLiteral("menu-file-input"), QStringLiteral("Vstupní soubor")),
             {"open-input", "print-input", "save-input"});
    addItems(makeMenu(file, QStringLiteral("menu-file-output"), QStringLiteral("Výstuní soubor")),
             {"save-output", "print-output"});
    addItems(file, {"print-handout", "-", "quit"});

    QMenu* edit = makeMenu(this, QStringLiteral("menu-edit"), QStringLiteral("Úp&ravy"));
    addItems(edit, {"undo-input", "undo-output", "-"});
    addItems(makeMenu(edit, QStringLiteral("menu-edit-input"), QStringLiteral("Vstupní panel")),
             {"copy-input", "cut-input", "paste-input", "-", "select-all-input"});
    addItems(makeMenu(edit, QStringLiteral("menu-edit-output"), QStringLiteral("Výstupní panel")),
             {"copy-output", "cut-output", "paste-output", "-", "select-all-output"});

    QMenu* ciphers = makeMenu(this, QStringLiteral("menu-ciphers"), QStringLiteral("Ši&fry"));
    ciphers->setToolTipsVisible(true);  // the one item with a hint shows it
    QMenu* more = nullptr;
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        if (command.submenu != nullptr) continue;
        ciphers->addAction(action(CipherActionName(command.cliName)));
        if (command.separatorAfter) ciphers->addSeparator()->setObjectName(QStringLiteral("separator"));
    }
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        if (command.submenu == nullptr) continue;
        if (!more) {
            if (!ciphers->actions().constLast()->isSeparator())
                ciphers->addSeparator()->setObjectName(QStringLiteral("separator"));
            more = makeMenu(ciphers, QStringLiteral("menu-more-ciphers"), utf8(command.submenu));
            more->setToolTipsVisible(true);
        }
        more->addAction(action(CipherActionName(command.cliName)));
    }

    createDecodeMenu();

    QMenu* settings = makeMenu(this, QStringLiteral("menu-settings"), QStringLiteral("&Nastavení"));
    addItems(makeMenu(settings, QStringLiteral("menu-settings-input"), QStringLiteral("Vstupní panel")),
             {"font-input", "color-input"});
    addItems(makeMenu(settings, QStringLiteral("menu-settings-output"), QStringLiteral("Výstupní panel")),
             {"font-output", "color-output"});
    addItems(settings, {"save-settings"});

    addItems(makeMenu(this, QStringLiteral("menu-help"), QStringLiteral("Nápo&věda")),
             {"help", "help-decoding", "about"});

    // Keyboard routes: the marked letters above with Alt, F10 into the menu
    // bar, and the file keys on the panel the user is in.
    sifry::OpenMenuBarOnF10(*menuBar());
    auto* panelKeys = new sifry::PanelKeys(outputPanel_, this);
    panelKeys->add(QKeySequence::Save, action(QStringLiteral("save-input")), action(QStringLiteral("save-output")));
    panelKeys->add(QKeySequence::Print, action(QStringLiteral("print-input")), action(QStringLiteral("print-output")));
}

void MainWindow::createToolBar() {
    cipherToolBar_ = addToolBar(QStringLiteral("cipherToolBar"));
    cipherToolBar_->setObjectName(QStringLiteral("cipherToolBar"));
    cipherToolBar_->setMovable(false);
    cipherToolBar_->setFloatable(false);
    cipherToolBar_->setIconSize(kIconSize);
    cipherToolBar_->layout()->setSpacing(0);  // buttons side by side, as in the original form
    // The toolbar is always there; its context menu would only offer to hide it.
    cipherToolBar_->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        if (command.submenu != nullptr) continue;
        QAction* commandAction = action(CipherActionName(command.cliName));
        auto* button = new QToolButton(cipherToolBar_);
        button->setObjectName(ToolBarButtonName(command.cliName));
        button->setText(utf8(command.caption));
        button->setIcon(sifry::CipherIcon(command.imageIndex));
        button->setIconSize(kIconSize);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFixedSize(kToolButtonSize);
        button->setToolTip(utf8(command.hint));
        button->setStatusTip(utf8(command.hint));
        button->setAccessibleName(utf8(command.hint));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        // The button triggers the command's action rather than showing it,
        // so that its hint stays the button's own (the menu shows only some).
        connect(button, &QToolButton::clicked, commandAction, &QAction::trigger);
        cipherToolBar_->addWidget(button);
        if (command.separatorAfter) {
            QAction* separator = cipherToolBar_->addSeparator();
            if (QWidget* line = cipherToolBar_->widgetForAction(separator)) line->setFixedWidth(kToolBarSeparatorWidth);
        }
    }
}

QToolButton* MainWindow::makePanelToolButton(const QString& name, const QString& hint, sifry::ToolGlyph glyph,
                                             std::function<void()> action) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(sifry::PanelToolIcon(glyph));
    button->setIconSize(kIconSize);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAccessibleName(hint);
    button->setFixedSize(glyph == sifry::ToolGlyph::MoveToInput ? kWideToolButtonSize : kToolButtonSize);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, std::move(action));
    return button;
}

namespace {

// A tool button of a panel's row, named by the tool: a panel tool of the
// command table by its command-line name, or one of the window's own.
struct PlacedTool {
    const char* name;
    int gapBefore;  // pixels
};

// The window's own tools, which move text between the panels.
constexpr char kClearTool[] = "clear";
constexpr char kMoveToInputTool[] = "move-to-input";

// The gaps are those of the original 561-pixel form (buttons at 384, 416,
// 440, 480, 504, 528), so both rows start in the same column and keep their
// distance from the right edge when the window is resized.
constexpr PlacedTool kInputTools[] = {{"strip-blanks", 0}, {"upper", 9}, {"lower", 1}, {"fold", 17}, {kClearTool, 1}};
constexpr PlacedTool kOutputTools[] = {{"strip-blanks", 0}, {"upper", 9},    {"lower", 1},
                                       {"fold", 17},        {kClearTool, 1}, {kMoveToInputTool, 1}};
constexpr int kInputToolsRightMargin = 34;
constexpr int kOutputToolsRightMargin = 8;

}  // namespace

QString PanelToolButtonName(sifry::DocumentPanel panel, std::string_view toolName) {
    return Named(panel == sifry::DocumentPanel::Input ? "tool-input-" : "tool-output-", toolName);
}

void MainWindow::createPanelTools() {
    using sifry::DocumentPanel;
    // A row: its label at the left, the buttons at the right.
    auto row = [this](DocumentPanel which, QLabel* label, std::span<const PlacedTool> tools, int rightMargin) {
        TextPanel* panel = which == DocumentPanel::Input ? inputPanel_ : outputPanel_;
        auto* layout = new QHBoxLayout;
        layout->setSpacing(0);
        layout->addSpacing(1);
        layout->addWidget(label, 0, Qt::AlignVCenter);
        layout->addStretch(1);
        for (const PlacedTool& placed : tools) {
            const std::string_view name = placed.name;
            QString hint;
            std::function<void()> run;
            if (const sifry::PanelToolInfo* tool = sifry::FindPanelToolByCliName(name)) {
                hint = utf8(tool->hint);
                run = [this, panel, which = tool->tool] { applyPanelTool(panel, which); };
            } else if (name == kClearTool) {
                hint = which == DocumentPanel::Input ? QStringLiteral("Smaže obsah horního panelu")
                                                     : QStringLiteral("Smaže obsak spodního panelu");
                run = [panel] { panel->Clear(); };
            } else {
                hint = QStringLiteral("Přesune text do vstupního okna");
                run = [this] { moveOutputToInput(); };
            }
            layout->addSpacing(placed.gapBefore);
            layout->addWidget(
                makePanelToolButton(PanelToolButtonName(which, name), hint, sifry::GlyphOfTool(name), std::move(run)));
        }
        layout->addSpacing(rightMargin);
        return layout;
    };

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Client"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(4);
    layout->addLayout(row(DocumentPanel::Input, inputLabel_, kInputTools, kInputToolsRightMargin));
    layout->addSpacing(2);
    layout->addWidget(inputPanel_, 1);
    layout->addSpacing(7);
    layout->addLayout(row(DocumentPanel::Output, outputLabel_, kOutputTools, kOutputToolsRightMargin));
    layout->addSpacing(2);
    layout->addWidget(outputPanel_, 1);
    setCentralWidget(central);
    resize(FirstSize(screen()));
}
