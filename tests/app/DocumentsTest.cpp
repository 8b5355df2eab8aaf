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

#include "AppFixture.h"
#include "app/RichEdit.h"
#include "app/Unit1.h"
#include "app/documents/document_dialogs.h"
#include "app/documents/panel_print.h"
#include "app/documents/scripted_document_dialogs.h"

using sifry::ScriptedDocumentDialogs;

namespace {

// The window with recorded messages and scripted document dialogs. The
// dialogs are declared first so they outlive the window.
struct Window {
    // Members are destroyed in reverse order, so `forms` takes the windows down while the host and
    // the dialogs they point to still exist. Moving `forms` up would leave the windows with
    // dangling pointers during their destruction.
    ScriptedDocumentDialogs dialogs;
    RecordingHost host;
    Forms forms{&host};
    // The body runs after all members are built, so Form1 already exists here. From then on the
    // document dialogs are answered from the queues in `dialogs`.
    Window() { Form1->setDocumentDialogs(&dialogs); }
};

// Finds the item by its object name, not by its visible text. A wrong name aborts the whole run
// through qFatal; otherwise a mistyped item in a test that expects no change would pass unnoticed.
void Trigger(const char* name) {
    auto* action = Form1->findChild<QAction*>(QString::fromLatin1(name));
    if (!action) qFatal("no menu item %s", name);
    action->trigger();
}

// Makes the first `length` characters of the panel bold and the next ones italic.
void Format(RichEdit* panel, int boldLength, int italicLength) {
    // A new cursor stands at position 0 with its anchor there, so moving it with KeepAnchor
    // selects the characters 0 to boldLength - 1.
    QTextCursor cursor(panel->document());
    cursor.setPosition(boldLength, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    // Moving without KeepAnchor drops the bold selection and puts the anchor at its end. Without
    // this step the italic selection would still start at 0 and cover the bold characters too.
    cursor.setPosition(boldLength);
    cursor.setPosition(boldLength + italicLength, QTextCursor::KeepAnchor);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    // With italicLength 0 nothing is selected, so the merge touches only this local cursor and no
    // text turns italic.
    cursor.mergeCharFormat(italic);
}

// `position` counts from 0 and must name an existing character: FormatAt(panel, 5) puts the cursor
// at 6 and so reads the sixth character.
QTextCharFormat FormatAt(RichEdit* panel, int position) {
    QTextCursor cursor(panel->document());
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    return cursor.charFormat();
}

// A print job as the printer saw it.
struct Job {
    QString title;
    int copies;
};

// Stands in for the printing itself: nothing is painted, and each call adds one entry. The title
// and copy count are copied out during the call, so later changes to the printer do not alter a
// recorded job.
class RecordingSink : public sifry::PrintJobSink {
public:
    void PrintJob(const QTextDocument&, QPrinter& printer) override {
        jobs.push_back({printer.docName(), printer.copyCount()});
    }
    std::vector<Job> jobs;
};

// The PDF string Qt writes for a document title: UTF-16 big-endian with a BOM.
QByteArray PdfTitle(const QString& title) {
    // The two marker bytes contain no zero, so building the array from a C string keeps both. The
    // characters follow one byte at a time because ASCII letters have a zero high byte, which
    // would end a C string: "S" becomes 00 53.
    QByteArray bytes("\xfe\xff");
    for (QChar c : title) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xFF);
    }
    return bytes;
}

}  // namespace

// Qt Test calls the private slots by itself, and a slot ending in _data supplies the rows for the
// test of the same name. Tests build their own Window, queue the dialog answers, trigger menu
// items by name and then compare panels, recorded dialogs, messages and files on disk.
class DocumentsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and again before each data row, so no row sees files or a setup.dat
    // left by another. A test's windows are locals and are gone before cleanup() removes the
    // directory.
    void init() { dir_.emplace(); }
    void cleanup() { dir_.reset(); }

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
    void fontDialogsRememberTheirOwnFont();

private:
    std::optional<TempWorkDir> dir_;
};

