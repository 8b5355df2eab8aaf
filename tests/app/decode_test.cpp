// The "Dešifrování" menu of the real window: its items follow the command
// table, a decoder runs with the parameter dialog answered and writes into
// the output panel, a malformed text gives its message box and leaves the
// output panel as it was, the letter sets' item is disabled with its reason
// as its hint, and the solver's dialog lets a
// reading be chosen from the keyboard.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "app/count_field.h"
#include "app/main_window.h"
#include "app/messages.h"
#include "app/parameter_dialog.h"
#include "app/solver_dialog.h"
#include "app/text_panel.h"
#include "ciphers/commands.h"
#include "support/window_fixture.h"

namespace {

// Appends one line per item, object name, blank, caption, with "-" as the caption of a separator.
// An item without an object name gives a line that starts with a blank, as " Další šifry" does in
// the expected list.
void Describe(QMenu* menu, QStringList& out) {
    for (QAction* action : menu->actions())
        out << action->objectName() + " " + (action->isSeparator() ? QStringLiteral("-") : action->text());
}

// Turns a command's name into its menu item's name, "shift" into "decode-shift", so the tests go
// through the menu as a person does.
void TriggerDecoder(std::string_view cliName) { TriggerMenuItem(DecodeActionName(cliName)); }

// The shift by 7 of "Příliš žluťoučký kůň úpěl ďábelské ódy", blanks dropped.
const QString kShifted = QStringLiteral("WYPSPZGSBAVBJRFRBUBWLSKHILSZRLVKF");
// What the decoder can give back: capitals without accents. W, Y, P, S moved back by 7 are P, R,
// I, L.
const QString kFolded = QStringLiteral("PRILISZLUTOUCKYKUNUPELDABELSKEODY");

// An answer for the solver's dialog, which it gets shown as a person sees it.
std::function<void(QDialog&)> InSolver(std::function<void(SolverDialog&)> act) {
    // The returned function keeps its own copy of act, so it can wait in the queue of answers
    // after the caller's expression has ended. What act itself captures by reference must still
    // live when the dialog comes.
    return [act](QDialog& dialog) {
        auto* solver = qobject_cast<SolverDialog*>(&dialog);
        if (!solver) {
            QFAIL("the solver's dialog was expected");
            return;
        }
        // Keyboard focus and isVisible() mean something only for a window on the screen, so the
        // dialog is shown and waited for before act runs.
        solver->show();
        QVERIFY(QTest::qWaitForWindowExposed(solver));
        act(*solver);
        // If act has already accepted or rejected the dialog, it is hidden by then and this
        // changes nothing.
        solver->hide();
    };
}

}  // namespace

// Every test starts with a fresh window from init(). Recorded message boxes are read from
// dialogs_, the parameter dialog is answered through answerer(), and the solver's dialog through
// dialogs_->modalAnswers or, in the real modal test, answerer().
class DecodeTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void init();

    void menuFollowsTheCipherMenu();
    void decoderFromTheMenu_data();
    void decoderFromTheMenu();
    void decoderDialogIsTheCiphersAndKeepsItsCount();
    void cancelledDialogLeavesTheOutput();
    void cipherAndDecoderRoundTripThroughThePanels();
    void moreCiphersRoundTripWithTheirKeys();
    void malformedTextNamesItsPlaceAndKeepsTheOutput();
    void refusedDecodersSayWhyNot();
    void morseDecoderReportsUnmatchedGroups();
    void morseDecoderReadsMarksTheCodePageLacks();
    void solverChoosesFromTheKeyboard();
    void solverClosedWithEscapeChangesNothing();
    void solverWithNothingToRead();
    void windowLivesWhileTheSolverWorks();
    void solverAsARealModalDialog();
    void solverSaysWhatItFound_data();
    void solverSaysWhatItFound();
    void longSolveShowsProgressAndCancels();
};

// Qt Test runs this before each test and each data row. It hides the base class's init(), so that
// one must be called by hand, and first, since openWindow builds on it.
void DecodeTest::init() {
    WindowTestCase::init();
    openWindow();
}

