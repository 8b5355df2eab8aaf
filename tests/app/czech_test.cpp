// The program speaks Czech whatever the system's language: captions exactly
// as the program gives them (no application name added), Qt's own dialogs and
// the panels' context menus in Czech, and file errors with Czech reasons.
// Run with LANG=C, and once more on a real X server for the window titles.
#include <cerrno>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <sys/mount.h>

#include "app/documents/file_errors.h"
#include "app/main_window.h"
#include "app/parameter_dialog.h"
#include "app/startup.h"
#include "app/text_panel.h"
#include "support/window_fixture.h"

namespace {

// The title the X server holds for the window, as a window manager reads it.
QString X11Title(QWidget* window) {
    // Asks the external xprop tool what the X server holds, so a title Qt changes on its way to
    // the window system shows up here though windowTitle() stays the same.
    QProcess xprop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // xprop would print letters outside ASCII as escapes in the plain C locale the test runs
    // under; with a UTF-8 locale "Š" arrives as itself.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    xprop.setProcessEnvironment(env);
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
    // A missing or hung xprop yields this text, which then fails the caller's comparison and shows
    // up in its report.
    if (!xprop.waitForFinished(10000)) return QStringLiteral("(xprop did not answer)");
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    // The title lies between the outermost quotes: _NET_WM_NAME = "Šifry" gives Šifry. Searching
    // from both ends keeps quotes inside a title. Without two quotes the whole line is returned,
    // so the failed comparison shows what xprop said.
    const qsizetype first = line.indexOf('"'), last = line.lastIndexOf('"');
    return first >= 0 && last > first ? line.mid(first + 1, last - first - 1) : line;
}

// Strips what a menu or button text carries besides its words: the & before the access key, and a
// shortcut after a tab. "&Zpět\tCtrl+Z" becomes "Zpět". The parameter is a copy, so remove()
// leaves the caller's string alone.
QString Plain(QString text) { return text.remove('&').section('\t', 0, 0); }

}  // namespace

// Qt Test runs the private slots in the order declared here; a slot ending in _data fills the
// table for the slot of the same name, which then runs once per row. A test that needs the
// program's window opens it itself with openWindow.
class CzechTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the other slots.
    void initTestCase();

    void realWindowTitles();
    void panelContextMenus();
    void qtDialogs();
    void printDialogOptionsInCzech();
    void errnoReasons_data();
    void errnoReasons();
    void saveFailuresSayWhyInCzech_data();
    void saveFailuresSayWhyInCzech();
    void settingsSaveOntoAFolder();
};

void CzechTest::initTestCase() {
    // The point is a system that does not speak Czech.
    QVERIFY2(QLocale::system().language() != QLocale::Czech, "run with LANG=C");
    // Has to come before the first window or dialog is made, since widgets take their texts when
    // they are built.
    SetUpApplication(*qApp);
}

void CzechTest::realWindowTitles() {
    // With true the window works with the real dialogs; the save tests below open it without, and
    // read the recorded errors from dialogs_.
    openWindow(true);
    parameterDialog->show();
    // The X server can be asked about the dialog only once it has really been put on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(parameterDialog));
    QCOMPARE(mainWindow->windowTitle(), QStringLiteral("Šifry"));
    QCOMPARE(parameterDialog->windowTitle(), QStringLiteral("Nastavení šifry"));
    // Qt adds an application display name, where one is set, to the title it
    // hands the window system; none is set.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    // Qt's own idea of the titles has been checked by now, so on another platform just the part
    // that needs an X server is skipped.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("the titles the window system holds are read on X11 only (run with -platform xcb under xvfb-run)");
    QCOMPARE(X11Title(mainWindow), QStringLiteral("Šifry"));
    QCOMPARE(X11Title(parameterDialog), QStringLiteral("Nastavení šifry"));
    parameterDialog->hide();
}

