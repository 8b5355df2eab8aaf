// Keyboard routes on the real window: Alt with a menu's marked letter and F10
// open the menus, the file keys act on the panel the user is in and the menus
// show them there, and Enter and Escape still press nothing in the parameter
// dialog.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/main_window.h"
#include "app/parameter_dialog.h"
#include "app/text_panel.h"
#include "support/window_fixture.h"

namespace {

// Sends key presses to the real window and checks which menu opens, which action fires and which
// action carries the shortcut. Actions and menus are recognised by object name, so the checks
// don't depend on captions. Focus decides most results, so every test starts from a freshly
// opened, active window, and popups left open are closed before the window goes. File dialogs are
// counted through dialogs_, and the parameter dialog is handled by a callback queued in answerer()
// before the command is triggered.
QAction* Item(const char* name) { return mainWindow->findChild<QAction*>(QString::fromLatin1(name)); }

// Null when no popup is open or the open one is not a menu, so it can serve as the condition in
// the QTRY_ checks.
QMenu* OpenPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Popups can be stacked, a submenu over its menu, so the loop goes on until none is active.
void ClosePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace

class KeyboardTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuCaptionsCarryMnemonics();
    void altWithTheLetterOpensThatMenu_data();
    void altWithTheLetterOpensThatMenu();
    void f10OpensTheMenuBar();
    void fileKeysActOnThePanelTheUserIsIn_data();
    void fileKeysActOnThePanelTheUserIsIn();
    void menusShowTheKeysWhereTheyAct();
    void enterAndEscapeInTheReshownDialog();
};

// Hides the base class's init, so it has to call that first. Waiting for activation matters
// because QApplication::focusWidget() is null while no window of the program is active.
void KeyboardTest::init() {
    WindowTestCase::init();
    openWindow();
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
}

// Runs even after a failed check has left a test early with its menu still open.
void KeyboardTest::cleanup() {
    ClosePopups();
    WindowTestCase::cleanup();
}

void KeyboardTest::menuCaptionsCarryMnemonics() {
    QStringList shown, keys;
    for (QAction* top : mainWindow->menuBar()->actions()) {
        shown << QString(top->text()).remove('&');
        // The mnemonic is the letter after "&", not necessarily the first: "Šifry" has to mark its
        // f to give Alt+F. Both "Nastavení" and "Nápověda" begin with N, so the second is reached
        // by V.
        keys << QKeySequence::mnemonic(top->text()).toString();
    }
    QCOMPARE(shown, (QStringList{"Soubor", "Úpravy", "Šifry", "Dešifrování", "Nastavení", "Nápověda"}));
    QCOMPARE(keys, (QStringList{"Alt+S", "Alt+R", "Alt+F", "Alt+D", "Alt+N", "Alt+V"}));
}

void KeyboardTest::altWithTheLetterOpensThatMenu_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+S") << int(Qt::Key_S) << "menu-file";
    QTest::newRow("Alt+R") << int(Qt::Key_R) << "menu-edit";
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "menu-ciphers";
    QTest::newRow("Alt+D") << int(Qt::Key_D) << "menu-decode";
    QTest::newRow("Alt+N") << int(Qt::Key_N) << "menu-settings";
    QTest::newRow("Alt+V") << int(Qt::Key_V) << "menu-help";
}

void KeyboardTest::altWithTheLetterOpensThatMenu() {
    QFETCH(int, key);
    QFETCH(QString, menu);
    SetInput("text");
    mainWindow->inputPanel()->setFocus();
    // The key goes to the panel, not to the menu bar, to show that a focused text field lets it
    // through.
    QTest::keyClick(mainWindow->inputPanel(), Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(OpenPopup());
    QCOMPARE(OpenPopup()->objectName(), menu);
    QCOMPARE(InputText(), QStringLiteral("text"));  // nothing typed into the panel
}

void KeyboardTest::f10OpensTheMenuBar() {
    for (TextPanel* panel : {mainWindow->inputPanel(), mainWindow->outputPanel()}) {
        panel->setFocus();
        QTest::keyClick(panel, Qt::Key_F10);
        QTRY_VERIFY(OpenPopup());
        QCOMPARE(OpenPopup()->objectName(), QStringLiteral("menu-file"));
        // The arrows then move through the menus as usual.
        QTest::keyClick(OpenPopup(), Qt::Key_Right);
        // Between one menu closing and the next opening there may be no popup, so the polled
        // expression has to cope with null.
        QTRY_COMPARE(OpenPopup() ? OpenPopup()->objectName() : QString(), QStringLiteral("menu-edit"));
        ClosePopups();
    }
}

void KeyboardTest::fileKeysActOnThePanelTheUserIsIn_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("printed");
    QTest::newRow("input panel") << "input"
                                 << "Vstup"
                                 << "print-input";
    QTest::newRow("output panel") << "output"
                                  << "Vystup"
                                  << "print-output";
    QTest::newRow("neither panel") << "none"
                                   << "Vstup"
                                   << "print-input";
    // This value matches both the "output" start and the "none" end, so the output panel gets the
    // focus and then loses it. The input's names are expected: the panel used last is not
    // remembered.
    QTest::newRow("output, then neither") << "output, none"
                                          << "Vstup"
                                          << "print-input";
}

