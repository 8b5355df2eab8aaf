// The panels as documents, driven through the window's own handlers with the
// file, print, font and colour dialogs answered from a script: open and save
// round trips, failed opens and saves, print jobs per copy, each panel's undo
// and clipboard items, the keys that must stay with the focused panel, and
// each panel's font and colour.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include "app/documents/dialogs.h"
#include "app/documents/panel_print.h"
#include "app/main_window.h"
#include "app/text_panel.h"
#include "support/window_fixture.h"

namespace {

// Runs a menu item by its object name, directly and without a key or a click, so the handler has
// finished when this returns. An unknown name ends the whole test program, since a misspelt item
// would otherwise look like one that did nothing. QAction::trigger() ignores a disabled action.
void Trigger(const char* name) {
    auto* action = mainWindow->findChild<QAction*>(QString::fromLatin1(name));
    if (!action) qFatal("no menu item %s", name);
    action->trigger();
}

// Makes the first `length` characters of the panel bold and the next ones italic.
void Format(TextPanel* panel, int boldLength, int italicLength) {
    QTextCursor cursor(panel->document());
    // The cursor starts at 0 and KeepAnchor leaves the anchor there, so the selection covers the
    // characters before boldLength. With lengths 6 and 10, positions 0 to 5 become bold and 6 to
    // 15 italic.
    cursor.setPosition(boldLength, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    // Moving without KeepAnchor brings the anchor along; otherwise the italic selection would
    // start at 0 and take in the bold characters too. An italicLength of 0 then selects nothing
    // and no existing character changes.
    cursor.setPosition(boldLength);
    cursor.setPosition(boldLength + italicLength, QTextCursor::KeepAnchor);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.mergeCharFormat(italic);
}

// Positions count from 0 and must name an existing character. They are positions in the document,
// where a paragraph break counts as one, unlike the two characters CR LF in the text that
// InputText() returns.
QTextCharFormat FormatAt(TextPanel* panel, int position) {
    QTextCursor cursor(panel->document());
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    return cursor.charFormat();
}

// A print job as the printer saw it.
struct Job {
    QString title;
    int copies;
};

// Stands in for the printer and produces no output. Title and copy count are copied out during the
// call, so later changes to the same QPrinter cannot alter a recorded job.
class RecordingSink : public sifry::PrintJobSink {
public:
    void PrintJob(const QTextDocument&, QPrinter& printer) override {
        jobs.push_back({printer.docName(), printer.copyCount()});
    }
    std::vector<Job> jobs;
};

// The PDF string Qt writes for a document title: UTF-16 big-endian with a BOM.
QByteArray PdfTitle(const QString& title) {
    QByteArray bytes("\xfe\xff");
    for (QChar c : title) {
        // High byte first, then low byte: the letter S (U+0053) becomes 00 53. The zero bytes are
        // harmless because QByteArray stores its length and contains() searches past them.
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xFF);
    }
    return bytes;
}

}  // namespace

// Each test queues answers in dialogs_, triggers a menu item and then reads what the dialogs were
// shown with and which errors followed. A dialog with no queued answer counts as cancelled, which
// several tests use to see only that it opened. Files go to the directory behind dir_, so its
// listing shows what an action wrote.
class DocumentsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void saveWritesRtfAndOpenRestoresIt();
    void outputPanelSavesToo();
    void realSaveDialogProposesTheName();
    void plainTextFilesOpen_data();
    void plainTextFilesOpen();
    void cancelledDialogsChangeNothing();
    void failedOpenKeepsThePanel_data();
    void failedOpenKeepsThePanel();
    void failedSaveKeepsTheOldFile();
    void printsOneJobPerCopy_data();
    void printsOneJobPerCopy();
    void printedCopiesAreSeparateFiles();
    void failedPrintShowsAnError();
    void undoAndClipboardPerPanel();
    void writtenTextIsNotSelected();
    void editingKeysActOnTheFocusedPanel();
    void fileKeysRunTheirItems();
    void colourOfOnePanelReachesTheSettingsFile();
    void fontDialogsStartAtTheirPanelsFont();
};

