// The main window as it starts: start-up without a display, the menu tree,
// the toolbar, the panel tool rows, and the editing and settings items.
#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/documents/dialogs.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/text_panel.h"
#include "ciphers/commands.h"
#include "support/window_fixture.h"

namespace {

// The menu as "name caption" lines, submenus indented, separators as "name -".
void Describe(QMenu* menu, const QString& indent, QStringList& out) {
    // Walks the items in the order they are shown, so comparing the lines checks the order as well
    // as the names and captions.
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            // A submenu is named by the QMenu's own object name, not by that of the action that
            // opens it. A test that looks for a submenu must use the same name.
            out << indent + sub->objectName() + " " + sub->title();
            // Two more spaces for each level down. The tests rely on this indent to tell a
            // submenu's items from those of the menu itself.
            Describe(sub, indent + "  ", out);
        } else if (action->isSeparator()) {
            out << indent + action->objectName() + " -";
        } else {
            out << indent + action->objectName() + " " + action->text();
        }
    }
}

}  // namespace

// Each slot opens its own window and looks at it from outside, finding actions, menus and buttons
// by object name; the two display tests need no window. Expected lists come from two sources:
// written out in full where the exact captions matter, and built from sifry::CipherCommands()
// where the controls must follow that table. The later slots trigger actions and check the panels,
// the clipboard and the fonts, with dialogs answered through dialogs_ or answerer().
class WindowTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void displayCheck_data();
    void displayCheck();
    void programWithoutDisplaySaysHowToRunIt();
    void titleAndLabels();
    void menuTree();
    void cipherMenuFollowsTheCommandTable();
    void everyCommandHasItsControls();
    void moreCiphersSubmenus();
    void toolBar();
    void panelToolRows();
    void exitClosesTheWindow();
    void editItemsActOnTheirPanel();
    void fontItems();
    void fontDialogKeepsTheFamilyWhenOnlyTheSizeChanges();
};