void DecodeTest::menuFollowsTheCipherMenu() {
    QStringList bar;
    for (QAction* top : mainWindow->menuBar()->actions()) bar << top->menu()->objectName();
    const qsizetype ciphers = bar.indexOf(QStringLiteral("menu-ciphers"));
    // indexOf gives -1 for a missing menu; without this check the next line would look at entry 0
    // instead.
    QVERIFY(ciphers >= 0);
    // value() returns an empty string past the end, so a missing decoder menu fails the comparison
    // and does not read outside the list.
    QCOMPARE(bar.value(ciphers + 1), QStringLiteral("menu-decode"));

    auto* menu = mainWindow->findChild<QMenu*>(QStringLiteral("menu-decode"));
    QCOMPARE(menu->title(), QStringLiteral("&Dešifrování"));
    // Its key is not the key of another menu.
    for (QAction* top : mainWindow->menuBar()->actions()) {
        // The menu would otherwise clash with its own key, D.
        if (top->menu() == menu) continue;
        const QString title = top->menu()->title();
        const qsizetype amp = title.indexOf('&');
        // The letter after & opens the menu. Case is levelled first, because Alt+D and Alt+d are
        // the same key.
        if (amp >= 0) QVERIFY2(title.at(amp + 1).toLower() != QChar('d'), qPrintable(title));
    }

    QStringList items;
    Describe(menu, items);
    const QStringList expected = {
        "decode-morse Přečíst morseovku",
        "separator -",
        "decode-reverse Přečíst text pozpátku",
        "decode-swap Přečíst vyměněné sousední znaky",
        "separator -",
        "decode-shift Přečíst posun znaků...",
        "separator -",
        "decode-pad Přečíst proložení náhod. znakem...",
        "decode-interleave Přečíst proložení znaků znakem textu...",
        "decode-neighbours Přečíst sousední znaky abecedy",
        "separator -",
        "decode-columns Přečíst sloupce shora dolů",
        "decode-columns-alt Přečíst sloupce dolů, nahoru",
        "decode-rows-lr Přečíst řádky doprava, doleva",
        "decode-rows-rl Přečíst řádky doleva, doprava",
        "decode-spiral Přečíst spirálu ven",
        "separator -",
        "decode-numbers Přečíst čísla písmen v abecedě",
        "decode-sets Přečíst rozdělení písmen do množin",
        "separator -",
        " Další šifry",  // the submenu's own item: its items are checked apart
        "separator -",
        "solve Rozluštit...",
    };
    // The whole list is compared, so order, separators and captions are all fixed: a new decoder
    // in this menu has to be added to the list above.
    QCOMPARE(items, expected);
    // Each item carries its cipher's picture.
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        // A command without a decoding caption has no item in the menu, and findChild would return
        // null for it.
        if (!command.decodeCaption) continue;
        // findChild searches the whole tree below the window, so the items in the submenu are
        // found too.
        QVERIFY(!mainWindow->findChild<QAction*>(DecodeActionName(command.cliName))->icon().isNull());
    }
}