void DocumentsTest::saveWritesRtfAndOpenRestoresIt() {
    openWindow();
    SetInput("Příliš žluťoučký kůň\núpěl ďábelské ódy");
    Format(mainWindow->inputPanel(), 6, 10);  // "Příliš" bold, " žluťoučk" italic

    dialogs_->saveAnswers.push_back(dir_->path("zprava.txt"));
    Trigger("save-input");
    QCOMPARE(dialogs_->errors, QStringList());
    QCOMPARE(dialogs_->saveShown.size(), size_t(1));
    // The proposed name has no extension, and the file is still written under the exact name the
    // answer gives.
    QCOMPARE(dialogs_->saveShown[0].fileName, QStringLiteral("Vstup"));
    QCOMPARE(dialogs_->saveShown[0].filter, QStringLiteral("Textové soubory (*.txt);;Všechny soubory (*)"));
    const QByteArray saved = dir_->read("zprava.txt");
    QVERIFY2(saved.startsWith("{\\rtf1"), saved.left(40).constData());  // RTF whatever the extension
    QVERIFY(saved.contains("\\ansicpg1250"));

    // The panel is emptied first, so the text and formats checked below can only have come from
    // the file.
    PanelToolButton("tool-input-clear")->click();
    QCOMPARE(InputText(), QString());
    dialogs_->openAnswers.push_back(dir_->path("zprava.txt"));
    Trigger("open-input");
    QCOMPARE(dialogs_->errors, QStringList());
    QCOMPARE(dialogs_->openShown[0].fileName, QString());
    QCOMPARE(dialogs_->openShown[0].filter, QStringLiteral("Textové soubory (*.txt);;Všechny soubory (*)"));
    // The text was set with a bare LF, yet comes back with CR LF as its line break.
    QCOMPARE(InputText(), QStringLiteral("Příliš žluťoučký kůň\r\núpěl ďábelské ódy"));
    QVERIFY(FormatAt(mainWindow->inputPanel(), 0).fontWeight() == QFont::Bold);
    QVERIFY(FormatAt(mainWindow->inputPanel(), 5).fontWeight() == QFont::Bold);
    QVERIFY(FormatAt(mainWindow->inputPanel(), 7).fontItalic());
    QVERIFY(FormatAt(mainWindow->inputPanel(), 7).fontWeight() != QFont::Bold);
    // Position 17 is the first letter of the third word, just past the italic range 6 to 15, so
    // the format has not spread.
    QVERIFY(!FormatAt(mainWindow->inputPanel(), 17).fontItalic());

    // Opening is one step of the input panel's undo.
    Trigger("undo-input");
    QCOMPARE(InputText(), QString());
}

void DocumentsTest::outputPanelSavesToo() {
    openWindow();
    mainWindow->outputPanel()->SetText(Cp("Výstup: ŘÍŠE\r\ndruhý řádek"));
    dialogs_->saveAnswers.push_back(dir_->path("Vystup"));
    Trigger("save-output");
    QCOMPARE(dialogs_->errors, QStringList());
    QCOMPARE(dialogs_->saveShown.size(), size_t(1));
    QCOMPARE(dialogs_->saveShown[0].fileName, QStringLiteral("Vystup"));
    QVERIFY(dir_->read("Vystup").startsWith("{\\rtf1"));  // no extension added
    // The listing has to hold this one name: a second file or an added extension would fail here.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"Vystup"});

    dialogs_->openAnswers.push_back(dir_->path("Vystup"));
    Trigger("open-input");
    QCOMPARE(InputText(), OutputText());
    QCOMPARE(InputText(), QStringLiteral("Výstup: ŘÍŠE\r\ndruhý řádek"));
}