void WindowTest::displayCheck_data() {
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("available");
    QTest::newRow("nothing") << QStringList() << QStringList() << false;
    // A variable that is set but empty counts as no display, the same as one that is not set.
    QTest::newRow("empty DISPLAY") << QStringList{"DISPLAY="} << QStringList() << false;
    QTest::newRow("X") << QStringList{"DISPLAY=:0"} << QStringList() << true;
    QTest::newRow("Wayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QStringList() << true;
    QTest::newRow("platform variable") << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList() << true;
    // The command line alone is enough, even when no variable is set.
    QTest::newRow("platform argument") << QStringList() << QStringList{"-platform", "offscreen"} << true;
}

void WindowTest::displayCheck() {
    QFETCH(QStringList, variables);
    QFETCH(QStringList, arguments);
    QFETCH(bool, available);
    std::map<std::string, std::string> env;
    // Splits at the first "=" only, so the value may contain more of them. "DISPLAY=" becomes a
    // name with an empty value, which is a different case from a missing name.
    for (const QString& v : variables) env[v.section('=', 0, 0).toStdString()] = v.section('=', 1).toStdString();
    std::vector<QByteArray> storage{"sifry"};
    for (const QString& a : arguments) storage.push_back(a.toUtf8());
    std::vector<char*> argv;
    // The pointers lead into storage, which must live until the call is over. No null pointer
    // closes the list as it does in main(), so the count passed along is the only limit.
    for (QByteArray& s : storage) argv.push_back(s.data());
    // Stands in for getenv(): a null pointer for an unknown name, otherwise a pointer into env,
    // which must not change while it is used. The test can thus set variables without touching its
    // own environment.
    const auto lookup = [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    QCOMPARE(DisplayAvailable(lookup, int(argv.size()), argv.data()), available);
}

void WindowTest::programWithoutDisplaySaysHowToRunIt() {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test itself may run with a display or with QT_QPA_PLATFORM set, and the child would
    // inherit that. All three must go for the program to find no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    program.setProcessEnvironment(env);
    program.start(SIFRY_BINARY, {});
    // Waits up to 20 seconds. A program that opened a window and kept running would fail here.
    QVERIFY(program.waitForFinished(20000));
    // Qt aborts the process when it cannot start a platform plugin. A normal exit with code 1
    // shows that the program noticed the lack of a display and ended by itself.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QByteArray err = program.readAllStandardError();
    // One line end means one line of advice, with no messages from Qt around it.
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.contains("xvfb-run") && err.contains("QT_QPA_PLATFORM=offscreen"), err.constData());
}

void WindowTest::titleAndLabels() {
    openWindow(true);
    QCOMPARE(mainWindow->windowTitle(), QStringLiteral("Šifry"));
    QCOMPARE(mainWindow->inputLabel()->text(), QStringLiteral("Vstupní text:"));
    QCOMPARE(mainWindow->outputLabel()->text(), QStringLiteral("Výstupní text:"));
    // The real start-up set-up is applied to the test's own application object, so the names
    // checked next are those the program uses.
    SetUpApplication(*qApp);
    // No display name of its own, which Qt would add to the other windows' titles.
    QCOMPARE(QApplication::applicationDisplayName(), QApplication::applicationName());
    QVERIFY(mainWindow->inputPanel()->acceptRichText());
    QVERIFY(!mainWindow->inputPanel()->isReadOnly());
    QVERIFY(!mainWindow->outputPanel()->isReadOnly());
}

void WindowTest::menuTree() {
    openWindow(true);
    QStringList tree;
    for (QAction* top : mainWindow->menuBar()->actions()) {
        // remove() changes the string in place, so it works on a copy of the title.
        tree << top->menu()->objectName() + " " + QString(top->menu()->title()).remove('&');  // without the mnemonic
        // The items of "Šifry" and "Dešifrování" follow the command table (below, and decode_test).
        if (top->menu()->objectName() != "menu-ciphers" && top->menu()->objectName() != "menu-decode")
            Describe(top->menu(), "  ", tree);
    }
    // Names and captions are compared letter by letter, separators included. A caption changed in
    // the program has to be changed here as well.
    const QStringList expected = {
        "menu-file Soubor",
        "  menu-file-input Vstupní soubor",
        "    open-input Otevřít",
        "    print-input Tisknout",
        "    save-input Uložit",
        "  menu-file-output Výstuní soubor",
        "    save-output Uložit",
        "    print-output Tisknout",
        "  print-handout Tisk zadání...",
        "  separator -",
        "  quit Konec",
        "menu-edit Úpravy",
        "  undo-input Zpět vstup",
        "  undo-output Zpět výstup",
        "  separator -",
        "  menu-edit-input Vstupní panel",
        "    copy-input Kopírovat",
        "    cut-input Vymout",
        "    paste-input Vložit",
        "    separator -",
        "    select-all-input Vybrat vše",
        "  menu-edit-output Výstupní panel",
        "    copy-output Kopírovat",
        "    cut-output Vyjmout",
        "    paste-output Vložit",
        "    separator -",
        "    select-all-output Vybrat vše",
        "menu-ciphers Šifry",
        "menu-decode Dešifrování",
        "menu-settings Nastavení",
        "  menu-settings-input Vstupní panel",
        "    font-input Písmo",
        "    color-input Barva",
        "  menu-settings-output Výstupní panel",
        "    font-output Písmo",
        "    color-output Barva",
        "  save-settings Uložit nastavení",
        "menu-help Nápověda",
        "  help Šifry...",
        "  help-decoding Dešifrování a luštění...",
        "  about O programu...",
    };
    QCOMPARE(tree, expected);
}

void WindowTest::cipherMenuFollowsTheCommandTable() {
    openWindow(true);
    QStringList menu;
    // An empty indent puts the menu's own items at the start of the line, so only items of a
    // submenu begin with two spaces.
    Describe(mainWindow->findChild<QMenu*>("menu-ciphers"), "", menu);
    const QStringList expected = {
        "cipher-morse Latin -> Morse",
        "cipher-unmorse Morse -> Latin",
        "separator -",
        "cipher-reverse Text pozpátku",
        "cipher-swap Vyměnění sousedních znaků",
        "separator -",
        "cipher-shift Posun znaků...",
        "separator -",
        "cipher-pad Proložit náhod. znakem...",
        "cipher-interleave Proložení znaků znakem textu...",
        "cipher-skip Vymaž n-tý znak...",
        "cipher-neighbours Nahrazení sousedními znaky abecedy",
        "separator -",
        "cipher-columns Sloupce shora dolu",
        "cipher-columns-alt Sloupce dolu, nahoru",
        "cipher-rows-lr Řádky doprava, doleva",
        "cipher-rows-rl Řádky doleva, doprava",
        "cipher-spiral Spirála ven",
        "separator -",
        "cipher-numbers Nahrazení písmen za čísla v abecedě",
        "cipher-sets Rozdělení písmen textu do množin...",
        "separator -",
        "menu-more-ciphers Další šifry",
    };
    // The submenu's items come from the table: moreCiphersSubmenus checks them.
    menu.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("  ")); });
    // The line of the submenu itself is still in the list, as it has no indent. What was taken out
    // is only what lies inside it.
    QCOMPARE(menu, expected);
    // The text ends with a space, and the compare counts it.
    QCOMPARE(mainWindow->findChild<QAction*>("cipher-neighbours")->statusTip(),
             QStringLiteral("Každý znak je nahrazen sousedními znaky abecedy "));
}

