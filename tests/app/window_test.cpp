// The main window as it starts: start-up without a display, the menu tree,
// the toolbar, the panel tool rows, and the editing and settings items.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/RichEdit.h"
#include "app/Startup.h"
#include "app/Unit1.h"
#include "app/documents/dialogs.h"
#include "ciphers/commands.h"
#include "support/window_fixture.h"

namespace {

// The menu as "name caption" lines, submenus indented, separators as "name -".
void Describe(QMenu* menu, const QString& indent, QStringList& out) {
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            out << indent + sub->objectName() + " " + sub->title();
            Describe(sub, indent + "  ", out);
        } else if (action->isSeparator()) {
            out << indent + action->objectName() + " -";
        } else {
            out << indent + action->objectName() + " " + action->text();
        }
    }
}

}  // namespace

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
    void toolBar();
    void panelToolRows();
    void exitClosesTheWindow();
    void editItemsActOnTheirPanel();
    void fontItems();
};

void WindowTest::displayCheck_data() {
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("available");
    QTest::newRow("nothing") << QStringList() << QStringList() << false;
    QTest::newRow("empty DISPLAY") << QStringList{"DISPLAY="} << QStringList() << false;
    QTest::newRow("X") << QStringList{"DISPLAY=:0"} << QStringList() << true;
    QTest::newRow("Wayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << QStringList() << true;
    QTest::newRow("platform variable") << QStringList{"QT_QPA_PLATFORM=offscreen"} << QStringList() << true;
    QTest::newRow("platform argument") << QStringList() << QStringList{"-platform", "offscreen"} << true;
}

void WindowTest::displayCheck() {
    QFETCH(QStringList, variables);
    QFETCH(QStringList, arguments);
    QFETCH(bool, available);
    std::map<std::string, std::string> env;
    for (const QString& v : variables) env[v.section('=', 0, 0).toStdString()] = v.section('=', 1).toStdString();
    std::vector<QByteArray> storage{"sifry"};
    for (const QString& a : arguments) storage.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& s : storage) argv.push_back(s.data());
    const auto lookup = [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    QCOMPARE(DisplayAvailable(lookup, int(argv.size()), argv.data()), available);
}

void WindowTest::programWithoutDisplaySaysHowToRunIt() {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    program.setProcessEnvironment(env);
    program.start(SIFRY_BINARY, {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QByteArray err = program.readAllStandardError();
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.contains("xvfb-run") && err.contains("QT_QPA_PLATFORM=offscreen"), err.constData());
}

void WindowTest::titleAndLabels() {
    openWindow(true);
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Šifry"));
    QCOMPARE(Form1->Label1->text(), QStringLiteral("Vstupní text:"));
    QCOMPARE(Form1->Label2->text(), QStringLiteral("Výstupní text:"));
    SetUpApplication(*qApp);
    // No display name of its own, which Qt would add to the other windows' titles.
    QCOMPARE(QApplication::applicationDisplayName(), QApplication::applicationName());
    QVERIFY(Form1->RichEdit1->acceptRichText());
    QVERIFY(!Form1->RichEdit1->isReadOnly());
    QVERIFY(!Form1->RichEdit2->isReadOnly());
}

void WindowTest::menuTree() {
    openWindow(true);
    QStringList tree;
    for (QAction* top : Form1->menuBar()->actions()) {
        tree << top->menu()->objectName() + " " + QString(top->menu()->title()).remove('&');  // without the mnemonic
        // The items of "Šifry" and "Dešifrování" follow the command table (below, and decode_test).
        if (top->menu()->objectName() != "ifry1" && top->menu()->objectName() != "Desifrovani1")
            Describe(top->menu(), "  ", tree);
    }
    const QStringList expected = {
        "Soubor1 Soubor",
        "  Vstupnsoubor1 Vstupní soubor",
        "    Otevt1 Otevřít",
        "    Tisk1 Tisknout",
        "    Uloit Uložit",
        "  Vstunsoubor1 Výstuní soubor",
        "    Uloit1 Uložit",
        "    isknout1 Tisknout",
        "  N1 -",
        "  Konec1 Konec",
        "pravy1 Úpravy",
        "  Zpt1 Zpět vstup",
        "  Znovuvstup1 Zpět výstup",
        "  N8 -",
        "  Vstupnpanel3 Vstupní panel",
        "    Koprovat1 Kopírovat",
        "    Vymout1 Vymout",
        "    Vloit1 Vložit",
        "    N7 -",
        "    Vybratve1 Vybrat vše",
        "  Vstupnpanel4 Výstupní panel",
        "    Koprovat2 Kopírovat",
        "    Vyjmout1 Vyjmout",
        "    Vloit2 Vložit",
        "    N6 -",
        "    Vybratve2 Vybrat vše",
        "ifry1 Šifry",
        "Desifrovani1 Dešifrování",
        "Nastaven1 Nastavení",
        "  Vstupnpanel1 Vstupní panel",
        "    Font1 Písmo",
        "    Barva1 Barva",
        "  Vstupnpanel2 Výstupní panel",
        "    Font2 Písmo",
        "    Barva2 Barva",
        "  Uloitnastaven1 Uložit nastavení",
        "Npovda1 Nápověda",
        "  Npovda2 Šifry...",
        "  Oprogramu1 O programu...",
    };
    QCOMPARE(tree, expected);
}

void WindowTest::cipherMenuFollowsTheCommandTable() {
    openWindow(true);
    QStringList menu;
    Describe(Form1->findChild<QMenu*>("ifry1"), "", menu);
    const QStringList expected = {
        "LatinMorse1 Latin -> Morse",
        "MorseLatin1 Morse -> Latin",
        "N2 -",
        "extpozptku1 Text pozpátku",
        "Vzmnnsousednchznak1 Vyměnění sousedních znaků",
        "N3 -",
        "Posunznak1 Posun znaků...",
        "N4 -",
        "Proloitnhodznakem1 Proložit náhod. znakem...",
        "Prolozeniznakuznakem1 Proložení znaků znakem textu...",
        "Vymantznak1 Vymaž n-tý znak...",
        "Nahrazensousednmiznakyabecedy1 Nahrazení sousedními znaky abecedy",
        "N5 -",
        "Spirla1 Sloupce shora dolu",
        "Sloupcedolunahoru1 Sloupce dolu, nahoru",
        "Radkydoravadoleva1 Řádky doprava, doleva",
        "dkydolevadoprava1 Řádky doleva, doprava",
        "Spirla2 Spirála ven",
        "N9 -",
        "Nahrazenpsmenzaslovabeced1 Nahrazení písmen za čísla v abecedě",
        "Rozdlenpsmentextudonmnoin1 Rozdělení písmen textu do množin...",
    };
    QCOMPARE(menu, expected);
    QCOMPARE(Form1->findChild<QAction*>("Nahrazensousednmiznakyabecedy1")->statusTip(),
             QStringLiteral("Každý znak je nahrazen sousedními znaky abecedy "));
}

// The window's table and the library's rows name the same commands in the
// same order, so a command added to one and not the other shows at once.
void WindowTest::everyCommandHasItsControls() {
    QStringList rows, controls;
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) rows << QString::fromUtf8(command.cliName);
    for (const CipherControls& entry : CipherControlTable()) {
        controls << QString::fromUtf8(entry.cliName);
        QVERIFY(entry.handler);
        QVERIFY(FindCipherControls(entry.cliName) == &entry);
    }
    QCOMPARE(controls, rows);
    QCOMPARE(FindCipherControls("no-such-command"), nullptr);
}

void WindowTest::toolBar() {
    openWindow(true);
    QStringList buttons;
    for (QAction* action : Form1->ToolBar1->actions()) {
        if (action->isSeparator()) {
            buttons << "|";
            continue;
        }
        auto* button = qobject_cast<QToolButton*>(Form1->ToolBar1->widgetForAction(action));
        QVERIFY(button);
        QCOMPARE(button->statusTip(), button->toolTip());
        buttons << button->objectName() + " " + button->toolTip();
    }
    const QStringList expected = {
        "ToolButton1 Český text převede na morseovku",
        "ToolButton2 Morseovku převede na český text",
        "|",
        "ToolButton3 Přeskládá znaky v opačném pořadí",
        "ToolButton15 Vezme dva sousední znaky a prohodí je",
        "|",
        "ToolButton4 Posun znaků",
        "|",
        "ToolButton5 Proložení náhodnými znaky",
        "ToolButton16 Rozdělí text do stejných intervalů a bere znak střídavě z každého z nich",
        "ToolButton9 Vymaže zadaný počet znaků, pak jeden nechá...",
        "ToolButton17 Každý znak je nahrazen sousedními znaky abecedy ",
        "|",
        "ToolButton11 Řádeky přeskládány do sloupcu",
        "ToolButton12 Sloupce dolu, nahoru...",
        "ToolButton13 Řádek zleva doprava, další zprava doleva...",
        "ToolButton14 Řádek zprava doleva, další zleva doprava...",
        "ToolButton18 Přeskládá text do spirály směrem ven",
        "|",
        "ToolButton19 Nahradí písmena za jejich pořadí v abecedě. Čísla za písmena",
        "ToolButton21 Znaky textu rozdělí do zadaného počtu množin",
    };
    QCOMPARE(buttons, expected);
}

void WindowTest::panelToolRows() {
    openWindow(true);
    auto row = [](std::initializer_list<QToolButton*> buttons) {
        QStringList names;
        int lastX = -1;
        int y = -1;
        for (QToolButton* button : buttons) {
            const QPoint at = button->mapTo(Form1, QPoint(0, 0));
            if (y >= 0 && at.y() != y) return QStringList{"not in one row"};
            if (at.x() <= lastX) return QStringList{"out of order at " + button->objectName()};
            lastX = at.x();
            y = at.y();
            names << button->objectName();
        }
        return names;
    };
    QCOMPARE(
        row({Form1->SpeedButton8, Form1->SpeedButton4, Form1->SpeedButton5, Form1->SpeedButton10, Form1->SpeedButton6})
            .size(),
        5);
    QCOMPARE(row({Form1->SpeedButton9, Form1->SpeedButton2, Form1->SpeedButton3, Form1->SpeedButton11,
                  Form1->SpeedButton7, Form1->SpeedButton1})
                 .size(),
             6);
    const int upper = Form1->SpeedButton8->mapTo(Form1, QPoint(0, 0)).y();
    const int lower = Form1->SpeedButton9->mapTo(Form1, QPoint(0, 0)).y();
    const int input = Form1->RichEdit1->mapTo(Form1, QPoint(0, 0)).y();
    const int output = Form1->RichEdit2->mapTo(Form1, QPoint(0, 0)).y();
    QVERIFY(upper < input && input < lower && lower < output);
}

void WindowTest::exitClosesTheWindow() {
    openWindow(true);
    QVERIFY(Form1->isVisible());
    Form1->findChild<QAction*>("Konec1")->trigger();
    QVERIFY(!Form1->isVisible());
}

void WindowTest::editItemsActOnTheirPanel() {
    openWindow(true);
    auto trigger = [](const char* name) { Form1->findChild<QAction*>(name)->trigger(); };
    SetInput("vstup");
    Form1->RichEdit2->SetText(Cp("výstup"));

    trigger("Vybratve2");
    trigger("Koprovat2");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("výstup"));
    trigger("Vybratve1");
    trigger("Vloit1");
    QCOMPARE(InputText(), QStringLiteral("výstup"));

    trigger("Vybratve1");
    trigger("Vymout1");
    QCOMPARE(InputText(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("výstup"));
    trigger("Zpt1");
    QCOMPARE(InputText(), QStringLiteral("výstup"));
    QCOMPARE(OutputText(), QStringLiteral("výstup"));

    trigger("Vybratve2");
    trigger("Vyjmout1");
    QCOMPARE(OutputText(), QString());
    trigger("Znovuvstup1");
    QCOMPARE(OutputText(), QStringLiteral("výstup"));
    QApplication::clipboard()->setText("xy");
    trigger("Vloit2");
    QVERIFY(OutputText().contains("xy"));
}

void WindowTest::fontItems() {
    openWindow();
    const QFont outputFont = Form1->RichEdit2->font();
    QFont chosen("DejaVu Sans");
    chosen.setPointSize(20);
    dialogs_->fontAnswers = {chosen};
    Form1->findChild<QAction*>("Font1")->trigger();
    QCOMPARE(Form1->RichEdit1->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(Form1->RichEdit2->font(), outputFont);
    Form1->findChild<QAction*>("Font1")->trigger();  // cancelled
    QCOMPARE(Form1->RichEdit1->font().family(), QStringLiteral("DejaVu Sans"));

    // Each dialog starts with its own last font, the first time with the
    // system's sans-serif at 11 pixels.
    Form1->findChild<QAction*>("Font2")->trigger();
    QCOMPARE(dialogs_->fontsShown.size(), std::size_t{3});
    QCOMPARE(dialogs_->fontsShown[0], sifry::InitialDialogFont());
    QCOMPARE(dialogs_->fontsShown[0].pixelSize(), 11);
    QCOMPARE(dialogs_->fontsShown[1].family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(dialogs_->fontsShown[2], sifry::InitialDialogFont());
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