// The window's own dialogs (no script): Qt's save dialog with the name
// "Vystup", the panel filter, and no extension added to the typed name.
void DocumentsTest::realSaveDialogProposesTheName() {
    openWindow(true);  // an error box would be an unexpected modal window
    mainWindow->outputPanel()->SetText(Cp("šifra"));
    ModalAnswerer& modals = answerer();
    QString proposed;
    QStringList filters;
    // A value the dialog would not return by itself, so the empty suffix checked below must have
    // been read from it.
    QString suffix = "unset";
    // The handler runs while Trigger() is still waiting on the modal dialog, so it may capture
    // locals by reference, and they are filled in once Trigger() returns.
    modals.expect([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Any other modal window is closed at once, so that the test cannot hang; the checks on
        // the names and filters then fail.
        if (!dialog) {
            modal->close();
            return;
        }
        // This is the object name of the name field in Qt's own dialog. If it is not found,
        // proposed stays empty and the comparison below fails.
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) proposed = name->text();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        dialog->selectFile(dir_->path("vysledek"));
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The function
        // is virtual, so the call still ends up in QFileDialog's version.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept() checks the name
    });
    Trigger("save-output");
    QCOMPARE(modals.answered(), 1);
    QCOMPARE(modals.unexpected(), 0);
    QCOMPARE(proposed, QStringLiteral("Vystup"));
    QCOMPARE(filters, (QStringList{"Textové soubory (*.txt)", "Všechny soubory (*)"}));
    QCOMPARE(suffix, QString());
    QVERIFY(dir_->read("vysledek").startsWith("{\\rtf1"));
}

// The rows cover how the encoding is told apart and how line breaks are shown: LF and CR LF both
// come out as CR LF, and a BOM is dropped. In the code page row the byte F9 can never occur in
// valid UTF-8, so those bytes cannot be taken for it.
void DocumentsTest::plainTextFilesOpen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8") << QByteArray("Kůň\nŠíp ďábel\n") << QStringLiteral("Kůň\r\nŠíp ďábel\r\n");
    // A hex escape runs on for as long as hex digits follow. The K ends \xBF here; a letter from A
    // to F in its place would be swallowed by the escape.
    QTest::newRow("UTF-8 with BOM and CR LF") << QByteArray("\xEF\xBB\xBFKůň\r\nx") << QStringLiteral("Kůň\r\nx");
    // Code page 1250: "Kůň", "Šíp".
    QTest::newRow("code page 1250") << QByteArray("K\xF9\xF2\r\n\x8A\xEDp") << QStringLiteral("Kůň\r\nŠíp");
    QTest::newRow("empty") << QByteArray() << QString();
}

void DocumentsTest::plainTextFilesOpen() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    openWindow();
    // The old text makes the empty row meaningful: opening an empty file must clear the panel, not
    // leave it as it was.
    SetInput("staré");
    dir_->write("text.txt", bytes);
    dialogs_->openAnswers.push_back(dir_->path("text.txt"));
    Trigger("open-input");
    QCOMPARE(dialogs_->errors, QStringList());
    QCOMPARE(InputText(), shown);
    QCOMPARE(OutputText(), QString());
}

// No answers are queued, so all nine items end in a cancelled dialog. The counts prove that the
// dialogs really opened: one open, and two each for save, print, font and colour. Without them the
// test would also pass if the items did nothing.
void DocumentsTest::cancelledDialogsChangeNothing() {
    openWindow();
    SetInput("vstup");
    mainWindow->outputPanel()->SetText(Cp("výstup"));
    const QFont inputFont = mainWindow->inputPanel()->font();
    for (const char* item : {"open-input", "save-input", "save-output", "print-input", "print-output", "font-input",
                             "font-output", "color-input", "color-output"})
        Trigger(item);
    QCOMPARE(dialogs_->openShown.size(), size_t(1));
    QCOMPARE(dialogs_->saveShown.size(), size_t(2));
    QCOMPARE(dialogs_->printShown, 2);
    QCOMPARE(dialogs_->fontsShown.size(), size_t(2));
    QCOMPARE(dialogs_->colorsShown.size(), size_t(2));
    QCOMPARE(InputText(), QStringLiteral("vstup"));
    QCOMPARE(OutputText(), QStringLiteral("výstup"));
    QCOMPARE(mainWindow->inputPanel()->font(), inputFont);
    QCOMPARE(mainWindow->inputPanel()->ColorValue(), mainWindow->outputPanel()->ColorValue());
    // AllEntries takes in directories as well as files, so nothing at all may have been created.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(dialogs_->errors, QStringList());
    QCOMPARE(dialogs_->messages, QStringList());
}

