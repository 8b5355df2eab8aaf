// Construction of the main window: panels, menu, toolbar and panel tools,
// each wired to its handler (the handlers are in Unit1Handlers.cpp).
#include "app/Unit1.h"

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

#include "app/KeyboardRoutes.h"
#include "app/Messages.h"
#include "app/RichEdit.h"
#include "app/Setup.h"
#include "app/SetupFile.h"
#include "app/documents/dialogs.h"
#include "app/icons/icons.h"

// Null until CreateForms() makes the window, and null again after DestroyForms().
TForm1* Form1 = nullptr;

namespace {

// The tables below keep names and captions as UTF-8 literals; Qt wants them as QString.
QString utf8(const char* text) { return QString::fromUtf8(text); }

// Sizes of the toolbar and of the panel tool rows, in pixels.
constexpr QSize kIconSize(16, 16);
constexpr QSize kToolButtonSize(23, 22);
constexpr QSize kWideToolButtonSize(25, 22);  // SpeedButton1
constexpr int kToolBarSeparatorWidth = 8;
constexpr QSize kInitialSize(569, 535);
// Room left around the window for the frame the window manager adds.
constexpr QSize kFrameAllowance(16, 48);

// The form's size, made smaller where the screen's free area (without the
// desktop's panels) is smaller, as with a large scale factor: the window then
// opens with all of it on the screen.
QSize FirstSize(const QScreen* screen) {
    // With no screen to measure, the full initial size is used.
    if (!screen) return kInitialSize;
    // Width and height are limited separately: a free area of 1280 by 560 less the allowance is
    // 1264 by 512, so the window opens at 569 by 512.
    return kInitialSize.boundedTo(screen->availableGeometry().size() - kFrameAllowance);
}

}  // namespace

// The order of the calls matters. The menus look up the actions by object name, the panel tools
// lay out the labels and panels made first, and FormCreate() may colour the panels. In the
// initialiser list dialogs_ takes its pointer from ownDialogs_, which the class declares before it
// and so initialises first.
TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent),
      ownDialogs_(std::make_unique<sifry::QtDialogs>(messages::AppTitle())),
      dialogs_(ownDialogs_.get()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(messages::AppTitle());
    createPanels();
    createActions();
    createMenus();
    createToolBar();
    createPanelTools();
    FormCreate();
}

// Defined here because the unique_ptr member needs the complete sifry::Dialogs type to delete it,
// and the header only declares that class.
TForm1::~TForm1() = default;

// The window does not own the object passed in, so it must live as long as it is set here.
// ownDialogs_ is kept meanwhile, which is what lets nullptr switch back.
void TForm1::setDialogs(sifry::Dialogs* dialogs) { dialogs_ = dialogs ? dialogs : ownDialogs_.get(); }

// Replaces the generator FormCreate() made from the clock. It has to be called after construction,
// and the same seed again restarts the same sequence.
void TForm1::seedRandom(std::uint64_t seed) { random_.emplace(seed); }

void TForm1::FormCreate() {
    random_.emplace(sifry::LetterRandom::FromClock());
    // Setup is global and outlives a window, so these two are put back to their defaults here.
    // This comes before the file is read, otherwise it would overwrite the saved values.
    Setup.Count = 1;
    Setup.SkipBlanks = true;
    readSettings();
}

void TForm1::readSettings() {
    // The name has no directory, so the file is looked for in the current one. The panels are
    // recoloured only after a whole record was read.
    if (!LoadSetupFile(kSetupFileName, Setup)) return;
    // The font slots hold a reference that meant something only in the run
    // that wrote it, so the panels keep their own fonts.
    RichEdit1->SetColorValue(Setup.InputColor);
    RichEdit2->SetColorValue(Setup.OutputColor);
}