// Each row is a text as its cipher writes it and the reading expected from the decoder. The texts
// are short enough to be followed by hand.
void DecodeTest::decoderFromTheMenu_data() {
    QTest::addColumn<QString>("cliName");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("count");  // empty: no dialog
    QTest::addColumn<QString>("expected");
    // A slash ends a letter and two slashes end a word: ".-/" is a, and "//" after ".---" gives
    // the blank between the words. Letters come out small and without accents.
    QTest::newRow("morse") << "morse"
                           << ".-/..../---/.---//.../...-/./-/./"
                           << ""
                           << "ahoj svete";
    // The order of the lines turns round together with the letters, and the two line ends in a row
    // come out as one.
    QTest::newRow("reverse") << "reverse"
                             << "ěd\r\n\r\ncbA"
                             << ""
                             << "Abc\r\ndě";
    // The pairs ha, jo, vs, tě become ah, oj, sv, ět. Nine characters leave the last e without a
    // partner, and it stays where it is.
    QTest::newRow("swap") << "swap"
                          << "hajovstěe"
                          << ""
                          << "ahojsvěte";
    // Moved back by 3, D is A and K is H.
    QTest::newRow("shift") << "shift"
                           << "DKRMVYHWH"
                           << "3"
                           << "AHOJSVETE";
    // Moving back by 25 in an alphabet of 26 is moving forward by 1: D becomes E and Z would wrap
    // to A. It is the largest count the dialog allows.
    QTest::newRow("shift 25") << "shift"
                              << "DKRMVYHWH"
                              << "25"
                              << "ELSNWZIXI";
    // With a count of 2, one character is kept and the next two are dropped, the two after the
    // last letter included.
    QTest::newRow("pad") << "pad"
                         << "axxbxxcxx"
                         << "2"
                         << "abc";
    // Two intervals lie alternately: places 1, 3, 5, 7 hold ABCD and places 2, 4, 6 hold EFG. The
    // first interval is the longer when the length is odd.
    QTest::newRow("interleave") << "interleave"
                                << "AEBFCGD"
                                << "2"
                                << "ABCDEFG";
    QTest::newRow("neighbours") << "neighbours"
                                << "ZBGINPIK"
                                << ""
                                << "AHOJ";
    QTest::newRow("columns") << "columns"
                             << "adg\r\nbeh\r\ncfi"
                             << ""
                             << "abcdefghi";
    // The first column is read down, abc, the second up, def, the third down again, ghi.
    QTest::newRow("columns-alt") << "columns-alt"
                                 << "afg\r\nbeh\r\ncdi"
                                 << ""
                                 << "abcdefghi";
    // The first row is read to the right; the second, fed, from its right end as def.
    QTest::newRow("rows-lr") << "rows-lr"
                             << "abc\r\nfed\r\nghi"
                             << ""
                             << "abcdefghi";
    // Here the first row starts from the right end, so cba is read abc and the second row runs
    // left to right.
    QTest::newRow("rows-rl") << "rows-rl"
                             << "cba\r\ndef\r\nihg"
                             << ""
                             << "abcdefghi";
    // The reading starts at a in the second row and second column and winds outwards: b to the
    // right, c below, d and e to the left, f and g up, h and i to the right. The blanks that fill
    // the 4 by 4 square do not reach the output.
    QTest::newRow("spiral") << "spiral"
                            << "ghi \r\nfab \r\nedc \r\n    "
                            << ""
                            << "abcdefghi";
    // Letters are written as numbers, A as 1 and J as 10, and digits as letters, 0 as A, 2 as C, 4
    // as E, so the two cannot be confused. The blank and the exclamation mark stand for
    // themselves.
    QTest::newRow("numbers") << "numbers"
                             << "1,8,15,10, C,A,A,E,!"
                             << ""
                             << "AHOJ 2004!";
}

void DecodeTest::decoderFromTheMenu() {
    QFETCH(QString, cliName);
    QFETCH(QString, input);
    QFETCH(QString, count);
    QFETCH(QString, expected);

    SetInput(input);
    // Without an old text a decoder that wrote nothing would be harder to tell from one that wrote
    // an empty result.
    mainWindow->outputPanel()->SetText("old output");
    // The answer is queued before the trigger, because the dialog runs its own loop inside it and
    // trigger returns only when the dialog is closed.
    if (!count.isEmpty()) answerer().expect(PressOk(count));
    TriggerDecoder(cliName.toStdString());
    QCOMPARE(OutputText(), expected);
    // A decoder only reads the input panel; its text must survive.
    QCOMPARE(InputText(), input);
    QVERIFY(dialogs_->errors.isEmpty());
    QVERIFY(dialogs_->messages.isEmpty());
}

void DecodeTest::decoderDialogIsTheCiphersAndKeepsItsCount() {
    struct Row {
        const char* cliName;
        const char* label;
        int maxValue;
    };
    // The labels and upper limits belong to the cipher itself: 25 for a shift, as 26 would be a
    // full turn, and 100 for inserted characters.
    const Row rows[] = {
        {"shift", "Velikost posunutí (znaků):", 25},
        {"pad", "Počet vložených znaků:", 100},
        {"interleave", "Počet intervalů rozdělení:", 25},
    };
    for (const Row& row : rows) {
        SetInput("ABCDEF");
        DialogSeen seen;
        // The second argument is the check box's state; nullopt leaves it alone. What the dialog
        // showed is copied to seen while it is open.
        answerer().expect(PressOk(QStringLiteral("4"), std::nullopt, &seen));
        TriggerDecoder(row.cliName);
        QCOMPARE(seen.label, QString::fromUtf8(row.label));
        QCOMPARE(seen.maxValue, row.maxValue);
        // No decoder reads the check box.
        QVERIFY2(!seen.checkBoxVisible, row.cliName);
    }
    // The count stays in the dialog for the next command, cipher or decoder,
    // and the check box as the person left it.
    parameterDialog->skipBlanksBox->setChecked(false);
    // Without a count the dialog is confirmed as it stands, so next.count is what the previous
    // command left behind.
    DialogSeen next;
    answerer().expect(PressOk(std::nullopt, std::nullopt, &next));
    TriggerCommand("shift");
    QCOMPARE(next.count, QStringLiteral("4"));
    QVERIFY(next.checkBoxVisible);
    QVERIFY(!next.checked);
    // The decoder hides the check box; the last check below makes sure it did not change it
    // either, since the next cipher will use it again.
    answerer().expect(PressOk(std::nullopt, std::nullopt, &next));
    TriggerDecoder("shift");
    QCOMPARE(next.count, QStringLiteral("4"));
    QVERIFY(!parameterDialog->skipBlanksBox->isChecked());
}