void CzechTest::panelContextMenus() {
    openWindow(true);
    for (TextPanel* panel : {mainWindow->inputPanel(), mainWindow->outputPanel()}) {
        // The caller owns the menu this call creates; unique_ptr deletes it at the end of the
        // round.
        std::unique_ptr<QMenu> menu(panel->createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts << Plain(action->text());
        // The test looks for single captions rather than a whole list, so further items in the
        // menu do no harm. On failure the captions found are printed, joined by |.
        QVERIFY2(texts.contains(QStringLiteral("Zpět")), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(QStringLiteral("Kopírovat")), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(QStringLiteral("Vložit")), qPrintable(texts.join('|')));
        // Czech captions alone would not rule out an English item left beside them.
        QVERIFY2(!texts.contains(QStringLiteral("Undo")) && !texts.contains(QStringLiteral("Copy")),
                 qPrintable(texts.join('|')));
    }
}

void CzechTest::qtDialogs() {
    // A native dialog would take its texts from the desktop and not from Qt's translations, and
    // the checks below would then say nothing about the program.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(Plain(buttons.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Zrušit"));

    QFileDialog file(nullptr);
    // Set before the buttons are read: a file dialog starts in open mode, where the accepting
    // button is not labelled as saving.
    file.setAcceptMode(QFileDialog::AcceptSave);
    QStringList fileTexts;
    // The dialog offers no access to its buttons, so they are found as child widgets; it need not
    // be shown for that.
    for (QPushButton* button : file.findChildren<QPushButton*>()) fileTexts << Plain(button->text());
    QVERIFY2(fileTexts.contains(QStringLiteral("Uložit")) && fileTexts.contains(QStringLiteral("Zrušit")),
             qPrintable(fileTexts.join('|')));

    QColorDialog color;
    QCOMPARE(color.windowTitle(), QStringLiteral("Vybrat barvu"));
    QFontDialog font;
    QCOMPARE(font.windowTitle(), QStringLiteral("Vybrat písmo"));
    // Declared before the dialog that holds a pointer to it, so it is destroyed after it.
    QPrinter printer;
    QPrintDialog print(&printer);
    QCOMPARE(print.windowTitle(), QStringLiteral("Tisk"));
}

// The print dialog's texts that Qt's Czech catalogue lacks come in Czech too.
void CzechTest::printDialogOptionsInCzech() {
    QPrinter printer;
    QPrintDialog print(&printer);
    QStringList texts;
    // Option texts are spread over buttons, group titles and combo box entries, so all three kinds
    // go into one list before it is searched.
    for (QAbstractButton* button : print.findChildren<QAbstractButton*>()) texts << Plain(button->text());
    for (QGroupBox* box : print.findChildren<QGroupBox*>()) texts << Plain(box->title());
    for (QComboBox* combo : print.findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    for (const char* czech :
         {"Strany", "Oboustranný tisk", "Vypnuto", "Vazba na delší straně", "Vazba na kratší straně"})
        QVERIFY2(texts.contains(QString::fromUtf8(czech)), czech);
    // These are the source texts of the Czech ones above. Whole entries are compared, so "Off"
    // does not match a longer text that merely contains it.
    for (const char* english : {"Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding"})
        QVERIFY2(!texts.contains(QString::fromLatin1(english)), english);
    // translate() gives back the source text when no catalogue has an entry, so a lost translation
    // would show here as "Advanced".
    QCOMPARE(QCoreApplication::translate("QPrintPropertiesWidget", "Advanced"), QStringLiteral("Pokročilé"));
    QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
             QStringLiteral("Složka"));
}

// Each row pairs an errno value with its Czech reason. An empty reason means that the program has
// no Czech text for the code.
void CzechTest::errnoReasons_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not found") << ENOENT << "soubor nebo složka neexistuje";
    QTest::newRow("no permission") << EACCES << "chybí oprávnění";
    QTest::newRow("not permitted") << EPERM << "operace není povolena";
    QTest::newRow("a folder") << EISDIR << "je to složka, ne soubor";
    QTest::newRow("no space") << ENOSPC << "na disku není dost místa";
    QTest::newRow("quota") << EDQUOT << "je vyčerpána disková kvóta";
    QTest::newRow("read-only file system") << EROFS << "systém souborů je jen pro čtení";
    QTest::newRow("file too large") << EFBIG << "soubor je příliš velký";
    QTest::newRow("name too long") << ENAMETOOLONG << "název je příliš dlouhý";
    QTest::newRow("not a folder") << ENOTDIR << "část cesty není složka";
    // EIO stands for the codes without a Czech reason, where the caller's fallback text must come
    // through.
    QTest::newRow("other: the system's text") << EIO << "";
}

void CzechTest::errnoReasons() {
    QFETCH(int, error);
    QFETCH(QString, reason);
    QCOMPARE(sifry::CzechFileErrorReason(error), reason);
    const QString fallback = QStringLiteral("Input/output error");
    // The fallback is used just when the reason is empty: EIO gives "Input/output error", while
    // ENOSPC keeps its Czech text although a fallback was passed.
    QCOMPARE(sifry::SaveFailureReason(dir_->path("x.rtf"), error, fallback), reason.isEmpty() ? fallback : reason);
}