// The labels and panels have no parent yet; they get one when createPanelTools() puts them into
// the central widget's layout.
void TForm1::createPanels() {
    Label1 = new QLabel(QStringLiteral("Vstupní text:"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Výstupní text:"));
    Label2->setObjectName(QStringLiteral("Label2"));
    RichEdit1 = new RichEdit;
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit2 = new RichEdit;
    RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    // Neither caption marks a letter with &, so the link adds no Alt key; it tells accessibility
    // tools which label belongs to which panel.
    Label1->setBuddy(RichEdit1);
    Label2->setBuddy(RichEdit2);
}

// The action becomes a direct child of the window under `name`, and the menus and shortcuts find
// it again by that name. Names must therefore be unique among the window's actions, as a lookup
// returns a single match.
QAction* TForm1::makeAction(const QString& name, const QString& caption, Handler handler) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

std::span<const CipherControls> CipherControlTable() {
    // Static, so spans over the table and pointers to its rows stay valid until the program ends.
    // In the last row one slot, ToolButton21Click, serves both the menu item and the button.
    static const CipherControls table[] = {
        {"morse", "LatinMorse1", &TForm1::LatinMorse1Click, "ToolButton1", &TForm1::ToolButton1Click},
        {"unmorse", "MorseLatin1", &TForm1::MorseLatin1Click, "ToolButton2", &TForm1::ToolButton2Click},
        {"reverse", "extpozptku1", &TForm1::extpozptku1Click, "ToolButton3", &TForm1::ToolButton3Click},
        {"swap", "Vzmnnsousednchznak1", &TForm1::Vzmnnsousednchznak1Click, "ToolButton15", &TForm1::ToolButton15Click},
        {"shift", "Posunznak1", &TForm1::Posunznak1Click, "ToolButton4", &TForm1::ToolButton4Click},
        {"pad", "Proloitnhodznakem1", &TForm1::Proloitnhodznakem1Click, "ToolButton5", &TForm1::ToolButton5Click},
        {"interleave", "Prolozeniznakuznakem1", &TForm1::Prolozeniznakuznakem1Click, "ToolButton16",
         &TForm1::ToolButton16Click},
        {"skip", "Vymantznak1", &TForm1::Vymantznak1Click, "ToolButton9", &TForm1::ToolButton9Click},
        {"neighbours", "Nahrazensousednmiznakyabecedy1", &TForm1::Nahrazensousednmiznakyabecedy1Click, "ToolButton17",
         &TForm1::ToolButton17Click},
        {"columns", "Spirla1", &TForm1::Spirla1Click, "ToolButton11", &TForm1::ToolButton11Click},
        {"columns-alt", "Sloupcedolunahoru1", &TForm1::Sloupcedolunahoru1Click, "ToolButton12",
         &TForm1::ToolButton12Click},
        {"rows-lr", "Radkydoravadoleva1", &TForm1::Radkydoravadoleva1Click, "ToolButton13", &TForm1::ToolButton13Click},
        {"rows-rl", "dkydolevadoprava1", &TForm1::dkydolevadoprava1Click, "ToolButton14", &TForm1::ToolButton14Click},
        {"spiral", "Spirla2", &TForm1::Spirla2Click, "ToolButton18", nullptr},
        {"numbers", "Nahrazenpsmenzaslovabeced1", &TForm1::Nahrazenpsmenzaslovabeced1Click, "ToolButton19", nullptr},
        {"sets", "Rozdlenpsmentextudonmnoin1", &TForm1::ToolButton21Click, "ToolButton21", nullptr},
    };
    return table;
}

// Compares the whole name, case included, and returns nullptr when no row has it. The pointer
// leads into the static table, so the caller must not delete it.
const CipherControls* FindCipherControls(std::string_view cliName) {
    for (const CipherControls& controls : CipherControlTable())
        if (cliName == controls.cliName) return &controls;
    return nullptr;
}

namespace {

// The window's controls of a command of the library; every command has them.
const CipherControls& ControlsOf(const sifry::CipherCommand& command) {
    const CipherControls* controls = FindCipherControls(command.cliName);
    // qFatal ends the program. A command added to the library without a row in the table above
    // thus stops the window while it is being built, instead of leaving a null row to be used
    // later.
    if (!controls) qFatal("no window controls for the command \"%s\"", command.cliName);
    return *controls;
}

}  // namespace

void TForm1::createActions() {
    // The library supplies the caption, icon and hint of each command, the table the object name
    // and the handler. The two are joined by the command-line name, not by position.
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        const CipherControls& controls = ControlsOf(command);
        QAction* action = makeAction(utf8(controls.menuItem), utf8(command.caption), controls.handler);
        action->setIcon(sifry::CipherIcon(command.imageIndex));
        // Of the menu items only this one carries its button's hint.
        if (std::string_view(command.cliName) == "neighbours") {
            action->setToolTip(utf8(command.hint));
            action->setStatusTip(utf8(command.hint));
        }
    }

    // The items of the other menus. Captions repeat, as "Uložit" does for both panels, so the
    // object name is what tells two actions apart.
    struct Item {
        const char* name;
        const char* caption;
        Handler handler;
    };
    static const Item items[] = {
        {"Otevt1", "Otevřít", &TForm1::Otevt1Click},
        {"Tisk1", "Tisknout", &TForm1::Tisk1Click},
        {"Uloit", "Uložit", &TForm1::UloitClick},
        {"Uloit1", "Uložit", &TForm1::Uloit1Click},
        {"isknout1", "Tisknout", &TForm1::isknout1Click},
        {"Konec1", "Konec", &TForm1::Konec1Click},
        {"Zpt1", "Zpět vstup", &TForm1::Zpt1Click},
        {"Znovuvstup1", "Zpět výstup", &TForm1::Znovuvstup1Click},
        {"Koprovat1", "Kopírovat", &TForm1::Koprovat1Click},
        {"Vymout1", "Vymout", &TForm1::Vymout1Click},
        {"Vloit1", "Vložit", &TForm1::Vloit1Click},
        {"Vybratve1", "Vybrat vše", &TForm1::Vybratve1Click},
        {"Koprovat2", "Kopírovat", &TForm1::Koprovat2Click},
        {"Vyjmout1", "Vyjmout", &TForm1::Vyjmout1Click},
        {"Vloit2", "Vložit", &TForm1::Vloit2Click},
        {"Vybratve2", "Vybrat vše", &TForm1::Vybratve2Click},
        {"Font1", "Písmo", &TForm1::Font1Click},
        {"Barva1", "Barva", &TForm1::Barva1Click},
        {"Font2", "Písmo", &TForm1::Font2Click},
        {"Barva2", "Barva", &TForm1::Barva2Click},
        {"Uloitnastaven1", "Uložit nastavení", &TForm1::Uloitnastaven1Click},
        {"Npovda2", "Šifry...", &TForm1::Npovda2Click},
        {"Oprogramu1", "O programu...", &TForm1::Oprogramu1Click},
    };
    // The returned pointers can be dropped: the window owns the actions, and addItems() finds them
    // by name.
    for (const Item& item : items) makeAction(utf8(item.name), utf8(item.caption), item.handler);

    // The usual keys where nothing else claims them. Undo and the clipboard
    // keys stay with the panels themselves, so they act on the panel that has
    // the focus rather than on the one a menu item names.
    static const std::pair<const char*, QKeySequence::StandardKey> shortcuts[] = {
        {"Otevt1", QKeySequence::Open},
        {"Uloit", QKeySequence::Save},
        {"Tisk1", QKeySequence::Print},
        {"Konec1", QKeySequence::Quit},
    };
    // The lookup result is used without a test, so a name listed in `shortcuts` must also be in
    // `items`. setShortcuts() takes every key the platform binds to the standard key, which may be
    // none.
    for (const auto& [name, key] : shortcuts)
        findChild<QAction*>(utf8(name), Qt::FindDirectChildrenOnly)->setShortcuts(key);
    // Platforms without a key scheme of their own (offscreen, minimal) have
    // no Quit key; Ctrl+Q is what Linux desktops use.
    auto* exit = findChild<QAction*>(QStringLiteral("Konec1"), Qt::FindDirectChildrenOnly);
    // Tested only after the loop above has assigned the platform's keys, so that a Quit key it
    // does provide is kept.
    if (exit->shortcuts().isEmpty()) exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

QMenu* TForm1::makeMenu(QWidget* parent, const QString& name, const QString& caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    // The parent decides the place: under a QMenu the new menu becomes a submenu, under anything
    // else it goes into the menu bar. Either way it is appended, so the order of the calls is the
    // order on the screen.
    if (auto* parentMenu = qobject_cast<QMenu*>(parent))
        parentMenu->addMenu(menu);
    else
        menuBar()->addMenu(menu);
    return menu;
}

// Adds the named actions in order; a name starting with '-' is a separator
// of that name.
void TForm1::addItems(QMenu* menu, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // "-N1" gives a separator named "N1". Any other name must belong to an action that
        // createActions() has already made, because the lookup is not tested.
        if (name[0] == '-')
            menu->addSeparator()->setObjectName(utf8(name + 1));
        else
            menu->addAction(findChild<QAction*>(utf8(name), Qt::FindDirectChildrenOnly));
    }
}

void TForm1::createMenus() {
    // The & marks the letter that opens the menu with Alt. The top-level captions in this method
    // use S, R, F, N and V; a new one needs a letter of its own.
    QMenu* file = makeMenu(this, QStringLiteral("Soubor1"), QStringLiteral("&Soubor"));
    addItems(makeMenu(file, QStringLiteral("Vstupnsoubor1"), QStringLiteral("Vstupní soubor")),
             {"Otevt1", "Tisk1", "Uloit"});
    addItems(makeMenu(file, QStringLiteral("Vstunsoubor1"), QStringLiteral("Výstuní soubor")), {"Uloit1", "isknout1"});
    // Added after the two submenus, so the separator and "Konec" stand at the bottom of the menu.
    addItems(file, {"-N1", "Konec1"});

    QMenu* edit = makeMenu(this, QStringLiteral("pravy1"), QStringLiteral("Úp&ravy"));
    addItems(edit, {"Zpt1", "Znovuvstup1", "-N8"});
    addItems(makeMenu(edit, QStringLiteral("Vstupnpanel3"), QStringLiteral("Vstupní panel")),
             {"Koprovat1", "Vymout1", "Vloit1", "-N7", "Vybratve1"});
    addItems(makeMenu(edit, QStringLiteral("Vstupnpanel4"), QStringLiteral("Výstupní panel")),
             {"Koprovat2", "Vyjmout1", "Vloit2", "-N6", "Vybratve2"});

    QMenu* ciphers = makeMenu(this, QStringLiteral("ifry1"), QStringLiteral("Ši&fry"));
    ciphers->setToolTipsVisible(true);  // the one item with a hint shows it
    // Handed out in turn to the commands marked separatorAfter. The test on `separators` below
    // keeps the index inside this array; once the five names are used, no further separator is
    // added to the menu.
    static const char* const separatorNames[] = {"N2", "N3", "N4", "N5", "N9"};
    std::size_t separators = 0;
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        // The action made in createActions() is reused, so its icon, caption and handler are not
        // set again here.
        ciphers->addAction(findChild<QAction*>(utf8(ControlsOf(command).menuItem), Qt::FindDirectChildrenOnly));
        if (command.separatorAfter && separators < std::size(separatorNames))
            ciphers->addSeparator()->setObjectName(utf8(separatorNames[separators++]));
    }

    // Called at this point because menus are appended: what it adds to the menu bar stands between
    // the ciphers and the settings.
    createDecodeMenu();

    QMenu* settings = makeMenu(this, QStringLiteral("Nastaven1"), QStringLiteral("&Nastavení"));
    addItems(makeMenu(settings, QStringLiteral("Vstupnpanel1"), QStringLiteral("Vstupní panel")), {"Font1", "Barva1"});
    addItems(makeMenu(settings, QStringLiteral("Vstupnpanel2"), QStringLiteral("Výstupní panel")), {"Font2", "Barva2"});
    addItems(settings, {"Uloitnastaven1"});

    addItems(makeMenu(this, QStringLiteral("Npovda1"), QStringLiteral("Nápo&věda")), {"Npovda2", "Oprogramu1"});

    // Keyboard routes: the marked letters above with Alt, F10 into the menu
    // bar, and the file keys on the panel the user is in.
    sifry::OpenMenuBarOnF10(*menuBar());
    auto* panelKeys = new sifry::PanelKeys(RichEdit2, this);
    auto item = [this](const char* name) { return findChild<QAction*>(utf8(name), Qt::FindDirectChildrenOnly); };
    // For one key, the input panel's item comes first and the output panel's second. Swapping them
    // would send the key to the wrong panel's file.
    panelKeys->add(QKeySequence::Save, item("Uloit"), item("Uloit1"));
    panelKeys->add(QKeySequence::Print, item("Tisk1"), item("isknout1"));
}