void KeyboardTest::fileKeysActOnThePanelTheUserIsIn() {
    QFETCH(QString, focus);
    QFETCH(QString, saved);
    QFETCH(QString, printed);
    if (focus.startsWith("input")) mainWindow->inputPanel()->setFocus();
    if (focus.startsWith("output")) mainWindow->outputPanel()->setFocus();
    if (focus.endsWith("none")) {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QVERIFY(!QApplication::focusWidget());
    }
    // With the focus cleared there is no widget to type into, so the keys go to the window itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : mainWindow;

    QTest::keySequence(target, QKeySequence::Save);
    QCOMPARE(dialogs_->saveShown.size(), size_t(1));
    QCOMPARE(dialogs_->saveShown[0].fileName, saved);

    // printShown tells only that something was printed. The two spies tell which action did it,
    // and that the other stayed quiet.
    QSignalSpy input(Item("print-input"), &QAction::triggered), output(Item("print-output"), &QAction::triggered);
    QTest::keySequence(target, QKeySequence::Print);
    QCOMPARE(dialogs_->printShown, 1);
    QCOMPARE(input.size(), printed == "print-input" ? 1 : 0);
    QCOMPARE(output.size(), printed == "print-output" ? 1 : 0);
}

void KeyboardTest::menusShowTheKeysWhereTheyAct() {
    const QKeySequence save = QKeySequence::keyBindings(QKeySequence::Save).first();
    const QKeySequence print = QKeySequence::keyBindings(QKeySequence::Print).first();
    auto keysOn = [](const char* name) { return Item(name)->shortcut(); };

    QCOMPARE(keysOn("save-input"), save);  // neither panel yet: the input's
    QCOMPARE(keysOn("save-output"), QKeySequence());
    mainWindow->outputPanel()->setFocus();
    QCOMPARE(keysOn("save-input"), QKeySequence());
    QCOMPARE(keysOn("save-output"), save);
    QCOMPARE(keysOn("print-input"), QKeySequence());
    QCOMPARE(keysOn("print-output"), print);

    // Opening the menu to look does not move the keys.
    QTest::keyClick(mainWindow->outputPanel(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(OpenPopup());
    QCOMPARE(keysOn("save-output"), save);
    ClosePopups();

    // Going back checks the other direction: the output's items have to give the keys up again, or
    // both panels' items would claim the same shortcut.
    mainWindow->inputPanel()->setFocus();
    QCOMPARE(keysOn("save-input"), save);
    QCOMPARE(keysOn("save-output"), QKeySequence());
    QCOMPARE(keysOn("print-input"), print);
    QCOMPARE(keysOn("print-output"), QKeySequence());
}

// Shown again after "OK" was clicked, the dialog has the focus on "OK": Enter
// and Escape still press nothing there, and Space presses the focused button.
void KeyboardTest::enterAndEscapeInTheReshownDialog() {
    SetInput("ABC");
    // This first run shifts by 3, A to D, and leaves the focus on "OK" for the second showing.
    answerer().expect(PressOk("3"));
    TriggerMenuItem("cipher-shift");
    QCOMPARE(OutputText(), QStringLiteral("DEF"));

    bool stayedOpen = false;
    answerer().expect([&stayedOpen](QWidget* modal) {
        auto* dialog = qobject_cast<ParameterDialog*>(modal);
        QTRY_VERIFY(dialog->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->okButton));
        QSignalSpy ok(dialog->okButton, &QPushButton::clicked);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(QApplication::focusWidget(), key);
        // A visible dialog rules out a close by Escape, and the empty spy rules out a click by
        // Return or the keypad's Enter. It is read before Space, which does click.
        stayedOpen = dialog->isVisible() && ok.isEmpty();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    // Overwrites the first run's "DEF"; otherwise the last check would pass even if Space did
    // nothing. The callback types no count, so "DEF" also shows that the dialog kept the 3.
    mainWindow->outputPanel()->SetText(Cp("beze změny"));
    TriggerMenuItem("cipher-shift");
    QVERIFY(stayedOpen);
    QCOMPARE(OutputText(), QStringLiteral("DEF"));  // Space pressed "OK"
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
