// Takes the documentation screenshots of the window: run it on a real X
// display (for example under xvfb-run) with an output directory:
//   xvfb-run -a -s "-screen 0 1280x1024x24" sifry-screenshots docs/screenshots
//   QT_SCALE_FACTOR=2 xvfb-run -a ... sifry-screenshots docs/screenshots toolbar
//   xvfb-run -a -s "-screen 0 1280x1024x24" sifry-screenshots docs/screenshots decode
//   xvfb-run -a -s "-screen 0 1280x1024x24" sifry-screenshots docs/screenshots key
// The first form writes window.png, menu-*.png, dialog.png and
// morse-message.png; the second toolbar-2x.png; the third decode-menu.png
// and solver.png; the fourth menu-dalsi-sifry.png and key-dialog.png.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "app/count_field.h"
#include "app/main_window.h"
#include "app/parameter_dialog.h"
#include "app/startup.h"
#include "app/text_panel.h"
#include "ciphers/cp1250.h"
#include "support/scripted_dialogs.h"

namespace {

void Settle() {
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(30);
    }
}

bool Save(const QPixmap& pixmap, const QString& path) {
    const bool ok = pixmap.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

// What the screen shows in the rectangle, in device pixels.
QPixmap GrabScreen(const QRect& area) {
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

// Answers the parameter dialog with a count of 3 after photographing it.
void PhotographDialog(QDialog& dialog, const QString& path) {
    dialog.show();
    Settle();
    parameterDialog->countField->setValue(3);
    Settle();
    Save(GrabScreen(dialog.frameGeometry().adjusted(-1, -1, 1, 1)), path);
    parameterDialog->pressOk();
    dialog.hide();
}

void Put(TextPanel* panel, const char* utf8) { panel->SetText(sifry::Utf8ToCp1250Lossy(utf8)); }

int TakeWindowShots(const QDir& out) {
    sifry::test::ScriptedDialogs dialogs;
    const QString dialogShot = out.filePath(QStringLiteral("dialog.png"));
    dialogs.modalAnswer = [&dialogShot](QDialog& dialog) { PhotographDialog(dialog, dialogShot); };
    mainWindow->setDialogs(&dialogs);
    mainWindow->move(20, 20);
    mainWindow->show();
    Settle();
    Put(mainWindow->inputPanel(), "Ahoj světe\nPříliš žluťoučký kůň úpěl ďábelské ódy.");
    mainWindow->findChild<QAction*>(QStringLiteral("cipher-shift"))->trigger();
    Settle();
    Save(GrabScreen(mainWindow->frameGeometry()), out.filePath(QStringLiteral("window.png")));

    static const std::pair<const char*, const char*> menus[] = {
        {"menu-file", "menu-soubor.png"},        {"menu-edit", "menu-upravy.png"},   {"menu-ciphers", "menu-sifry.png"},
        {"menu-settings", "menu-nastaveni.png"}, {"menu-help", "menu-napoveda.png"},
    };
    for (const auto& [name, file] : menus) {
        auto* menu = mainWindow->findChild<QMenu*>(QString::fromLatin1(name));
        mainWindow->menuBar()->setActiveAction(menu->menuAction());
        Settle();
        // Open the first submenu too, where there is one, to show its items.
        for (QAction* item : menu->actions()) {
            if (!item->menu()) continue;
            menu->setActiveAction(item);
            QTest::keyClick(menu, Qt::Key_Right);
            Settle();
            break;
        }
        QRect area = mainWindow->frameGeometry();
        for (QWidget* popup : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(popup) && popup->isVisible()) area |= popup->frameGeometry();
        Save(GrabScreen(area), out.filePath(QString::fromLatin1(file)));
        while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        Settle();
    }

    // The Morse decoder's message box, from the real dialogs; its second
    // button then stops the rest of the run's messages.
    mainWindow->setDialogs(nullptr);
    Put(mainWindow->inputPanel(), "......../.-/......../-.../");
    QTimer::singleShot(300, [&out] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        Settle();
        Save(GrabScreen(box->frameGeometry().adjusted(-1, -1, 1, 1)),
             out.filePath(QStringLiteral("morse-message.png")));
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::ActionRole) button->click();
    });
    mainWindow->findChild<QAction*>(QStringLiteral("cipher-unmorse"))->trigger();
    Settle();
    return 0;
}

// The window and the open popups, in device pixels.
QPixmap GrabWindowAndPopups() {
    QRect area = mainWindow->frameGeometry();
    for (QWidget* popup : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(popup) && popup->isVisible()) area |= popup->frameGeometry();
    return GrabScreen(area);
}

