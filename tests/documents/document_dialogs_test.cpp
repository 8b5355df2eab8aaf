// The dialogs of the document commands: their settings, each font dialog's
// memory, the open and save commands with the dialogs answered, and the real
// file and print dialogs answered from the test.
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "app/documents/dialogs.h"
#include "app/documents/document_commands.h"
#include "documents/document_test_support.h"
#include "support/scripted_dialogs.h"

using namespace sifry;
using namespace sifry::test;

// Tests using ScriptedDialogs queue their answers before calling a command. Those using QtDialogs
// open a real modal dialog, which blocks the call, so a zero-delay timer set beforehand inspects
// and closes it from inside the dialog's event loop.
class DocumentDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void qtFileFilter_data();
    void qtFileFilter();
    void dialogSetups();
    void fontDialogStartsAtThePanelsFont();
    void openCommand();
    void saveCommand_data();
    void saveCommand();
    void realSaveDialogProposesTheNameAndAddsNoExtension();
    void realOpenDialogShowsNamesWithoutADotUnderAllFiles();
    void realPrintDialogProposesAFileNamedAfterTheJob();
};

namespace {

// Makes a directory the current one for the scope.
struct InDirectory {
    // The old directory is read in the initializer, before the body changes it.
    explicit InDirectory(const QString& path) : previous(QDir::currentPath()) { QDir::setCurrent(path); }
    // Also runs when a failed check returns from the test early. Declare the object after the
    // QTemporaryDir it enters: destruction goes in reverse, so the folder is left before it is
    // removed.
    ~InDirectory() { QDir::setCurrent(previous); }
    QString previous;
};

}  // namespace

// The input alternates names and pattern lists separated by "|", with ";" between the patterns of
// one list. Qt wants the patterns in parentheses after the name, separated by spaces, and ";;"
// between filters.
void DocumentDialogsTest::qtFileFilter_data() {
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("qt");
    QTest::newRow("panel files") << QStringLiteral("Textové soubory|*.txt|Všechny soubory|*.*")
                                 << QStringLiteral("Textové soubory (*.txt);;Všechny soubory (*)");
    QTest::newRow("several patterns") << QStringLiteral("Dokumenty|*.txt;*.rtf")
                                      << QStringLiteral("Dokumenty (*.txt *.rtf)");
    // "*.*" has to become "*", since Qt would match it only against names that contain a dot. The
    // space after ";" must not reach the result either.
    QTest::newRow("every file among others") << QStringLiteral("X|*.x; *.*") << QStringLiteral("X (*.x *)");
    // "B" has no pattern list after it, so the pair is incomplete and only "A (*.a)" remains.
    QTest::newRow("name without pattern is dropped") << QStringLiteral("A|*.a|B") << QStringLiteral("A (*.a)");
    QTest::newRow("empty") << QString() << QString();
}

void DocumentDialogsTest::qtFileFilter() {
    QFETCH(QString, pipe);
    QFETCH(QString, qt);
    QCOMPARE(QtFileFilter(pipe), qt);
}

// Opening proposes no name, while saving proposes one for each panel, without an extension. The
// open and save setups share one filter text.
void DocumentDialogsTest::dialogSetups() {
    const QString filter = QStringLiteral("Textové soubory (*.txt);;Všechny soubory (*)");
    QCOMPARE(OpenDialogSetup().fileName, QString());
    QCOMPARE(OpenDialogSetup().filter, filter);
    QCOMPARE(SaveDialogSetup(DocumentPanel::Input).fileName, QStringLiteral("Vstup"));
    QCOMPARE(SaveDialogSetup(DocumentPanel::Output).fileName, QStringLiteral("Vystup"));
    QCOMPARE(SaveDialogSetup(DocumentPanel::Output).filter, filter);
}

// The dialog starts at the panel's font as the system resolved it: the
// installed family (not a requested one that is missing) and its size in points.
void DocumentDialogsTest::fontDialogStartsAtThePanelsFont() {
    ScriptedDialogs dialogs;
    // A family that is not installed makes the requested name differ from the resolved one, so
    // passing the panel's font through unchanged would fail the family check.
    QFont panel(QStringLiteral("No Such Family Installed"));
    panel.setStyleHint(QFont::TypeWriter);
    // A font sized in pixels reports -1 from pointSizeF, so the size in points compared below can
    // only come from QFontInfo.
    panel.setPixelSize(13);
    panel.setItalic(true);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSize(14);
    // Taken in order: the first call returns Courier New, the second is a cancel and returns
    // nothing.
    dialogs.fontAnswers = {courier, std::nullopt};

    QCOMPARE(dialogs.ChoosePanelFont(nullptr, panel), std::optional<QFont>(courier));
    QCOMPARE(dialogs.ChoosePanelFont(nullptr, panel), std::nullopt);  // cancelled
    QCOMPARE(dialogs.fontsShown.size(), std::size_t{2});
    // What the dialog started with, as opposed to what it answered. Italic is checked as well,
    // because resolving the family and size must not lose the style.
    const QFont shown = dialogs.fontsShown[0];
    QCOMPARE(shown.family(), QFontInfo(panel).family());
    QCOMPARE(shown.pointSizeF(), QFontInfo(panel).pointSizeF());
    QVERIFY(shown.italic());
}