// Every row of the command table placed in "Šifry" itself has its action
// there, in the table's order, and its toolbar button, so a command added to
// the table shows at once.
void WindowTest::everyCommandHasItsControls() {
    openWindow();
    QStringList rows, items;
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        // Commands with a submenu are not direct items of "Šifry", so they are left to
        // moreCiphersSubmenus.
        if (command.submenu != nullptr) continue;
        rows << CipherActionName(command.cliName);
        // Only the presence of the button is checked here, with the command's name as the message
        // on failure. The order of the buttons is checked in toolBar.
        QVERIFY2(mainWindow->findChild<QToolButton*>(ToolBarButtonName(command.cliName)), command.cliName);
    }
    // However many commands go into the submenu, it adds a single entry, expected after all the
    // direct ones. With no such command there must be no entry at all.
    if (std::any_of(sifry::CipherCommands().begin(), sifry::CipherCommands().end(),
                    [](const sifry::CipherCommand& c) { return c.submenu != nullptr; }))
        rows << QStringLiteral("menu-more-ciphers");
    for (QAction* action : mainWindow->findChild<QMenu*>("menu-ciphers")->actions())
        if (!action->isSeparator()) items << (action->menu() ? action->menu()->objectName() : action->objectName());
    // Separators were skipped above because rows holds commands only. Their places are checked in
    // cipherMenuFollowsTheCommandTable.
    QCOMPARE(items, rows);
}

// The commands placed in "Další šifry" are its items, in the table's order,
// both in "Šifry" and in "Dešifrování"; with none, neither submenu shows.
void WindowTest::moreCiphersSubmenus() {
    openWindow();
    QStringList placed, decoders;
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        if (command.submenu == nullptr) continue;
        placed << CipherActionName(command.cliName);
        // A command without a decodeCaption has no item in the decoding submenu, so the second
        // list can be shorter than the first, or empty.
        if (command.decodeCaption) decoders << DecodeActionName(command.cliName);
    }
    for (const auto& [name, expected] :
         {std::pair{"menu-more-ciphers", placed}, std::pair{"menu-decode-more", decoders}}) {
        auto* submenu = mainWindow->findChild<QMenu*>(QString::fromLatin1(name));
        // With nothing to show, the submenu must not exist at all; an empty one fails the test.
        // The loop then goes on, since there is nothing more to check for this name.
        if (expected.isEmpty()) {
            QVERIFY2(!submenu, name);
            continue;
        }
        QVERIFY2(submenu, name);
        QCOMPARE(submenu->title(), QStringLiteral("Další šifry"));
        QStringList items;
        // Separators are not skipped here, so one inside the submenu would add a name and fail the
        // compare.
        for (QAction* action : submenu->actions()) items << action->objectName();
        QCOMPARE(items, expected);
    }
}

void WindowTest::toolBar() {
    openWindow(true);
    QStringList buttons;
    for (QAction* action : mainWindow->cipherToolBar()->actions()) {
        if (action->isSeparator()) {
            buttons << "|";
            continue;
        }
        // The cast gives null when the toolbar shows some other widget for the action. QVERIFY
        // then ends the test before the pointer is used.
        auto* button = qobject_cast<QToolButton*>(mainWindow->cipherToolBar()->widgetForAction(action));
        QVERIFY(button);
        // The same text must appear in the status bar and in the tip by the mouse, so the list
        // below covers both.
        QCOMPARE(button->statusTip(), button->toolTip());
        buttons << button->objectName() + " " + button->toolTip();
    }
    // The bars stand for separators, so this list fixes the grouping of the buttons as well as
    // their order.
    const QStringList expected = {
        "toolbar-morse Český text převede na morseovku",
        "toolbar-unmorse Morseovku převede na český text",
        "|",
        "toolbar-reverse Přeskládá znaky v opačném pořadí",
        "toolbar-swap Vezme dva sousední znaky a prohodí je",
        "|",
        "toolbar-shift Posun znaků",
        "|",
        "toolbar-pad Proložení náhodnými znaky",
        "toolbar-interleave Rozdělí text do stejných intervalů a bere znak střídavě z každého z nich",
        "toolbar-skip Vymaže zadaný počet znaků, pak jeden nechá...",
        "toolbar-neighbours Každý znak je nahrazen sousedními znaky abecedy ",
        "|",
        "toolbar-columns Řádeky přeskládány do sloupcu",
        "toolbar-columns-alt Sloupce dolu, nahoru...",
        "toolbar-rows-lr Řádek zleva doprava, další zprava doleva...",
        "toolbar-rows-rl Řádek zprava doleva, další zleva doprava...",
        "toolbar-spiral Přeskládá text do spirály směrem ven",
        "|",
        "toolbar-numbers Nahradí písmena za jejich pořadí v abecedě. Čísla za písmena",
        "toolbar-sets Znaky textu rozdělí do zadaného počtu množin",
    };
    QCOMPARE(buttons, expected);
}