void DecodeTest::cancelledDialogLeavesTheOutput() {
    SetInput("DKRMVYHWH");
    mainWindow->outputPanel()->SetText("old output");
    answerer().expect(PressCancel());
    // Cancelling is told by the old output still standing, so the decoder must not clear the panel
    // before it asks.
    TriggerDecoder("shift");
    QCOMPARE(OutputText(), QStringLiteral("old output"));
}

void DecodeTest::cipherAndDecoderRoundTripThroughThePanels() {
    // Cipher from "Šifry", the output moved up, the decoder from "Dešifrování".
    struct Row {
        const char* cliName;
        const char* count;
        const char* kept;
    };
    const QString text = QStringLiteral("Ahoj světe,\r\nsraz v pět");
    // Morse has no line ends and no comma to read back.
    const QString morse = QStringLiteral("Ahoj světe\r\nsraz v pět");
    // The last column is what is left after the way there and back, which is less than the
    // original where the cipher loses something: shift drops accents, small letters, blanks and
    // line ends, the column and row ciphers drop only the line end.
    const Row rows[] = {
        {"morse", nullptr, "ahoj svete sraz v pet"},
        {"reverse", nullptr, "Ahoj světe,\r\nsraz v pět"},
        {"swap", nullptr, "Ahojsvěte,srazvpět"},
        {"shift", "5", "AHOJSVETE,SRAZVPET"},
        {"pad", "3", "Ahojsvěte,srazvpět"},
        {"interleave", "4", "Ahojsvěte,srazvpět"},
        {"neighbours", nullptr, "AHOJ SVETE,\r\nSRAZ V PET"},
        {"columns", nullptr, "Ahoj světe,sraz v pět"},
        {"columns-alt", nullptr, "Ahoj světe,sraz v pět"},
        {"rows-lr", nullptr, "Ahoj světe,sraz v pět"},
        {"rows-rl", nullptr, "Ahoj světe,sraz v pět"},
        {"spiral", nullptr, "Ahoj světe,sraz v pět"},
        {"numbers", nullptr, "AHOJ SVETE,\r\nSRAZ V PET"},
    };
    for (const Row& row : rows) {
        SetInput(std::string_view(row.cliName) == "morse" ? morse : text);
        // The ticked box makes the cipher skip blanks, hence the texts without blanks in the rows
        // for shift, pad and interleave.
        if (row.count) answerer().expect(PressOk(QString::fromLatin1(row.count), true));
        TriggerCommand(row.cliName);
        // The decoder reads the input panel, so the cipher's output has to be moved there first,
        // with the same button a person would use.
        PanelToolButton("tool-output-move-to-input")->click();
        // The decoder asks again and needs the same count. No box state is given, as its dialog
        // does not show the box.
        if (row.count) answerer().expect(PressOk(QString::fromLatin1(row.count)));
        TriggerDecoder(row.cliName);
        QCOMPARE(OutputText(), QString::fromUtf8(row.kept));
    }
    // The Morse message never came: every group was known.
    QVERIFY(dialogs_->messages.isEmpty());
}