void DocumentDialogsTest::openCommand() {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("ze souboru").toUtf8());
    // Closing flushes the buffered bytes, so the command reads the complete file.
    file.close();

    QTextEdit panel;
    panel.setPlainText(QStringLiteral("předtím"));
    ScriptedDialogs dialogs;
    // One answer for each of the three calls below: a cancel, a file that does not exist, and the
    // file just written. The first two must leave the panel's text as it was.
    dialogs.openAnswers = {std::nullopt, dir.filePath(QStringLiteral("chybí.txt")), file.fileName()};

    QCOMPARE(OpenPanelCommand(panel, dialogs, nullptr).state(), QtStatus::State::Cancelled);
    QCOMPARE(panel.toPlainText(), QStringLiteral("předtím"));
    const QtStatus missing = OpenPanelCommand(panel, dialogs, nullptr);
    QCOMPARE(missing.state(), QtStatus::State::Failed);
    // The reason has to name the file, so that the user can tell which one could not be opened.
    QVERIFY(missing.reason().contains(QStringLiteral("chybí.txt")));
    QCOMPARE(panel.toPlainText(), QStringLiteral("předtím"));
    QCOMPARE(OpenPanelCommand(panel, dialogs, nullptr).state(), QtStatus::State::Done);
    QCOMPARE(panel.toPlainText(), QStringLiteral("ze souboru"));
    // The cancelled and the failed attempt each showed the dialog too, hence three.
    QCOMPARE(dialogs.openShown.size(), std::size_t{3});
    QCOMPARE(dialogs.openShown[0].filter, OpenDialogSetup().filter);
}

void DocumentDialogsTest::saveCommand_data() {
    QTest::addColumn<bool>("input");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("input panel") << true << QStringLiteral("Vstup");
    QTest::newRow("output panel") << false << QStringLiteral("Vystup");
}

void DocumentDialogsTest::saveCommand() {
    QFETCH(bool, input);
    QFETCH(QString, proposed);
    QTemporaryDir dir;
    QTextEdit panel;
    panel.setPlainText(QStringLiteral("obsah"));
    ScriptedDialogs dialogs;
    const QString target = dir.filePath(QStringLiteral("zprava"));
    // The first call is cancelled and must create nothing. The second names a file without an
    // extension, and finding exactly that path afterwards shows that none was added.
    dialogs.saveAnswers = {std::nullopt, target};
    const DocumentPanel which = input ? DocumentPanel::Input : DocumentPanel::Output;

    QCOMPARE(SavePanelCommand(panel, which, dialogs, nullptr).state(), QtStatus::State::Cancelled);
    QVERIFY(!QFile::exists(target));
    QCOMPARE(SavePanelCommand(panel, which, dialogs, nullptr).state(), QtStatus::State::Done);
    QVERIFY(QFile::exists(target));
    QCOMPARE(dialogs.saveShown.size(), std::size_t{2});
    // Looked up in the first, cancelled showing: the proposal depends on the panel and not on an
    // earlier answer.
    QCOMPARE(dialogs.saveShown[0].fileName, proposed);
}

void DocumentDialogsTest::realSaveDialogProposesTheNameAndAddsNoExtension() {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // A failed check returns early, and the directory has to be restored then too. Being declared
    // after dir, this is destroyed first, so the process leaves the folder before it is removed.
    struct Restore {
        QString path;
        ~Restore() { QDir::setCurrent(path); }
    } restore{previous};
    QtDialogs dialogs(QStringLiteral("Šifry"));
    QString proposed;
    // The expected suffix is empty, so a starting value that is not empty keeps the check from
    // passing when the dialog was never read.
    QString suffix = QStringLiteral("unset");
    QStringList filters;
    bool answered = false;

    // Must be queued before SaveFileName, which does not return until the dialog closes. The timer
    // fires once the dialog's own event loop runs, and by then the dialog is the active modal
    // widget.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        suffix = dialog->defaultSuffix();
        filters = dialog->nameFilters();
        dialog->selectFile(QStringLiteral("zprava"));
        answered = true;
        // accept is public in QDialog and virtual, so the call through the base still runs
        // QFileDialog's version.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, protected there
    });
    const std::optional<QString> chosen = dialogs.SaveFileName(nullptr, SaveDialogSetup(DocumentPanel::Input));
    // Set only after the lambda has passed its own check, whose failure returns from the lambda
    // and not from the test.
    QVERIFY(answered);
    QCOMPARE(proposed, QStringLiteral("Vstup"));
    // With an empty default suffix Qt appends nothing, so the typed "zprava" comes back unchanged.
    QCOMPARE(suffix, QString());
    QCOMPARE(filters, (QStringList{QStringLiteral("Textové soubory (*.txt)"), QStringLiteral("Všechny soubory (*)")}));
    QVERIFY(chosen.has_value());
    QCOMPARE(QFileInfo(*chosen).fileName(), QStringLiteral("zprava"));
}