int TakeDecodeShots(const QDir& out) {
    sifry::test::ScriptedDialogs dialogs;
    const QString solverShot = out.filePath(QStringLiteral("solver.png"));
    bool solverSaved = false;
    dialogs.modalAnswer = [&](QDialog& dialog) {
        dialog.move(mainWindow->frameGeometry().topLeft() + QPoint(40, 120));
        dialog.show();
        Settle();
        // The second reading selected, as a person looking through them.
        if (auto* list = dialog.findChild<QTreeWidget*>()) QTest::keyClick(list, Qt::Key_Down);
        Settle();
        solverSaved = Save(GrabScreen(dialog.frameGeometry().adjusted(-1, -1, 1, 1)), solverShot);
        QTest::keyClick(dialog.findChild<QTreeWidget*>(), Qt::Key_Up);
        QTest::keyClick(dialog.findChild<QTreeWidget*>(), Qt::Key_Return);
        dialog.hide();
    };
    mainWindow->setDialogs(&dialogs);
    mainWindow->move(20, 20);
    mainWindow->show();
    Settle();
    // "Sraz u starého mlýna v pět hodin" in columns, then reversed.
    Put(mainWindow->inputPanel(), "\n\ndpýéu\n\no lr \n\nhvmaz\n\n   ta\n\nntaosr\n\niěnh S");

    auto* menu = mainWindow->findChild<QMenu*>(QStringLiteral("menu-decode"));
    mainWindow->menuBar()->setActiveAction(menu->menuAction());
    Settle();
    menu->setActiveAction(menu->actions().value(5));  // "Přečíst posun znaků..."
    Settle();
    const bool menuSaved = Save(GrabWindowAndPopups(), out.filePath(QStringLiteral("decode-menu.png")));
    while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    Settle();

    mainWindow->findChild<QAction*>(QStringLiteral("solve"))->trigger();
    Settle();
    return menuSaved && solverSaved ? 0 : 1;
}

// "Šifry" with "Další šifry" open, then the Vigenère cipher's dialog with a
// key typed, run.
int TakeKeyShots(const QDir& out) {
    sifry::test::ScriptedDialogs dialogs;
    bool dialogSaved = false;
    dialogs.modalAnswer = [&](QDialog& dialog) {
        dialog.move(mainWindow->frameGeometry().topLeft() + QPoint(160, 160));
        dialog.show();
        Settle();
        parameterDialog->keyField->setText(QStringLiteral("Žluťoučký kůň"));
        parameterDialog->keyField->setFocus();
        Settle();
        dialogSaved = Save(GrabScreen(dialog.frameGeometry().adjusted(-1, -1, 1, 1)),
                           out.filePath(QStringLiteral("key-dialog.png")));
        parameterDialog->pressOk();
        dialog.hide();
    };
    mainWindow->setDialogs(&dialogs);
    mainWindow->move(20, 20);
    mainWindow->show();
    Settle();
    Put(mainWindow->inputPanel(), "Sraz u starého mlýna v pět hodin.");

    auto* menu = mainWindow->findChild<QMenu*>(QStringLiteral("menu-ciphers"));
    mainWindow->menuBar()->setActiveAction(menu->menuAction());
    Settle();
    auto* more = mainWindow->findChild<QMenu*>(QStringLiteral("menu-more-ciphers"));
    menu->setActiveAction(more->menuAction());
    QTest::keyClick(menu, Qt::Key_Right);
    Settle();
    more->setActiveAction(mainWindow->findChild<QAction*>(QStringLiteral("cipher-vigenere")));
    Settle();
    const bool menuSaved = Save(GrabWindowAndPopups(), out.filePath(QStringLiteral("menu-dalsi-sifry.png")));
    while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    Settle();

    mainWindow->findChild<QAction*>(QStringLiteral("cipher-vigenere"))->trigger();
    Settle();
    return menuSaved && dialogSaved ? 0 : 1;
}

int TakeToolBarShot(const QDir& out) {
    mainWindow->show();
    Settle();
    return Save(mainWindow->cipherToolBar()->grab(), out.filePath(QStringLiteral("toolbar-2x.png"))) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: sifry-screenshots DIR [toolbar]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    SetUpApplication(app);
    CreateWindows();
    const QByteArray which = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const int result = which == "toolbar"  ? TakeToolBarShot(out)
                       : which == "decode" ? TakeDecodeShots(out)
                       : which == "key"    ? TakeKeyShots(out)
                                           : TakeWindowShots(out);
    DestroyWindows();
    return result;
}