// Takes text and formatting through a file and back. The panel is emptied in between, so whatever
// returns can only have come from the file.
void DocumentsTest::saveWritesRtfAndOpenRestoresIt() {
    Window w;
    SetInput("Příliš žluťoučký kůň\núpěl ďábelské ódy");
    Format(Form1->RichEdit1, 6, 10);  // "Příliš" bold, " žluťoučk" italic

    // The answer must be queued before the trigger, because the dialog is asked for while the menu
    // item runs.
    w.dialogs.saveAnswers.push_back(dir_->path("zprava.txt"));
    Trigger("Uloit");
    QCOMPARE(w.host.errors, QStringList());
    QCOMPARE(w.dialogs.saveShown.size(), size_t(1));
    QCOMPARE(w.dialogs.saveShown[0].fileName, QStringLiteral("Vstup"));
    QCOMPARE(w.dialogs.saveShown[0].filter, QStringLiteral("Textové soubory (*.txt);;Všechny soubory (*.*)"));
    const QByteArray saved = dir_->read("zprava.txt");
    QVERIFY2(saved.startsWith("{\\rtf1"), saved.left(40).constData());  // RTF whatever the extension
    QVERIFY(saved.contains("\\ansicpg1250"));

    Form1->SpeedButton6Click();
    // Confirms that the button emptied the input. This is also the state that the single undo at
    // the end must return to.
    QCOMPARE(InputText(), QString());
    w.dialogs.openAnswers.push_back(dir_->path("zprava.txt"));
    Trigger("Otevt1");
    QCOMPARE(w.host.errors, QStringList());
    QCOMPARE(w.dialogs.openShown[0].fileName, QString());
    QCOMPARE(w.dialogs.openShown[0].filter, QStringLiteral("Textové soubory (*.txt);;Všechny soubory (*.*)"));
    // The text was set with a lone LF and comes back with CR LF, the line end the panel's text is
    // read with.
    QCOMPARE(InputText(), QStringLiteral("Příliš žluťoučký kůň\r\núpěl ďábelské ódy"));
    // Format(6, 10) made characters 0 to 5 bold and 6 to 15 italic. Positions 0 and 5 are the two
    // ends of the bold run, 7 lies in the italic one, and 17 is past both, so a format that
    // spreads or shifts is caught.
    QVERIFY(FormatAt(Form1->RichEdit1, 0).fontWeight() == QFont::Bold);
    QVERIFY(FormatAt(Form1->RichEdit1, 5).fontWeight() == QFont::Bold);
    QVERIFY(FormatAt(Form1->RichEdit1, 7).fontItalic());
    QVERIFY(FormatAt(Form1->RichEdit1, 7).fontWeight() != QFont::Bold);
    QVERIFY(!FormatAt(Form1->RichEdit1, 17).fontItalic());

    // Opening is one step of the input panel's undo.
    Trigger("Zpt1");
    QCOMPARE(InputText(), QString());
}

void DocumentsTest::outputPanelSavesToo() {
    Window w;
    Form1->RichEdit2->SetText(Cp("Výstup: ŘÍŠE\r\ndruhý řádek"));
    w.dialogs.saveAnswers.push_back(dir_->path("Vystup"));
    Trigger("Uloit1");
    QCOMPARE(w.host.errors, QStringList());
    QCOMPARE(w.dialogs.saveShown.size(), size_t(1));
    QCOMPARE(w.dialogs.saveShown[0].fileName, QStringLiteral("Vystup"));
    QVERIFY(dir_->read("Vystup").startsWith("{\\rtf1"));  // no extension added
    // Listing the directory also shows that saving left no helper file beside the result.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"Vystup"});

    // There is an item for opening into the input panel, so the output's file is checked by
    // loading it there and comparing the two panels.
    w.dialogs.openAnswers.push_back(dir_->path("Vystup"));
    Trigger("Otevt1");
    QCOMPARE(InputText(), OutputText());
    QCOMPARE(InputText(), QStringLiteral("Výstup: ŘÍŠE\r\ndruhý řádek"));
}