// A panel saved under its proposed name "Vstup" must be found again.
void DocumentDialogsTest::realOpenDialogShowsNamesWithoutADotUnderAllFiles() {
    QTemporaryDir dir;
    // Two names without a dot, one that matches the text filter, and one with another extension
    // that only the second filter may show. Opening for writing is enough to create each file.
    for (const char* name : {"Vstup", "Vystup", "zprava.txt", "obrazek.png"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    InDirectory inside(dir.path());
    QtDialogs dialogs(QStringLiteral("Šifry"));
    // Indexed like the dialog's filters: 0 for text files, 1 for all files. The names stand in the
    // order QStringList::sort gives, capitals before small letters, because shown() sorts its
    // result.
    const QStringList expected[2] = {{QStringLiteral("zprava.txt")},
                                     {QStringLiteral("Vstup"), QStringLiteral("Vystup"), QStringLiteral("obrazek.png"),
                                      QStringLiteral("zprava.txt")}};
    QStringList shownByFilter[2];
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* model = dialog ? dialog->findChild<QFileSystemModel*>() : nullptr;
        // Without a model there is nothing to read. Rejecting still ends the modal loop, so the
        // test goes on and fails at the comparisons instead of waiting forever.
        if (!model) {
            if (dialog) dialog->reject();
            return;
        }
        // A dialog opened before (in another test) makes Qt start in its folder.
        dialog->setDirectory(dir.path());
        const QModelIndex folder = model->index(dir.path());
        // The files the list shows (the model keeps filtered-out files as
        // disabled rows where filters disable rather than hide).
        auto shown = [&] {
            QStringList names;
            for (int row = 0; row < model->rowCount(folder); ++row) {
                const QModelIndex index = model->index(row, 0, folder);
                if (model->flags(index) & Qt::ItemIsEnabled) names << model->fileName(index);
            }
            names.sort();
            return names;
        };
        for (int f : {0, 1}) {
            dialog->selectNameFilter(dialog->nameFilters()[f]);
            // QFileSystemModel reads the folder in the background, so the rows may arrive after
            // the filter changes. Waiting runs the event loop and stops as soon as the list
            // matches. After a timeout the actual list is stored, and the comparison at the end
            // shows the difference.
            static_cast<void>(QTest::qWaitFor([&] { return shown() == expected[f]; }, 3000));  // compared below
            shownByFilter[f] = shown();
        }
        dialog->reject();
    });
    // Blocks until the timer has rejected the dialog, so both lists are filled by the time they
    // are compared.
    QCOMPARE(dialogs.OpenFileName(nullptr, OpenDialogSetup()), std::nullopt);
    QCOMPARE(shownByFilter[0], expected[0]);
    QCOMPARE(shownByFilter[1], expected[1]);
}

void DocumentDialogsTest::realPrintDialogProposesAFileNamedAfterTheJob() {
    QTemporaryDir dir;
    // The proposed path is expected in the current directory, so the test needs a known one.
    InDirectory inside(dir.path());
    QtDialogs dialogs(QStringLiteral("Šifry"));
    QTextEdit panel;
    panel.setPlainText(QStringLiteral("text"));
    QString proposed = QStringLiteral("unset");
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // If the field is not found, proposed stays "unset" and the comparison below fails.
        if (auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) proposed = fileName->text();
        dialog->reject();
    });
    QCOMPARE(PrintPanelCommand(panel, DocumentPanel::Output, dialogs, nullptr).state(), QtStatus::State::Cancelled);
    QCOMPARE(proposed, QDir(dir.path()).absoluteFilePath(QStringLiteral("Sifry - Vystuni soubor.pdf")));
    // The same rule called directly for the other title: the job's name plus ".pdf", as an
    // absolute path in the current directory.
    QCOMPARE(DefaultPrintFileName(QStringLiteral("Sifry - Vstuni soubor")),
             QDir(dir.path()).absoluteFilePath(QStringLiteral("Sifry - Vstuni soubor.pdf")));
}

// QTEST_MAIN sets up the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(DocumentDialogsTest)
#include "document_dialogs_test.moc"