// The ciphers of "Další šifry" there and back through the panels; the keyed
// ones with the same key typed for the decoder, which must reach it.
void DecodeTest::moreCiphersRoundTripWithTheirKeys() {
    const QString text = QStringLiteral("Příliš žluťoučký kůň");
    const QString folded = QStringLiteral("PRILIS ZLUTOUCKY KUN");
    struct Row {
        const char* cliName;
        const char* count;
        const char* key;
        QString kept;
    };
    // The keys have accents, and one has a blank inside, so they must be treated alike in both
    // directions. Only rails gives the accents and small letters back; the others return the
    // folded text.
    const Row rows[] = {
        {"mirror", nullptr, nullptr, folded},
        {"polybius", nullptr, "Úpěl", "PRILIS ZLUTOUCKY KUN"},
        {"phone", nullptr, nullptr, folded},
        {"polish-cross", nullptr, nullptr, folded},
        {"rails", "4", nullptr, "Příliš žluťoučký kůň"},
        {"vigenere", nullptr, "Ďábelské ódy", folded},
        {"key-alphabet", nullptr, "Ďábelské ódy", folded},
        {"binary", nullptr, nullptr, folded},
        {"keyboard", nullptr, nullptr, folded},
    };
    for (const Row& row : rows) {
        SetInput(text);
        // The first pass enciphers and moves the result to the input, the second deciphers it.
        // Both queue the same count or key, so a key that failed to reach the decoder would give a
        // different text.
        for (bool decoding : {false, true}) {
            if (row.count) answerer().expect(PressOk(QString::fromLatin1(row.count), false));
            if (row.key) answerer().expect(PressOkWithKey(QString::fromUtf8(row.key)));
            if (decoding) {
                TriggerDecoder(row.cliName);
            } else {
                TriggerCommand(row.cliName);
                PanelToolButton("tool-output-move-to-input")->click();
            }
        }
        // Compared after both passes; between them the output has been moved away.
        QCOMPARE(OutputText(), row.kept);
    }
    QVERIFY(dialogs_->errors.isEmpty());
}

void DecodeTest::malformedTextNamesItsPlaceAndKeepsTheOutput() {
    struct Row {
        const char* cliName;
        QString input;
        QString place;
    };
    const Row rows[] = {
        {"neighbours", "ZB ZBAD", "Řádek 1, sloupec 6: "},
        {"neighbours", "ZB\r\nZBAD", "Řádek 2, sloupec 3: "},
        {"numbers", "1,2,\r\n\r\nxyz 30,", "Řádek 3, sloupec 5: "},
    };
    for (const Row& row : rows) {
        // The list of errors grows from row to row, so it is emptied for the size check below.
        dialogs_->errors.clear();
        SetInput(row.input);
        mainWindow->outputPanel()->SetText("old output");
        TriggerDecoder(row.cliName);
        QCOMPARE(dialogs_->errors.size(), 1);
        const QString error = dialogs_->errors.front();
        // Only the beginning up to the place is fixed; the reason that follows it may be worded
        // freely.
        QVERIFY2(error.startsWith(QStringLiteral("Text se nepodařilo dešifrovat.\n") + row.place), qPrintable(error));
        QCOMPARE(OutputText(), QStringLiteral("old output"));
    }
}

// An item without a decoder (the letter sets) is there but disabled, and its
// hint says why; it neither asks nor writes anything.
void DecodeTest::refusedDecodersSayWhyNot() {
    SetInput("ABC");
    mainWindow->outputPanel()->SetText("old output");
    int refused = 0;
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        // Passes over commands with no item in the menu and those whose decoder exists; what
        // remains is an item with a caption and no function behind it.
        if (!command.decodeCaption || command.decode) continue;
        ++refused;
        QAction* item = mainWindow->findChild<QAction*>(DecodeActionName(command.cliName));
        QVERIFY2(item && !item->isEnabled(), command.cliName);
        QCOMPARE(item->toolTip(), QString::fromUtf8(command.decodeRefusal));
        QCOMPARE(item->statusTip(), QString::fromUtf8(command.decodeRefusal));
        // Qt ignores trigger() on a disabled action, so the messages, dialogs and output checked
        // after the loop must be untouched.
        item->trigger();
    }
    // The loop would pass without checking anything if no command were of this kind.
    QVERIFY(refused > 0);
    // A QMenu shows no tool tips unless told to, and the reason set on the item would then stay
    // hidden.
    QVERIFY(mainWindow->findChild<QMenu*>(QStringLiteral("menu-decode"))->toolTipsVisible());
    QCOMPARE(dialogs_->messages, QStringList());
    QCOMPARE(dialogs_->modalShown, 0);
    QCOMPARE(OutputText(), QStringLiteral("old output"));
}