// The window's own dialogs (no script): Qt's save dialog with the name
// "Vystup", the panel filter, and no extension added to the typed name.
void DocumentsTest::realSaveDialogProposesTheName() {
    RecordingHost host;
    Forms forms(&host);
    Form1->RichEdit2->SetText(Cp("šifra"));
    ModalAnswerer answerer;
    QString proposed;
    QStringList filters;
    // Starts with a value that the final check rejects. If the lambda never reaches the dialog,
    // the comparison with an empty suffix fails instead of passing by default.
    QString suffix = "unset";
    answerer.expect([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Another kind of modal window is closed so that the trigger can return; the checks on the
        // name and the filters then fail.
        if (!dialog) {
            modal->close();
            return;
        }
        // The proposed name has to be read before selectFile() below, which replaces the contents
        // of this field.
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) proposed = name->text();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        dialog->selectFile(dir_->path("vysledek"));
        // accept() is protected in QFileDialog but public in QDialog. The cast only gets past the
        // access rule; the call is virtual and still runs QFileDialog's version.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept() checks the name
    });
    Trigger("Uloit1");
    // The trigger returns only once the modal dialog has closed, so the captured values are
    // complete here. One answered and none unexpected means that no second window, such as a
    // question about the name, came up.
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.unexpected(), 0);
    QCOMPARE(proposed, QStringLiteral("Vystup"));
    QCOMPARE(filters, (QStringList{"Textové soubory (*.txt)", "Všechny soubory (*.*)"}));
    QCOMPARE(suffix, QString());
    QCOMPARE(host.errors, QStringList());
    QVERIFY(dir_->read("vysledek").startsWith("{\\rtf1"));
}

// The rows cover both encodings and both line ends. A lone LF is expected as CR LF, and the byte
// order mark must not appear in the text. The code page row contains the byte F9, which cannot
// occur in valid UTF-8, so those bytes cannot be taken for it.
void DocumentsTest::plainTextFilesOpen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8") << QByteArray("Kůň\nŠíp ďábel\n") << QStringLiteral("Kůň\r\nŠíp ďábel\r\n");
    QTest::newRow("UTF-8 with BOM and CR LF") << QByteArray("\xEF\xBB\xBFKůň\r\nx") << QStringLiteral("Kůň\r\nx");
    // Code page 1250: "Kůň", "Šíp".
    QTest::newRow("code page 1250") << QByteArray("K\xF9\xF2\r\n\x8A\xEDp") << QStringLiteral("Kůň\r\nŠíp");
    // An empty file is a successful open: the old text must give way to nothing, and no error may
    // be shown.
    QTest::newRow("empty") << QByteArray() << QString();
}

void DocumentsTest::plainTextFilesOpen() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    Window w;
    // Old text makes the difference between replacing and appending visible, and for the empty
    // file between opening it and doing nothing.
    SetInput("staré");
    dir_->write("text.txt", bytes);
    w.dialogs.openAnswers.push_back(dir_->path("text.txt"));
    Trigger("Otevt1");
    QCOMPARE(w.host.errors, QStringList());
    QCOMPARE(InputText(), shown);
    QCOMPARE(OutputText(), QString());
}

// No answers are queued, so each dialog opens and is cancelled. The nine items must add up to one
// open, two save, two print, two font and two colour dialogs; without these counts, items that did
// nothing at all would pass as well.
void DocumentsTest::cancelledDialogsChangeNothing() {
    Window w;
    SetInput("vstup");
    Form1->RichEdit2->SetText(Cp("výstup"));
    const QFont inputFont = Form1->RichEdit1->font();
    for (const char* item : {"Otevt1", "Uloit", "Uloit1", "Tisk1", "isknout1", "Font1", "Font2", "Barva1", "Barva2"})
        Trigger(item);
    QCOMPARE(w.dialogs.openShown.size(), size_t(1));
    QCOMPARE(w.dialogs.saveShown.size(), size_t(2));
    QCOMPARE(w.dialogs.printShown, 2);
    QCOMPARE(w.dialogs.fontsShown.size(), size_t(2));
    QCOMPARE(w.dialogs.colorsShown.size(), size_t(2));
    QCOMPARE(InputText(), QStringLiteral("vstup"));
    QCOMPARE(OutputText(), QStringLiteral("výstup"));
    QCOMPARE(Form1->RichEdit1->font(), inputFont);
    // Compares the panels with each other, not with a fixed colour: both start alike, so a change
    // to only one of them shows.
    QCOMPARE(Form1->RichEdit1->ColorValue(), Form1->RichEdit2->ColorValue());
    // AllEntries includes directories, so this rules out a cancelled save or print having created
    // anything at all.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(w.host.errors, QStringList());
    QCOMPARE(w.host.messages, QStringList());
}