void WindowTest::panelToolRows() {
    openWindow(true);
    // Gives the names of the buttons when they stand in one line from left to right, otherwise a
    // list with just the reason. The callers compare the size, so a misplaced button gives 1 where
    // 5 or 6 is expected. QVERIFY cannot be used inside, because it leaves by a return without a
    // value.
    auto row = [](std::initializer_list<QToolButton*> buttons) {
        QStringList names;
        // Both start at -1, below any place inside the window: a first button at x = 0 is
        // accepted, and y < 0 means that no row has been set yet.
        int lastX = -1;
        int y = -1;
        for (QToolButton* button : buttons) {
            // Positions are taken relative to the window, because pos() is relative to the parent
            // and could not be compared between widgets with different parents.
            const QPoint at = button->mapTo(mainWindow, QPoint(0, 0));
            if (y >= 0 && at.y() != y) return QStringList{"not in one row"};
            if (at.x() <= lastX) return QStringList{"out of order at " + button->objectName()};
            lastX = at.x();
            y = at.y();
            names << button->objectName();
        }
        return names;
    };
    QCOMPARE(row({PanelToolButton("tool-input-strip-blanks"), PanelToolButton("tool-input-upper"),
                  PanelToolButton("tool-input-lower"), PanelToolButton("tool-input-fold"),
                  PanelToolButton("tool-input-clear")})
                 .size(),
             5);
    QCOMPARE(row({PanelToolButton("tool-output-strip-blanks"), PanelToolButton("tool-output-upper"),
                  PanelToolButton("tool-output-lower"), PanelToolButton("tool-output-fold"),
                  PanelToolButton("tool-output-clear"), PanelToolButton("tool-output-move-to-input")})
                 .size(),
             6);
    const int upper = PanelToolButton("tool-input-strip-blanks")->mapTo(mainWindow, QPoint(0, 0)).y();
    const int lower = PanelToolButton("tool-output-strip-blanks")->mapTo(mainWindow, QPoint(0, 0)).y();
    const int input = mainWindow->inputPanel()->mapTo(mainWindow, QPoint(0, 0)).y();
    const int output = mainWindow->outputPanel()->mapTo(mainWindow, QPoint(0, 0)).y();
    // y grows downwards, so the order from the top is input tools, input panel, output tools,
    // output panel. Here upper and lower are the heights of the two tool rows.
    QVERIFY(upper < input && input < lower && lower < output);
}

void WindowTest::exitClosesTheWindow() {
    openWindow(true);
    QVERIFY(mainWindow->isVisible());
    mainWindow->findChild<QAction*>("quit")->trigger();
    // The window is hidden by the time trigger() returns, so there is no need to wait for events.
    QVERIFY(!mainWindow->isVisible());
}