void DecodeTest::morseDecoderReportsUnmatchedGroups() {
    // Eight dots are no letter. The group is copied to the output as it stands, between the a and
    // the b around it, and the decoding goes on.
    SetInput(".-/......../-.../");
    TriggerDecoder("morse");
    // One message for the whole text, sent besides the output and not instead of it.
    QCOMPARE(dialogs_->messages, QStringList{messages::MorseUnmatched()});
    QCOMPARE(OutputText(), QStringLiteral("a......../b"));
}

void DecodeTest::morseDecoderReadsMarksTheCodePageLacks() {
    // Pasted as a person copies it: bullet operators and minus signs.
    mainWindow->inputPanel()->setLongText(QStringLiteral("∙−/••••/−−−/•−−− / ∙∙∙"));
    TriggerDecoder("morse");
    // Both kinds of round mark are read as dots and the minus signs as dashes. A single slash with
    // blanks around it separates words here, just as two slashes do.
    QCOMPARE(OutputText(), QStringLiteral("ahoj s"));
    QVERIFY(dialogs_->errors.isEmpty());
}

void DecodeTest::solverChoosesFromTheKeyboard() {
    SetInput(kShifted);
    mainWindow->outputPanel()->SetText("old output");
    // Filled inside the dialog and compared after the trigger, when the answer has run; they are
    // captured by reference, so they must outlive that call.
    QString firstRecipe, firstTip, secondText;
    int rows = 0;
    // Queued before the trigger. The candidate list has three columns: the recipe, the percentage
    // and the reading.
    dialogs_->modalAnswers.push_back(InSolver([&](SolverDialog& solver) {
        QTreeWidget* list = solver.candidateList();
        rows = list->topLevelItemCount();
        QCOMPARE(list->currentItem(), list->topLevelItem(0));
        // The arrow keys work without a click first only if the list has the focus when the dialog
        // opens.
        QCOMPARE(QApplication::focusWidget(), list);
        firstRecipe = list->topLevelItem(0)->text(0);
        firstTip = list->topLevelItem(0)->toolTip(0);
        QCOMPARE(list->topLevelItem(0)->text(2), kFolded);
        // Down, down, up: the second; Enter chooses it.
        QTest::keyClick(list, Qt::Key_Down);
        // The current row goes 0, 1, 2 and back to 1. This needs three candidates at least, which
        // the check on rows confirms afterwards.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->currentItem(), list->topLevelItem(1));
        secondText = list->topLevelItem(1)->text(2);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(solver.result(), int(QDialog::Accepted));
    }));
    TriggerMenuItem(QStringLiteral("solve"));
    QCOMPARE(dialogs_->modalShown, 1);
    QVERIFY(rows > 2);
    QCOMPARE(firstRecipe, QStringLiteral("Přečíst posun znaků (7)"));
    QCOMPARE(firstTip, QStringLiteral("sifry-cli decode shift 7"));
    // The list may hold just the beginning of a reading, while the panel receives all of it, so
    // the output needs only to start with the listed text.
    QVERIFY(OutputText().startsWith(secondText));

    // The best one with the button "Použít".
    dialogs_->modalAnswers.push_back(
        InSolver([](SolverDialog& solver) { QTest::mouseClick(solver.useButton(), Qt::LeftButton); }));
    // The chosen reading went to the output and the input was left alone, so the same candidates
    // come again; the button takes the current row, which is the first.
    TriggerMenuItem(QStringLiteral("solve"));
    QCOMPARE(OutputText(), kFolded);
    QCOMPARE(InputText(), kShifted);
}

void DecodeTest::solverClosedWithEscapeChangesNothing() {
    SetInput(kShifted);
    mainWindow->outputPanel()->SetText("old output");
    dialogs_->modalAnswers.push_back(InSolver([](SolverDialog& solver) {
        QTest::keyClick(solver.candidateList(), Qt::Key_Down);
        // Sent to the dialog and not to the list, after the selection has moved: a row merely
        // looked at must not be written.
        QTest::keyClick(&solver, Qt::Key_Escape);
        QCOMPARE(solver.result(), int(QDialog::Rejected));
    }));
    TriggerMenuItem(QStringLiteral("solve"));
    QCOMPARE(dialogs_->modalShown, 1);
    QCOMPARE(OutputText(), QStringLiteral("old output"));
}