void TForm1::createToolBar() {
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(kIconSize);
    ToolBar1->layout()->setSpacing(0);  // buttons side by side, as in the original form
    // The toolbar is always there; its context menu would only offer to hide it.
    ToolBar1->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Runs through the same library list as the cipher menu, so the buttons and the menu items
    // stand in the same order.
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        const CipherControls& controls = ControlsOf(command);
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(utf8(controls.toolButton));
        button->setText(utf8(command.caption));
        button->setIcon(sifry::CipherIcon(command.imageIndex));
        button->setIconSize(kIconSize);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFixedSize(kToolButtonSize);
        button->setToolTip(utf8(command.hint));
        button->setStatusTip(utf8(command.hint));
        // The button shows only its icon, so the hint is also given as the name a screen reader
        // speaks.
        button->setAccessibleName(utf8(command.hint));
        button->setAutoRaise(true);
        // A click leaves the keyboard focus where it was, so the person can go on typing in the
        // same panel.
        button->setFocusPolicy(Qt::NoFocus);
        // The "spiral", "numbers" and "sets" rows have no handler for the button and fall back to
        // the menu's. Connecting both would run the command twice for one click.
        connect(button, &QToolButton::clicked, this,
                controls.toolButtonHandler ? controls.toolButtonHandler : controls.handler);
        ToolBar1->addWidget(button);
        if (command.separatorAfter) {
            QAction* separator = ToolBar1->addSeparator();
            // The separator is an action; its width can be set only on the widget the toolbar made
            // for it, if there is one.
            if (QWidget* line = ToolBar1->widgetForAction(separator)) line->setFixedWidth(kToolBarSeparatorWidth);
        }
    }
}