// Two ways for opening to fail: a name that was never created, and a name that exists but is a
// directory.
void DocumentsTest::failedOpenKeepsThePanel_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << QStringLiteral("chybí.txt");
    QTest::newRow("directory") << QStringLiteral("složka");
}

void DocumentsTest::failedOpenKeepsThePanel() {
    QFETCH(QString, name);
    Window w;
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("složka")));
    SetInput("Můj text");
    // Makes "Můj" bold. The check on the format then shows that the panel was left alone, not
    // cleared and refilled with the same plain text.
    Format(Form1->RichEdit1, 3, 0);
    w.dialogs.openAnswers.push_back(dir_->path(name));
    Trigger("Otevt1");
    QCOMPARE(InputText(), QStringLiteral("Můj text"));
    QVERIFY(FormatAt(Form1->RichEdit1, 0).fontWeight() == QFont::Bold);
    QCOMPARE(w.host.errors.size(), 1);
    const QString& error = w.host.errors[0];
    // The path must appear exactly once. A message that puts the path before a system text already
    // containing it would count two.
    QVERIFY2(error.count(QDir::toNativeSeparators(dir_->path(name))) == 1, qPrintable(error));
    QVERIFY2(error.contains(name == "složka" ? "directory" : "No such file"), qPrintable(error));
    QCOMPARE(w.host.messages, QStringList());
}

// Covers two failures: a target that cannot be created, tried from the input panel, and an
// existing file that cannot be replaced, tried from the output panel. In both cases the files on
// disk must keep their bytes.
void DocumentsTest::failedSaveKeepsTheOldFile() {
    Window w;
    dir_->write("stary.rtf", "{\\rtf1 stary}");
    dir_->write("soubor.txt", "obsah");
    SetInput("nový obsah");

    // A name under a regular file cannot be created.
    w.dialogs.saveAnswers.push_back(dir_->path("soubor.txt/novy.rtf"));
    Trigger("Uloit");
    QCOMPARE(w.host.errors.size(), 1);
    QVERIFY2(w.host.errors[0].contains(QDir::toNativeSeparators(dir_->path("soubor.txt/novy.rtf"))),
             qPrintable(w.host.errors[0]));
    QCOMPARE(dir_->read("soubor.txt"), QByteArray("obsah"));

    // Declared after the file is written, because the lock would block that write. The lock ends
    // with the test function, before cleanup() has to delete the directory.
    const Immutable locked(dir_->path("stary.rtf"));
    // QSKIP leaves the function here, so where the lock is not supported the first half has still
    // been checked and only the replacement case is left out.
    if (!locked.ok()) QSKIP("chattr +i is not supported here");
    w.dialogs.saveAnswers.push_back(dir_->path("stary.rtf"));
    Trigger("Uloit1");
    // The host collects errors over the whole test, so two means that this save added exactly one.
    QCOMPARE(w.host.errors.size(), 2);
    QCOMPARE(dir_->read("stary.rtf"), QByteArray("{\\rtf1 stary}"));
    // A failed save must not leave a temporary or half-written file beside the old one.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), (QStringList{"soubor.txt", "stary.rtf"}));
    QCOMPARE(InputText(), QStringLiteral("nový obsah"));
}

// The titles are compared letter by letter with those the window gives its jobs, so their spelling
// here must stay the same as in the program.
void DocumentsTest::printsOneJobPerCopy_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("title");
    QTest::newRow("input, 3 copies") << "Tisk1" << 3 << "Sifry - Vstuni soubor";
    QTest::newRow("input, 1 copy") << "Tisk1" << 1 << "Sifry - Vstuni soubor";
    QTest::newRow("output, 2 copies") << "isknout1" << 2 << "Sifry - Vystuni soubor";
}