void DecodeTest::solverWithNothingToRead() {
    // Blanks and a line end leave nothing to solve, so a message comes in place of the dialog.
    SetInput("  \r\n");
    mainWindow->outputPanel()->SetText("old output");
    TriggerMenuItem(QStringLiteral("solve"));
    QCOMPARE(dialogs_->modalShown, 0);
    QCOMPARE(dialogs_->messages.size(), 1);
    QCOMPARE(OutputText(), QStringLiteral("old output"));
}

void DecodeTest::solverAsARealModalDialog() {
    // The real dialogs: the solver's dialog runs its own modal loop, and the
    // keys reach it there.
    closeWindow();
    // init() has already opened a window that hands its dialogs to dialogs_; it is closed above so
    // that this one can use the real ones.
    openWindow(true);
    SetInput(kShifted);
    mainWindow->outputPanel()->SetText("old output");
    answerer().expect([](QWidget* modal) {
        auto* solver = qobject_cast<SolverDialog*>(modal);
        if (!solver) {
            // An unexpected dialog has to be closed, or its modal loop would go on and the trigger
            // below would never return.
            modal->close();
            return;
        }
        QTest::keyClick(solver->candidateList(), Qt::Key_Escape);
    });
    TriggerMenuItem(QStringLiteral("solve"));
    QCOMPARE(OutputText(), QStringLiteral("old output"));
    answerer().expect([](QWidget* modal) {
        auto* solver = qobject_cast<SolverDialog*>(modal);
        if (!solver) {
            modal->close();
            return;
        }
        // No row is moved to, so Enter takes the first and best candidate.
        QTest::keyClick(solver->candidateList(), Qt::Key_Return);
    });
    TriggerMenuItem(QStringLiteral("solve"));
    QCOMPARE(OutputText(), kFolded);
    // The old output would also remain if no dialog had appeared at all; the count proves that
    // both were answered.
    QCOMPARE(answerer().answered(), 2);
}

// A long text takes the solver a while: the window's event loop goes on
// meanwhile (timers fire, the window paints), and the answer is the same.
void DecodeTest::windowLivesWhileTheSolverWorks() {
    // One copy is 33 letters and a line end, 34 characters, so the loop stops after 1,765 copies.
    QString text;
    while (text.size() < 60'000) text += kShifted + QStringLiteral("\n");
    SetInput(text);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    // An interval of 0 fires whenever the event loop has nothing else to do, so even a short life
    // of the loop is counted.
    ticker.start(0);
    // Stays at -1 if the solver's dialog never comes, which fails the check below as surely as 0
    // does.
    int ticksWhileSolving = -1;
    QString best;
    const auto readBest =
        InSolver([&](SolverDialog& solver) { best = solver.candidateList()->topLevelItem(0)->text(0); });
    // The count is taken outside InSolver, because that shows the dialog and waits for it, which
    // runs events and would raise the count even after a solver that blocked the window.
    dialogs_->modalAnswers.push_back([&](QDialog& dialog) {
        ticksWhileSolving = ticks;  // before the dialog itself runs any event
        readBest(dialog);
    });
    TriggerMenuItem(QStringLiteral("solve"));
    ticker.stop();
    QVERIFY2(ticksWhileSolving > 0, "the event loop stood still while the solver worked");
    QCOMPARE(best, QStringLiteral("Přečíst posun znaků (7)"));
}

// The verdict stands at the top of the dialog as a Czech sentence, and the
// readings read as percentages of the best, never as raw numbers.
void DecodeTest::solverSaysWhatItFound_data() {
    // An empty verdict means that the label is hidden, an empty firstRecipe that the best
    // candidate is not checked.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("firstRecipe");
    QTest::newRow("decoded") << kShifted << QString() << QStringLiteral("Přečíst posun znaků (7)");
    // A text that is readable already is offered unchanged, as a candidate of its own.
    QTest::newRow("plain Czech") << QStringLiteral("Sraz u starého mlýna v pět hodin, vezměte si baterky.")
                                 << QStringLiteral("Text už se čte česky") << QStringLiteral("Beze změny");
    QTest::newRow("Morse in look-alikes")
        << QStringLiteral(
               "∙∙∙/∙−∙/∙−/−−∙∙//∙∙−//∙∙∙/−/∙−/∙−∙/∙/••••/−−−//−−/∙−∙∙/−∙−−/−∙/∙−//∙∙∙−//∙−−∙/∙/−//"
               "∙∙∙∙/−−−/−∙∙/∙∙/−∙//∙∙∙−/∙/−∙−∙/∙/∙−∙/")
        << QString() << QStringLiteral("Přečíst morseovku");
    // Even with nothing readable or too little text the list is not empty: the test asks for at
    // least one candidate in every row.
    QTest::newRow("random letters") << QStringLiteral("QXKZVWJPQHGXZTRWBNMQLKJHGFDSPOIUZTREWQ")
                                    << QStringLiteral("Nic čitelného se nenašlo") << QString();
    QTest::newRow("too short") << QStringLiteral("DKRM") << QStringLiteral("Text je na jistou odpověď příliš krátký")
                               << QString();
}

void DecodeTest::solverSaysWhatItFound() {
    QFETCH(QString, input);
    QFETCH(QString, verdict);
    QFETCH(QString, firstRecipe);
    // As typed or pasted: a character code page 1250 lacks stands in the panel.
    mainWindow->inputPanel()->setLongText(input);
    dialogs_->modalAnswers.push_back(InSolver([&](SolverDialog& solver) {
        // isVisible() is true only inside a window that is shown, which InSolver has seen to.
        QCOMPARE(solver.verdictLabel()->isVisible(), !verdict.isEmpty());
        QCOMPARE(solver.verdictLabel()->text(), verdict);
        QTreeWidget* list = solver.candidateList();
        QVERIFY(list->topLevelItemCount() > 0);
        if (!firstRecipe.isEmpty()) QCOMPARE(list->topLevelItem(0)->text(0), firstRecipe);
        // Percentages are relative to the best candidate, so the first row reads 100 % even when
        // the verdict is that nothing readable was found.
        QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("100 %"));
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QVERIFY2(list->topLevelItem(row)->text(1).endsWith(QStringLiteral(" %")),
                     qPrintable(list->topLevelItem(row)->text(1)));
        }
        // The whole reading of the current row stands under the list.
        QVERIFY(list->topLevelItem(0)->text(2).startsWith(solver.readingView()->toPlainText().left(20)));
    }));
    TriggerMenuItem(QStringLiteral("solve"));
    QCOMPARE(dialogs_->modalShown, 1);
}