void DocumentsTest::failedOpenKeepsThePanel_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << QStringLiteral("chybí.txt");
    QTest::newRow("directory") << QStringLiteral("složka");
}

void DocumentsTest::failedOpenKeepsThePanel() {
    QFETCH(QString, name);
    openWindow();
    // The directory is made for both rows, but only the second one tries to open it.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("složka")));
    SetInput("Můj text");
    // The bold start tells a panel that was left alone from one whose text was put back without
    // its formats.
    Format(mainWindow->inputPanel(), 3, 0);
    dialogs_->openAnswers.push_back(dir_->path(name));
    Trigger("open-input");
    QCOMPARE(InputText(), QStringLiteral("Můj text"));
    QVERIFY(FormatAt(mainWindow->inputPanel(), 0).fontWeight() == QFont::Bold);
    QCOMPARE(dialogs_->errors.size(), 1);
    const QString& error = dialogs_->errors[0];
    // The path has to appear exactly once, so a message that repeats it, for instance through an
    // added system error text, fails.
    QVERIFY2(error.count(QDir::toNativeSeparators(dir_->path(name))) == 1, qPrintable(error));
    // Each cause has its own wording. The folder's name is also part of the path, so the check
    // looks for the longer phrase around it.
    QVERIFY2(error.contains(name == "složka" ? QStringLiteral("je to složka") : QStringLiteral("neexistuje")),
             qPrintable(error));
    QCOMPARE(dialogs_->messages, QStringList());
}

void DocumentsTest::failedSaveKeepsTheOldFile() {
    openWindow();
    dir_->write("stary.rtf", "{\\rtf1 stary}");
    dir_->write("soubor.txt", "obsah");
    SetInput("nový obsah");

    // A name under a regular file cannot be created.
    dialogs_->saveAnswers.push_back(dir_->path("soubor.txt/novy.rtf"));
    Trigger("save-input");
    QCOMPARE(dialogs_->errors.size(), 1);
    QVERIFY2(dialogs_->errors[0].contains(QDir::toNativeSeparators(dir_->path("soubor.txt/novy.rtf"))),
             qPrintable(dialogs_->errors[0]));
    QCOMPARE(dir_->read("soubor.txt"), QByteArray("obsah"));

    // The lock must hold until the checks below are done. An immutable file can be neither
    // written, renamed nor replaced, so the save fails whether it writes in place or swaps in a
    // new file.
    const Immutable locked(dir_->path("stary.rtf"));
    if (!locked.ok()) QSKIP("chattr +i is not supported here");
    dialogs_->saveAnswers.push_back(dir_->path("stary.rtf"));
    Trigger("save-output");
    // Errors add up over the test: the first is from the save under a regular file, the second
    // from the locked one.
    QCOMPARE(dialogs_->errors.size(), 2);
    QCOMPARE(dir_->read("stary.rtf"), QByteArray("{\\rtf1 stary}"));
    // Only the two original files are listed, so neither failed save has left another one beside
    // them.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), (QStringList{"soubor.txt", "stary.rtf"}));
    QCOMPARE(InputText(), QStringLiteral("nový obsah"));
}

void DocumentsTest::printsOneJobPerCopy_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("title");
    // The titles are compared letter by letter, in exactly this spelling;
    // printedCopiesAreSeparateFiles looks for the first of them in the PDF.
    QTest::newRow("input, 3 copies") << "print-input" << 3 << "Sifry - Vstuni soubor";
    QTest::newRow("input, 1 copy") << "print-input" << 1 << "Sifry - Vstuni soubor";
    QTest::newRow("output, 2 copies") << "print-output" << 2 << "Sifry - Vystuni soubor";
}