void DocumentsTest::printsOneJobPerCopy() {
    QFETCH(QString, item);
    QFETCH(int, copies);
    QFETCH(QString, title);
    Window w;
    RecordingSink sink;
    Form1->setPrintJobSink(&sink);
    ScriptedDocumentDialogs::PrintAnswer answer;
    answer.copies = copies;
    w.dialogs.printAnswers.push_back(answer);
    Trigger(qPrintable(item));
    QCOMPARE(w.dialogs.printShown, 1);
    // The copies become separate jobs, each with a copy count of 1. If the count chosen in the
    // dialog stayed on the printer, 3 copies would be sent as 3 jobs of 3 and come out as 9.
    QCOMPARE(int(sink.jobs.size()), copies);
    for (const Job& job : sink.jobs) {
        QCOMPARE(job.title, title);
        QCOMPARE(job.copies, 1);
    }
    QCOMPARE(w.host.errors, QStringList());
}

void DocumentsTest::printedCopiesAreSeparateFiles() {
    Window w;
    SetInput("Tisk vstupu");
    ScriptedDocumentDialogs::PrintAnswer answer;
    answer.copies = 2;
    answer.outputFile = dir_->path("tisk.pdf");
    w.dialogs.printAnswers.push_back(answer);
    Trigger("Tisk1");
    QCOMPARE(w.host.errors, QStringList());
    // Both jobs are given the same file name, so the second takes "-2" before the extension
    // instead of overwriting the first. The listing is sorted by name, and "-" comes before ".",
    // which puts tisk-2.pdf first.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), (QStringList{"tisk-2.pdf", "tisk.pdf"}));
    for (const char* file : {"tisk.pdf", "tisk-2.pdf"}) {
        const QByteArray pdf = dir_->read(file);
        QVERIFY(pdf.startsWith("%PDF"));
        // Searches the raw bytes of the PDF, so the title has to be in the same encoding as in the
        // file; PdfTitle builds it.
        QVERIFY2(pdf.contains(PdfTitle("Sifry - Vstuni soubor")), file);
    }
}

void DocumentsTest::failedPrintShowsAnError() {
    Window w;
    dir_->write("soubor.txt", "obsah");
    SetInput("Tisk");
    ScriptedDocumentDialogs::PrintAnswer answer;
    answer.copies = 2;
    answer.outputFile = dir_->path("soubor.txt/tisk.pdf");  // cannot be created
    w.dialogs.printAnswers.push_back(answer);
    Trigger("Tisk1");
    // Two copies are asked for but one message is expected: a failure is reported once for the
    // whole print, not once per copy.
    QCOMPARE(w.host.errors, QStringList{"Tisk se nezdařil."});
    QCOMPARE(dir_->read("soubor.txt"), QByteArray("obsah"));
}

// The steps build on each other through the one shared clipboard and the selections left in the
// panels, so their order matters.
void DocumentsTest::undoAndClipboardPerPanel() {
    Window w;
    RichEdit* input = Form1->RichEdit1;
    RichEdit* output = Form1->RichEdit2;
    // Real key events put the text on the undo stack as typing. Consecutive characters form one
    // undo step, so a single undo below removes all three.
    QTest::keyClicks(input, "abc");
    QTest::keyClicks(output, "xyz");

    // Each undo item undoes its own panel only.
    Trigger("Znovuvstup1");
    // Despite its name, Znovuvstup1 undoes the output panel: that one is emptied while the input
    // keeps "abc". Zpt1 is the input's undo.
    QCOMPARE(OutputText(), QString());
    QCOMPARE(InputText(), QStringLiteral("abc"));
    Trigger("Zpt1");
    QCOMPARE(InputText(), QString());

    SetInput("vstup");
    Form1->RichEdit2->SetText(Cp("výstup"));
    const QTextCursor outputCursor = output->textCursor();
    Trigger("Vybratve1");
    QCOMPARE(input->textCursor().selectedText(), QStringLiteral("vstup"));
    QCOMPARE(output->textCursor(), outputCursor);
    Trigger("Koprovat1");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("vstup"));

    // "Vyjmout" cuts from the output panel only; "Vložit" of the input pastes there.
    Trigger("Vybratve2");
    // Vyjmout1 and Vymout1 differ by one letter but act on different panels: this one cuts from
    // the output, the other from the input.
    Trigger("Vyjmout1");
    QCOMPARE(OutputText(), QString());
    QCOMPARE(InputText(), QStringLiteral("vstup"));
    // The input is still fully selected from Vybratve1. Moving to the end drops the selection;
    // otherwise the paste would replace "vstup" instead of following it.
    input->moveCursor(QTextCursor::End);
    Trigger("Vloit1");
    QCOMPARE(InputText(), QStringLiteral("vstupvýstup"));
    // Pasting leaves the clipboard as it was, so the word cut from the output can be put back
    // there a second time.
    Trigger("Vloit2");
    QCOMPARE(OutputText(), QStringLiteral("výstup"));

    // "Vymout" is the input panel's cut.
    Trigger("Vybratve1");
    Trigger("Vymout1");
    QCOMPARE(InputText(), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("vstupvýstup"));
    QCOMPARE(OutputText(), QStringLiteral("výstup"));
}

