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

#include "app/RichEdit.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "support/window_fixture.h"

namespace {

QAction* Item(const char* name) { return Form1->findChild<QAction*>(QString::fromLatin1(name)); }

QMenu* OpenPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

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

void KeyboardTest::init() {
    WindowTestCase::init();
    openWindow();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void KeyboardTest::cleanup() {
    ClosePopups();
    WindowTestCase::cleanup();
}

void KeyboardTest::menuCaptionsCarryMnemonics() {
    QStringList shown, keys;
    for (QAction* top : Form1->menuBar()->actions()) {
        shown << QString(top->text()).remove('&');
        keys << QKeySequence::mnemonic(top->text()).toString();
    }
    QCOMPARE(shown, (QStringList{"Soubor", "Úpravy", "Šifry", "Dešifrování", "Nastavení", "Nápověda"}));
    QCOMPARE(keys, (QStringList{"Alt+S", "Alt+R", "Alt+F", "Alt+D", "Alt+N", "Alt+V"}));
}

void KeyboardTest::altWithTheLetterOpensThatMenu_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+S") << int(Qt::Key_S) << "Soubor1";
    QTest::newRow("Alt+R") << int(Qt::Key_R) << "pravy1";
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "ifry1";
    QTest::newRow("Alt+D") << int(Qt::Key_D) << "Desifrovani1";
    QTest::newRow("Alt+N") << int(Qt::Key_N) << "Nastaven1";
    QTest::newRow("Alt+V") << int(Qt::Key_V) << "Npovda1";
}

void KeyboardTest::altWithTheLetterOpensThatMenu() {
    QFETCH(int, key);
    QFETCH(QString, menu);
    SetInput("text");
    Form1->RichEdit1->setFocus();
    QTest::keyClick(Form1->RichEdit1, Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(OpenPopup());
    QCOMPARE(OpenPopup()->objectName(), menu);
    QCOMPARE(InputText(), QStringLiteral("text"));  // nothing typed into the panel
}

void KeyboardTest::f10OpensTheMenuBar() {
    for (RichEdit* panel : {Form1->RichEdit1, Form1->RichEdit2}) {
        panel->setFocus();
        QTest::keyClick(panel, Qt::Key_F10);
        QTRY_VERIFY(OpenPopup());
        QCOMPARE(OpenPopup()->objectName(), QStringLiteral("Soubor1"));
        // The arrows then move through the menus as usual.
        QTest::keyClick(OpenPopup(), Qt::Key_Right);
        QTRY_COMPARE(OpenPopup() ? OpenPopup()->objectName() : QString(), QStringLiteral("pravy1"));
        ClosePopups();
    }
}

void KeyboardTest::fileKeysActOnThePanelTheUserIsIn_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("printed");
    QTest::newRow("input panel") << "input"
                                 << "Vstup"
                                 << "Tisk1";
    QTest::newRow("output panel") << "output"
                                  << "Vystup"
                                  << "isknout1";
    QTest::newRow("neither panel") << "none"
                                   << "Vstup"
                                   << "Tisk1";
    QTest::newRow("output, then neither") << "output, none"
                                          << "Vstup"
                                          << "Tisk1";
}

void KeyboardTest::fileKeysActOnThePanelTheUserIsIn() {
    QFETCH(QString, focus);
    QFETCH(QString, saved);
    QFETCH(QString, printed);
    if (focus.startsWith("input")) Form1->RichEdit1->setFocus();
    if (focus.startsWith("output")) Form1->RichEdit2->setFocus();
    if (focus.endsWith("none")) {
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QVERIFY(!QApplication::focusWidget());
    }
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Form1;

    QTest::keySequence(target, QKeySequence::Save);
    QCOMPARE(dialogs_->saveShown.size(), size_t(1));
    QCOMPARE(dialogs_->saveShown[0].fileName, saved);

    QSignalSpy input(Item("Tisk1"), &QAction::triggered), output(Item("isknout1"), &QAction::triggered);
    QTest::keySequence(target, QKeySequence::Print);
    QCOMPARE(dialogs_->printShown, 1);
    QCOMPARE(input.size(), printed == "Tisk1" ? 1 : 0);
    QCOMPARE(output.size(), printed == "isknout1" ? 1 : 0);
}

void KeyboardTest::menusShowTheKeysWhereTheyAct() {
    const QKeySequence save = QKeySequence::keyBindings(QKeySequence::Save).first();
    const QKeySequence print = QKeySequence::keyBindings(QKeySequence::Print).first();
    auto keysOn = [](const char* name) { return Item(name)->shortcut(); };

    QCOMPARE(keysOn("Uloit"), save);  // neither panel yet: the input's
    QCOMPARE(keysOn("Uloit1"), QKeySequence());
    Form1->RichEdit2->setFocus();
    QCOMPARE(keysOn("Uloit"), QKeySequence());
    QCOMPARE(keysOn("Uloit1"), save);
    QCOMPARE(keysOn("Tisk1"), QKeySequence());
    QCOMPARE(keysOn("isknout1"), print);

    // Opening the menu to look does not move the keys.
    QTest::keyClick(Form1->RichEdit2, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(OpenPopup());
    QCOMPARE(keysOn("Uloit1"), save);
    ClosePopups();

    Form1->RichEdit1->setFocus();
    QCOMPARE(keysOn("Uloit"), save);
    QCOMPARE(keysOn("Uloit1"), QKeySequence());
    QCOMPARE(keysOn("Tisk1"), print);
    QCOMPARE(keysOn("isknout1"), QKeySequence());
}

// Shown again after "OK" was clicked, the dialog has the focus on "OK": Enter
// and Escape still press nothing there, and Space presses the focused button.
void KeyboardTest::enterAndEscapeInTheReshownDialog() {
    SetInput("ABC");
    answerer().expect(PressOk("3"));
    TriggerMenuItem("Posunznak1");
    QCOMPARE(OutputText(), QStringLiteral("DEF"));

    bool stayedOpen = false;
    answerer().expect([&stayedOpen](QWidget* modal) {
        auto* dialog = qobject_cast<TForm2*>(modal);
        QTRY_VERIFY(dialog->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->Button1));
        DialogOK = false;
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(QApplication::focusWidget(), key);
        stayedOpen = dialog->isVisible() && !DialogOK;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    });
    Form1->RichEdit2->SetText(Cp("beze změny"));
    TriggerMenuItem("Posunznak1");
    QVERIFY(stayedOpen);
    QCOMPARE(OutputText(), QStringLiteral("DEF"));  // Space pressed "OK"
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