void DocumentsTest::printsOneJobPerCopy() {
    QFETCH(QString, item);
    QFETCH(int, copies);
    QFETCH(QString, title);
    openWindow();
    RecordingSink sink;
    // With the sink in place the jobs are recorded instead of printed, so it has to be set before
    // the item runs.
    mainWindow->setPrintJobSink(&sink);
    ScriptedDialogs::PrintAnswer answer;
    answer.copies = copies;
    dialogs_->printAnswers.push_back(answer);
    Trigger(qPrintable(item));
    QCOMPARE(dialogs_->printShown, 1);
    // The cast is needed because QCOMPARE wants both sides to have the same type, and size() is
    // unsigned.
    QCOMPARE(int(sink.jobs.size()), copies);
    for (const Job& job : sink.jobs) {
        QCOMPARE(job.title, title);
        // The copies are made by repeating the job, so each job must ask for one. If the count
        // stayed on the printer too, 3 copies would come out as 3 * 3 = 9.
        QCOMPARE(job.copies, 1);
    }
    QCOMPARE(dialogs_->errors, QStringList());
}

void DocumentsTest::printedCopiesAreSeparateFiles() {
    openWindow();
    SetInput("Tisk vstupu");
    ScriptedDialogs::PrintAnswer answer;
    answer.copies = 2;
    answer.outputFile = dir_->path("tisk.pdf");
    dialogs_->printAnswers.push_back(answer);
    Trigger("print-input");
    QCOMPARE(dialogs_->errors, QStringList());
    // The first copy keeps the chosen name and the second gets -2 before the extension; under one
    // name the second would overwrite the first. The list is in name order, where "-" sorts before
    // ".".
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), (QStringList{"tisk-2.pdf", "tisk.pdf"}));
    for (const char* file : {"tisk.pdf", "tisk-2.pdf"}) {
        const QByteArray pdf = dir_->read(file);
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY2(pdf.contains(PdfTitle("Sifry - Vstuni soubor")), file);
    }
}

void DocumentsTest::failedPrintShowsAnError() {
    openWindow();
    dir_->write("soubor.txt", "obsah");
    SetInput("Tisk");
    ScriptedDialogs::PrintAnswer answer;
    answer.copies = 2;
    answer.outputFile = dir_->path("soubor.txt/tisk.pdf");  // cannot be created
    dialogs_->printAnswers.push_back(answer);
    Trigger("print-input");
    // Two copies were asked for, but the user sees a single message.
    QCOMPARE(dialogs_->errors, QStringList{"Tisk se nezdařil."});
    QCOMPARE(dir_->read("soubor.txt"), QByteArray("obsah"));
}

void DocumentsTest::undoAndClipboardPerPanel() {
    openWindow();
    TextPanel* input = mainWindow->inputPanel();
    TextPanel* output = mainWindow->outputPanel();
    QTest::keyClicks(input, "abc");
    QTest::keyClicks(output, "xyz");

    // Each undo item undoes its own panel only.
    Trigger("undo-output");
    // The three typed letters form one undo step, so a single trigger removes them all.
    QCOMPARE(OutputText(), QString());
    QCOMPARE(InputText(), QStringLiteral("abc"));
    Trigger("undo-input");
    QCOMPARE(InputText(), QString());

    SetInput("vstup");
    mainWindow->outputPanel()->SetText(Cp("výstup"));
    // Kept to show that selecting all in the input panel does not move the output panel's cursor.
    const QTextCursor outputCursor = output->textCursor();
    Trigger("select-all-input");
    QCOMPARE(input->textCursor().selectedText(), QStringLiteral("vstup"));
    QCOMPARE(output->textCursor(), outputCursor);
    Trigger("copy-input");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("vstup"));

    // "Vyjmout" cuts from the output panel only; "Vložit" of the input pastes there.
    Trigger("select-all-output");
    Trigger("cut-output");
    QCOMPARE(OutputText(), QString());
    QCOMPARE(InputText(), QStringLiteral("vstup"));
    // Everything in the input is still selected from before, so a paste would replace it. Moving
    // to the end drops the selection, and "výstup" is added after "vstup".
    input->moveCursor(QTextCursor::End);
    Trigger("paste-input");
    QCOMPARE(InputText(), QStringLiteral("vstupvýstup"));
    Trigger("paste-output");
    // The cut has left this panel empty, and pasting into the input did not use up the clipboard,
    // so the same word comes back alone.
    QCOMPARE(OutputText(), QStringLiteral("výstup"));

    // "Vymout" is the input panel's cut.
    Trigger("select-all-input");
    Trigger("cut-input");
    QCOMPARE(InputText(), QString());
    // The clipboard now holds the joined text, which shows that the input's cut replaced what the
    // output's cut had put there.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("vstupvýstup"));
    QCOMPARE(OutputText(), QStringLiteral("výstup"));
}