// A cipher's result (or any text a command writes) must not stand selected:
// the next key typed into the panel would replace all of it.
void DocumentsTest::writtenTextIsNotSelected() {
    Window w;
    SetInput("abc def");
    QVERIFY(!Form1->RichEdit1->textCursor().hasSelection());
    Form1->extpozptku1Click();
    QCOMPARE(OutputText(), QStringLiteral("fed cba"));
    // Checked apart from the typing below, so a failure shows whether the selection or the key
    // handling is at fault.
    QVERIFY(!Form1->RichEdit2->textCursor().hasSelection());
    QTest::keyClicks(Form1->RichEdit2, "X");
    // Seven characters and the typed one make 8. Had the result been selected, only "X" would
    // remain. The check allows the key to land at either end of the text.
    QVERIFY2(OutputText().size() == 8 && OutputText().contains("fed cba"), qPrintable(OutputText()));
}

void DocumentsTest::editingKeysActOnTheFocusedPanel() {
    Window w;
    // No menu item takes the keys the panels use themselves.
    for (QAction* action : Form1->findChildren<QAction*>()) {
        // An action may have several shortcuts, and a standard key several bindings on one
        // platform, so each pair is compared. A menu shortcut on one of these keys would take it
        // before the focused panel sees it.
        for (const QKeySequence& key : action->shortcuts()) {
            for (auto standard : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                                  QKeySequence::Redo, QKeySequence::SelectAll})
                QVERIFY2(!QKeySequence::keyBindings(standard).contains(key), qPrintable(action->objectName()));
        }
    }

    Form1->activateWindow();
    // Keyboard focus and window shortcuts work only in the active window, and activation happens
    // asynchronously, so the test waits before it sends keys.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    SetInput("vstup");
    Form1->RichEdit2->SetText(Cp("výstup"));
    RichEdit* output = Form1->RichEdit2;
    output->setFocus();
    QTest::keySequence(output, QKeySequence::SelectAll);
    QTest::keySequence(output, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("výstup"));
    QTest::keySequence(output, QKeySequence::Cut);
    QCOMPARE(OutputText(), QString());
    QCOMPARE(InputText(), QStringLiteral("vstup"));
    // The cut must come back in one step in the focused panel, without touching the input panel's
    // own history.
    QTest::keySequence(output, QKeySequence::Undo);
    QCOMPARE(OutputText(), QStringLiteral("výstup"));
    QCOMPARE(InputText(), QStringLiteral("vstup"));
}

// Sends the keys to the output panel and checks which item ran by counting the dialogs. With no
// answers queued each dialog is cancelled, so the steps do not affect each other; quitting comes
// last because it hides the window.
void DocumentsTest::fileKeysRunTheirItems() {
    Window w;
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->RichEdit2->setFocus();  // the keys work from either panel
    QTest::keySequence(Form1->RichEdit2, QKeySequence::Open);
    QCOMPARE(w.dialogs.openShown.size(), size_t(1));
    QTest::keySequence(Form1->RichEdit2, QKeySequence::Save);
    QCOMPARE(w.dialogs.saveShown.size(), size_t(1));
    QCOMPARE(w.dialogs.saveShown[0].fileName, QStringLiteral("Vystup"));  // the panel the user is in
    QTest::keySequence(Form1->RichEdit2, QKeySequence::Print);
    QCOMPARE(w.dialogs.printShown, 1);
    // The platform's Quit key, or Ctrl+Q where the platform has none.
    const QKeySequence quit = Form1->findChild<QAction*>("Konec1")->shortcut();
    QVERIFY(!quit.isEmpty());
    if (!QKeySequence::keyBindings(QKeySequence::Quit).isEmpty())
        QCOMPARE(quit, QKeySequence::keyBindings(QKeySequence::Quit).first());
    QTest::keySequence(Form1->RichEdit2, quit);
    QVERIFY(!Form1->isVisible());
}