// A long text shows the solver's progress in a window of its own; Escape
// there stops the solver, and everything stays as it was.
void DecodeTest::longSolveShowsProgressAndCancels() {
    // At 34 characters a copy this makes 88,236 copies, enough work for the progress window to
    // appear and be caught.
    QString text;
    while (text.size() < 3'000'000) text += kShifted + QStringLiteral("\n");
    SetInput(text);
    // Read back from the panel after it was set, so the comparison at the end is between two texts
    // that went the same way.
    const QString input = InputText();
    mainWindow->outputPanel()->SetText("old output");
    bool progressSeen = false;
    QElapsedTimer sinceEscape;
    QTimer watcher;
    // Runs inside the trigger below, as the solver lets the event loop go on. It looks for the
    // progress window at each tick until it has found one.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (progress == nullptr || progressSeen) return;
        // Set before the check and the key, so later ticks return at once and Escape is sent a
        // single time even if the label is wrong.
        progressSeen = true;
        QCOMPARE(progress->labelText(), QStringLiteral("Luštím text…"));
        QTest::keyClick(progress, Qt::Key_Escape);
        sinceEscape.start();
    });
    // The watcher must be running before the trigger, which returns only when the solver has
    // stopped.
    watcher.start(20);
    TriggerMenuItem(QStringLiteral("solve"));
    watcher.stop();
    // Comes before the time is reported, because sinceEscape is started only when the progress
    // window was seen.
    QVERIFY2(progressSeen, "no progress window on a long text");
    qInfo("the solver stopped %lld ms after Escape", static_cast<long long>(sinceEscape.elapsed()));
    // After a cancelled search the solver's dialog does not open at all; the progress window is
    // not counted here.
    QCOMPARE(dialogs_->modalShown, 0);
    QCOMPARE(OutputText(), QStringLiteral("old output"));
    QCOMPARE(InputText(), input);
}

// Makes the QApplication and runs the slots; the moc output for the class defined above is
// included after it.
QTEST_MAIN(DecodeTest)
#include "decode_test.moc"