// A cipher's result (or any text a command writes) must not stand selected:
// the next key typed into the panel would replace all of it.
void DocumentsTest::writtenTextIsNotSelected() {
    openWindow();
    SetInput("abc def");
    QVERIFY(!mainWindow->inputPanel()->textCursor().hasSelection());
    TriggerCommand("reverse");
    QCOMPARE(OutputText(), QStringLiteral("fed cba"));
    QVERIFY(!mainWindow->outputPanel()->textCursor().hasSelection());
    QTest::keyClicks(mainWindow->outputPanel(), "X");
    // Seven characters plus the X make 8. Either end is accepted for the X, since only the
    // survival of the result matters, not where the cursor stands.
    QVERIFY2(OutputText().size() == 8 && OutputText().contains("fed cba"), qPrintable(OutputText()));
}

void DocumentsTest::editingKeysActOnTheFocusedPanel() {
    openWindow();
    // No menu item takes the keys the panels use themselves.
    for (QAction* action : mainWindow->findChildren<QAction*>()) {
        // shortcuts() gives every key of an item, not just the first, and keyBindings() every key
        // the platform assigns, so second bindings are compared as well.
        for (const QKeySequence& key : action->shortcuts()) {
            for (auto standard : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                                  QKeySequence::Redo, QKeySequence::SelectAll})
                QVERIFY2(!QKeySequence::keyBindings(standard).contains(key), qPrintable(action->objectName()));
        }
    }

    mainWindow->activateWindow();
    // Keyboard focus needs an active window, so the test waits for it before giving the focus to
    // the output panel.
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    SetInput("vstup");
    mainWindow->outputPanel()->SetText(Cp("výstup"));
    TextPanel* output = mainWindow->outputPanel();
    output->setFocus();
    QTest::keySequence(output, QKeySequence::SelectAll);
    QTest::keySequence(output, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("výstup"));
    QTest::keySequence(output, QKeySequence::Cut);
    QCOMPARE(OutputText(), QString());
    QCOMPARE(InputText(), QStringLiteral("vstup"));
    // Undo follows the focus too: it brings back the cut text here and leaves the input as it was.
    QTest::keySequence(output, QKeySequence::Undo);
    QCOMPARE(OutputText(), QStringLiteral("výstup"));
    QCOMPARE(InputText(), QStringLiteral("vstup"));
}

void DocumentsTest::fileKeysRunTheirItems() {
    openWindow();
    mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow));
    mainWindow->outputPanel()->setFocus();  // the keys work from either panel
    QTest::keySequence(mainWindow->outputPanel(), QKeySequence::Open);
    // No answers are queued in this test, so each dialog is cancelled and its count alone shows
    // that the key reached the item.
    QCOMPARE(dialogs_->openShown.size(), size_t(1));
    QTest::keySequence(mainWindow->outputPanel(), QKeySequence::Save);
    QCOMPARE(dialogs_->saveShown.size(), size_t(1));
    QCOMPARE(dialogs_->saveShown[0].fileName, QStringLiteral("Vystup"));  // the panel the user is in
    QTest::keySequence(mainWindow->outputPanel(), QKeySequence::Print);
    QCOMPARE(dialogs_->printShown, 1);
    // The platform's Quit key, or Ctrl+Q where the platform has none.
    const QKeySequence quit = mainWindow->findChild<QAction*>("quit")->shortcut();
    QVERIFY(!quit.isEmpty());
    if (!QKeySequence::keyBindings(QKeySequence::Quit).isEmpty())
        QCOMPARE(quit, QKeySequence::keyBindings(QKeySequence::Quit).first());
    // This has to come last, because the key closes the window that the earlier steps work on.
    QTest::keySequence(mainWindow->outputPanel(), quit);
    QVERIFY(!mainWindow->isVisible());
}