void DocumentsTest::colourOfOnePanelReachesTheSettingsFile() {
    Window w;
    const QColor inputBefore = Form1->RichEdit1->palette().color(QPalette::Base);
    // The three parts differ from one another, so bytes stored in the wrong order would show in
    // the file check below.
    w.dialogs.colorAnswers.push_back(QColor(0x12, 0x34, 0x56));
    Trigger("Barva2");
    QCOMPARE(w.dialogs.colorsShown.size(), size_t(1));
    QCOMPARE(w.dialogs.colorsShown[0], inputBefore);  // opens with the panel's colour
    QCOMPARE(Form1->RichEdit2->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
    QCOMPARE(Form1->RichEdit1->palette().color(QPalette::Base), inputBefore);

    Trigger("Uloitnastaven1");
    const QByteArray bytes = dir_->read("setup.dat");
    QCOMPARE(bytes.size(), 20);
    // Offset 4 holds the input panel's colour and offset 12 the output's, four bytes each. The
    // chosen colour is stored red first and followed by a zero byte: 12 34 56 00.
    QCOMPARE(bytes.mid(4, 4).toHex(' '), QByteArray("05 00 00 80"));  // input: still the system colour
    QCOMPARE(bytes.mid(12, 4).toHex(' '), QByteArray("12 34 56 00"));

    // The next start shows the stored colour.
    Window again;
    // Form1 now means the window that `again` created. Nobody chose a colour in it, so the value
    // can only come from setup.dat in the test's directory.
    QCOMPARE(Form1->RichEdit2->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
}

void DocumentsTest::fontDialogsRememberTheirOwnFont() {
    Window w;
    const QFont start = sifry::InitialDialogFont();
    const QFont outputFont = Form1->RichEdit2->font();
    QFont big(QStringLiteral("DejaVu Serif"));
    big.setPixelSize(20);
    big.setBold(true);

    // Only one answer is queued: the first font dialog takes it, and the two after it are
    // cancelled. They still record the font they opened with, which is what the end of the test
    // compares.
    w.dialogs.fontAnswers.push_back(big);
    Trigger("Font1");
    QCOMPARE(Form1->RichEdit1->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(Form1->RichEdit1->font().pixelSize(), 20);
    QVERIFY(Form1->RichEdit1->font().bold());
    // A chosen font keeps the panel's quick layout of long texts.
    QVERIFY(Form1->RichEdit1->font().styleStrategy() & QFont::PreferNoShaping);
    QCOMPARE(Form1->RichEdit2->font(), outputFont);

    Trigger("Font2");  // cancelled: opened with the start font, not the input's
    // Gives the panel a font that was not chosen in the dialog, so the panel's font and the last
    // chosen one differ and the next opening shows which of them is used.
    Form1->RichEdit1->setFont(Form1->RichEdit2->font());
    Trigger("Font1");  // opens with its own last font, not with the panel's
    QCOMPARE(w.dialogs.fontsShown.size(), size_t(3));
    QCOMPARE(w.dialogs.fontsShown[0], start);
    QCOMPARE(w.dialogs.fontsShown[1], start);
    QCOMPARE(w.dialogs.fontsShown[2], big);
    // pixelSize() is -1 for a font set in points, so this also checks that the start font is given
    // in pixels.
    QCOMPARE(start.pixelSize(), 11);
}

// Writes the main() that creates the application object and runs the slots. The generated moc file
// has to be included below because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_MAIN(DocumentsTest)
#include "DocumentsTest.moc"