// `number` selects the object name, the icon and the width together: 10 gives "SpeedButton10" and
// the 23-pixel size. The button has no parent until its row is added to the window's layout.
QToolButton* TForm1::makeSpeedButton(int number, const QString& hint, Handler handler) {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("SpeedButton%1").arg(number));
    button->setIcon(sifry::PanelToolIcon(sifry::PanelToolOfSpeedButton(number)));
    button->setIconSize(kIconSize);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAccessibleName(hint);
    // Only number 1 is wider, at 25 pixels; the right margin of the output row counts on this.
    button->setFixedSize(number == 1 ? kWideToolButtonSize : kToolButtonSize);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, handler);
    return button;
}

void TForm1::createPanelTools() {
    // Takes the hint from the library's list of tools. A tool missing there gives an empty string,
    // and so a button without a hint.
    auto toolHint = [](sifry::PanelTool tool) {
        for (const sifry::PanelToolInfo& info : sifry::PanelTools())
            if (info.tool == tool) return utf8(info.hint);
        return QString();
    };
    using sifry::PanelTool;
    // Each of these four texts is used for two buttons, one per panel.
    const QString upper = toolHint(PanelTool::Upper), lower = toolHint(PanelTool::Lower);
    const QString strip = toolHint(PanelTool::StripBlanks), fold = toolHint(PanelTool::FoldCzech);
    // The numbers do not follow the screen. The input row holds 8, 4, 5, 10 and 6, the output row
    // 9, 2, 3, 11, 7 and 1.
    SpeedButton1 = makeSpeedButton(1, QStringLiteral("Přesune text do vstupního okna"), &TForm1::SpeedButton1Click);
    SpeedButton2 = makeSpeedButton(2, upper, &TForm1::SpeedButton2Click);
    SpeedButton3 = makeSpeedButton(3, lower, &TForm1::SpeedButton3Click);
    SpeedButton4 = makeSpeedButton(4, upper, &TForm1::SpeedButton4Click);
    SpeedButton5 = makeSpeedButton(5, lower, &TForm1::SpeedButton5Click);
    SpeedButton6 = makeSpeedButton(6, QStringLiteral("Smaže obsah horního panelu"), &TForm1::SpeedButton6Click);
    SpeedButton7 = makeSpeedButton(7, QStringLiteral("Smaže obsak spodního panelu"), &TForm1::SpeedButton7Click);
    SpeedButton8 = makeSpeedButton(8, strip, &TForm1::SpeedButton8Click);
    SpeedButton9 = makeSpeedButton(9, strip, &TForm1::SpeedButton9Click);
    SpeedButton10 = makeSpeedButton(10, fold, &TForm1::SpeedButton10Click);
    SpeedButton11 = makeSpeedButton(11, fold, &TForm1::SpeedButton11Click);

    // A row: its label at the left, the buttons at the right. The gaps are
    // those of the original 561-pixel form (buttons at 384, 416, 440, 480,
    // 504, 528), so both rows start in the same column and keep their
    // distance from the right edge when the window is resized.
    struct Placed {
        QToolButton* button;
        // Empty pixels between the right edge of the button before and this one, as the layout's
        // own spacing is 0. The second button stands at 416 and the first ends at 384 + 23 = 407,
        // which gives 9.
        int gapBefore;
    };
    auto row = [](QLabel* label, std::initializer_list<Placed> buttons, int rightMargin) {
        // Made without a parent; addLayout() below takes it over and gives its widgets to the
        // central widget.
        auto* layout = new QHBoxLayout;
        layout->setSpacing(0);
        layout->addSpacing(1);
        layout->addWidget(label, 0, Qt::AlignVCenter);
        // Takes all the spare width, which holds the label at the left and the buttons at the
        // right.
        layout->addStretch(1);
        for (const Placed& placed : buttons) {
            layout->addSpacing(placed.gapBefore);
            layout->addWidget(placed.button);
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
    // The last button of this row covers 504 to 527, and 527 + 34 = 561, the full width. Changing
    // a button's width or a gap means changing this margin too.
    layout->addLayout(row(
        Label1, {{SpeedButton8, 0}, {SpeedButton4, 9}, {SpeedButton5, 1}, {SpeedButton10, 17}, {SpeedButton6, 1}}, 34));
    layout->addSpacing(2);
    // Both panels have stretch 1 and the rows none, so extra height is shared equally between the
    // panels.
    layout->addWidget(RichEdit1, 1);
    layout->addSpacing(7);
    // One button more than the row above: its gap of 1, its width of 25 and the margin of 8 add up
    // to the 34 used there. This keeps the first five buttons of both rows in line.
    layout->addLayout(row(Label2,
                          {{SpeedButton9, 0},
                           {SpeedButton2, 9},
                           {SpeedButton3, 1},
                           {SpeedButton11, 17},
                           {SpeedButton7, 1},
                           {SpeedButton1, 1}},
                          8));
    layout->addSpacing(2);
    layout->addWidget(RichEdit2, 1);
    // The window takes ownership of the central widget and, through it, of the labels, panels and
    // buttons, so the destructor has nothing to delete by hand.
    setCentralWidget(central);
    // Only the opening size is limited here; the person can still resize the window afterwards.
    resize(FirstSize(screen()));
}