// The obstacle is a key that the test compares letter by letter to decide what to set up, so its
// spelling must match there. The reason is the end of the expected message.
void CzechTest::saveFailuresSayWhyInCzech_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing folder"
                                    << "soubor nebo složka neexistuje";
    QTest::newRow("a folder under the name") << "folder"
                                             << "je to složka, ne soubor";
    QTest::newRow("a file where a folder should be") << "file as folder"
                                                     << "část cesty není složka";
    QTest::newRow("locked file") << "immutable"
                                 << "chybí oprávnění";
    QTest::newRow("full disk") << "full"
                               << "na disku není dost místa";
    QTest::newRow("read-only disk") << "read-only"
                                    << "systém souborů je jen pro čtení";
    QTest::newRow("name too long") << "long name"
                                   << "název je příliš dlouhý";
}

void CzechTest::saveFailuresSayWhyInCzech() {
    QFETCH(QString, obstacle);
    QFETCH(QString, reason);
    openWindow();
    QString answer;
    // The small disk below holds 64 KiB, 65,536 bytes; 100,000 characters exceed it even at one
    // byte each. For the other obstacles the length does not matter.
    SetInput(QString(obstacle == "full" ? 100'000 : 10, QChar(0x17E)));

    // Declared outside its branch so that the lock still holds when the save is triggered further
    // down.
    std::optional<Immutable> lock;
    QByteArray mountPoint;
    // The folder "chybí" is never created, so the path fails at its parent.
    if (obstacle == "missing folder") answer = dir_->path("chybí/text.rtf");
    if (obstacle == "folder") {
        // mkdir works in the current folder while the answer is built from dir_; the two meet
        // because the test runs with dir_ as its current folder.
        QVERIFY(QDir().mkdir("složka"));
        answer = dir_->path("složka");
    }
    if (obstacle == "file as folder") {
        dir_->write("soubor.txt", "obsah");
        // soubor.txt is a plain file, yet the path goes through it as if it were a folder.
        answer = dir_->path("soubor.txt/text.rtf");
    }
    if (obstacle == "immutable") {
        dir_->write("starý.rtf", "{\\rtf1 stary}");
        lock.emplace(dir_->path("starý.rtf"));
        if (!lock->ok()) QSKIP("chattr +i is not supported here");
        answer = dir_->path("starý.rtf");
    }
    if (obstacle == "full" || obstacle == "read-only") {
        QVERIFY(QDir().mkdir("disk"));
        // A non-empty mountPoint later tells that something has to be unmounted. If mounting
        // fails, QSKIP leaves the function before that point is reached.
        mountPoint = QFile::encodeName(dir_->path("disk"));
        const unsigned long flags = obstacle == "read-only" ? MS_RDONLY : 0;
        if (mount("tmpfs", mountPoint.constData(), "tmpfs", flags, "size=64k") != 0)
            QSKIP("cannot mount a small tmpfs here");
        answer = dir_->path("disk/text.rtf");
    }
    // 300 letters and ".rtf" make 304 bytes, above the 255 that Linux file systems commonly allow
    // for one name.
    if (obstacle == "long name") answer = dir_->path(QString(300, 'a') + ".rtf");

    // The answer must be in place before the action is triggered, as the save asks for its file
    // name during trigger().
    dialogs_->fileAnswer = answer;
    mainWindow->findChild<QAction*>("save-input")->trigger();
    // Unmounted before the comparison, because a failed QCOMPARE returns at once and would leave
    // the disk mounted in the test's folder. MNT_DETACH works even while something still holds the
    // mount.
    if (!mountPoint.isEmpty()) umount2(mountPoint.constData(), MNT_DETACH);
    // Comparing the whole list also proves that the failure was reported exactly once.
    QCOMPARE(
        dialogs_->errors,
        QStringList{QStringLiteral("Soubor \"%1\" nelze uložit: %2").arg(QDir::toNativeSeparators(answer), reason)});
}

void CzechTest::settingsSaveOntoAFolder() {
    // The folder takes the name of the settings file, so saving meets a folder where it wants to
    // write.
    QVERIFY(QDir().mkdir("setup.dat"));
    openWindow();
    // No file name is prepared here: the settings go to a fixed name, which the message repeats
    // without a path.
    mainWindow->findChild<QAction*>("save-settings")->trigger();
    QCOMPARE(dialogs_->errors,
             QStringList{QStringLiteral("Nastavení nelze uložit do souboru \"setup.dat\": je to složka, ne soubor")});
}

// Creates the QApplication that initTestCase sets up, then runs the slots. The moc file is
// included below because the Q_OBJECT class lives in this source file.
QTEST_MAIN(CzechTest)
#include "czech_test.moc"