void DocumentsTest::colourOfOnePanelReachesTheSettingsFile() {
    openWindow();
    const QColor inputBefore = mainWindow->inputPanel()->palette().color(QPalette::Base);
    dialogs_->colorAnswers.push_back(QColor(0x12, 0x34, 0x56));
    Trigger("color-output");
    QCOMPARE(dialogs_->colorsShown.size(), size_t(1));
    // The dialog belongs to the output panel but is compared with the input's colour, which works
    // because both panels start out with the same one.
    QCOMPARE(dialogs_->colorsShown[0], inputBefore);  // opens with the panel's colour
    QCOMPARE(mainWindow->outputPanel()->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
    QCOMPARE(mainWindow->inputPanel()->palette().color(QPalette::Base), inputBefore);

    Trigger("save-settings");
    const QByteArray bytes = dir_->read("setup.dat");
    QCOMPARE(bytes.size(), 20);
    QCOMPARE(bytes.mid(4, 4).toHex(' '), QByteArray("05 00 00 80"));  // input: still the system colour
    // The chosen colour is stored as red, green, blue and a zero byte, at offsets 12 to 15 of the
    // 20-byte record.
    QCOMPARE(bytes.mid(12, 4).toHex(' '), QByteArray("12 34 56 00"));

    // The next start shows the stored colour.
    closeWindow();
    // The window is closed and opened again, so the colour has to come back from what was saved,
    // not from the old panel.
    openWindow();
    QCOMPARE(mainWindow->outputPanel()->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
}

void DocumentsTest::fontDialogsStartAtTheirPanelsFont() {
    openWindow();
    const QFont outputFont = mainWindow->outputPanel()->font();
    QFont big(QStringLiteral("DejaVu Serif"));
    // The size is set in pixels, and the check below reads pixelSize(); a font sized in points
    // would return -1 there.
    big.setPixelSize(20);
    big.setBold(true);

    dialogs_->fontAnswers.push_back(big);
    Trigger("font-input");
    QCOMPARE(mainWindow->inputPanel()->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(mainWindow->inputPanel()->font().pixelSize(), 20);
    QVERIFY(mainWindow->inputPanel()->font().bold());
    // A chosen font keeps the panel's quick layout of long texts.
    QVERIFY(mainWindow->inputPanel()->font().styleStrategy() & QFont::PreferNoShaping);
    // The input's new font must not reach the other panel.
    QCOMPARE(mainWindow->outputPanel()->font(), outputFont);

    Trigger("font-output");  // cancelled: opened at the output panel's font, not the input's
    Trigger("font-input");   // opened at the font the input panel now has
    QCOMPARE(dialogs_->fontsShown.size(), size_t(3));
    // The first dialog was opened for the input panel; comparing it with the output's font works
    // because both panels start with the same one. FontDialogStart() is applied on the expected
    // side as well, so what it changes in a font does not count as a difference.
    QCOMPARE(dialogs_->fontsShown[0], sifry::FontDialogStart(outputFont));
    QCOMPARE(dialogs_->fontsShown[1], sifry::FontDialogStart(outputFont));
    QCOMPARE(dialogs_->fontsShown[2], sifry::FontDialogStart(mainWindow->inputPanel()->font()));
    // Bold was chosen in the first dialog, so this shows that the third one started from the
    // changed font and not from the original.
    QVERIFY(dialogs_->fontsShown[2].bold());
}

QTEST_MAIN(DocumentsTest)
#include "documents_test.moc"