void WindowTest::editItemsActOnTheirPanel() {
    openWindow(true);
    auto trigger = [](const char* name) { mainWindow->findChild<QAction*>(name)->trigger(); };
    SetInput("vstup");
    mainWindow->outputPanel()->SetText(Cp("výstup"));

    // Copy and cut work on the selection, so each is preceded by selecting all the text of the
    // same panel.
    trigger("select-all-output");
    trigger("copy-output");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("výstup"));
    trigger("select-all-input");
    // Everything in the input panel is selected, so the paste replaces "vstup" instead of adding
    // to it.
    trigger("paste-input");
    QCOMPARE(InputText(), QStringLiteral("výstup"));

    trigger("select-all-input");
    trigger("cut-input");
    QCOMPARE(InputText(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("výstup"));
    // Undo brings the cut text back to the input panel. The output panel had the same word all
    // along and must not have changed.
    trigger("undo-input");
    QCOMPARE(InputText(), QStringLiteral("výstup"));
    QCOMPARE(OutputText(), QStringLiteral("výstup"));

    trigger("select-all-output");
    trigger("cut-output");
    QCOMPARE(OutputText(), QString());
    trigger("undo-output");
    QCOMPARE(OutputText(), QStringLiteral("výstup"));
    QApplication::clipboard()->setText("xy");
    trigger("paste-output");
    // Checks for the pasted text inside the panel's text, not for equality, so the result does not
    // depend on the cursor or selection that the undo leaves.
    QVERIFY(OutputText().contains("xy"));
}

void WindowTest::fontItems() {
    openWindow();
    // Taken before any dialog opens, to show later that the input panel's font does not reach the
    // output panel.
    const QFont outputFont = mainWindow->outputPanel()->font();
    QFont chosen("DejaVu Sans");
    chosen.setPointSize(20);
    // One answer for three dialogs: the first takes it, and the two that follow end as cancelled.
    dialogs_->fontAnswers = {chosen};
    mainWindow->findChild<QAction*>("font-input")->trigger();
    QCOMPARE(mainWindow->inputPanel()->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(mainWindow->outputPanel()->font(), outputFont);
    mainWindow->findChild<QAction*>("font-input")->trigger();  // cancelled
    QCOMPARE(mainWindow->inputPanel()->font().family(), QStringLiteral("DejaVu Sans"));

    // Each dialog starts at its panel's current font.
    mainWindow->findChild<QAction*>("font-output")->trigger();
    // The expected number has the type of size(), since QCOMPARE needs both sides to be of one
    // type. Cancelled dialogs are counted too, as the font is noted when the dialog is shown.
    QCOMPARE(dialogs_->fontsShown.size(), std::size_t{3});
    // QFontInfo names the family the system really uses, which can differ from the one asked for
    // when that is not installed.
    QCOMPARE(dialogs_->fontsShown[0].family(), QFontInfo(TextPanel::PanelFont()).family());
    // The second dialog must open with the font chosen in the first, both family and size 20, and
    // not with the panel's first font.
    QCOMPARE(dialogs_->fontsShown[1].family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(dialogs_->fontsShown[1].pointSize(), 20);
    QCOMPARE(dialogs_->fontsShown[2], sifry::FontDialogStart(outputFont));
}

// The real font dialog opens at the panel's fixed-pitch font; choosing only
// another size keeps that family, so a grid's columns still line up.
void WindowTest::fontDialogKeepsTheFamilyWhenOnlyTheSizeChanges() {
    openWindow(true);
    // QFontInfo describes the font in use after matching, while QFont only holds the request. The
    // compares before and after the dialog need the former.
    const QFontInfo before(mainWindow->inputPanel()->font());
    // The rest has a meaning only if the panel starts with a fixed-pitch font. On a system that
    // offers none, the test ends here.
    QVERIFY(before.fixedPitch());
    QString shownFamily;
    // Set up before the action is triggered, because the dialog is modal and holds the test until
    // it closes. The captured string is a local of this function and is still there when the
    // answer runs.
    answerer().expect([&shownFamily](QWidget* modal) {
        auto* dialog = qobject_cast<QFontDialog*>(modal);
        // Any other modal window is closed, or trigger() would not return. shownFamily then stays
        // empty and the compare below reports the failure.
        if (!dialog) {
            modal->close();
            return;
        }
        QFont font = dialog->currentFont();
        shownFamily = font.family();
        font.setPointSize(font.pointSize() + 6);
        // The changed font goes back into the dialog before accept(), because accepting hands over
        // whatever font the dialog holds at that moment.
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    mainWindow->findChild<QAction*>("font-input")->trigger();
    // The dialog must already show the family really in use. If it opened at another one,
    // accepting a new size would change the family as well.
    QCOMPARE(shownFamily, before.family());
    const QFontInfo after(mainWindow->inputPanel()->font());
    QCOMPARE(after.family(), before.family());
    QVERIFY(after.fixedPitch());
    // Only a larger size is asked for, not exactly 6 points more, since the font the system picks
    // need not have the exact size requested.
    QVERIFY(after.pointSize() > before.pointSize());
}

// Gives main() a QApplication, which the widgets, the clipboard and the font dialog need. The
// generated .moc file must come after the class it describes.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
