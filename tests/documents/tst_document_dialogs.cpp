// The dialogs of the document commands: their settings, each font dialog's
// memory, the open and save commands with the dialogs answered, and the real
// file dialog answered from the test.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "app/documents/document_commands.h"
#include "app/documents/document_dialogs.h"
#include "app/documents/scripted_document_dialogs.h"
#include "document_test_support.h"

using namespace sifry;
using namespace sifry::test;

// Covers the file and font dialogs of the document commands without anyone at the screen. Most
// tests use ScriptedDocumentDialogs, which hands out prepared answers in order, an empty one
// meaning that the user cancelled, and records what each dialog was shown. The open and save
// commands run against a real QTextEdit and real files in a temporary directory, so both the
// result code and its effects are checked. The last test opens the real Qt file dialog and answers
// it from a timer.
class DocumentDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void qtFileFilter_data();
    void qtFileFilter();
    void dialogSetups();
    void eachFontDialogRemembersItsOwnFont();
    void openCommand();
    void saveCommand_data();
    void saveCommand();
    void realSaveDialogProposesTheNameAndAddsNoExtension();
};

// The pipe form alternates names and patterns. The Qt form puts each pattern in brackets after its
// name, joins entries with two semicolons, and separates several patterns of one entry with spaces
// instead of a semicolon.
void DocumentDialogsTest::qtFileFilter_data() {
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("qt");
    QTest::newRow("panel files") << QStringLiteral("Textové soubory|*.txt|Všechny soubory|*.*")
                                 << QStringLiteral("Textové soubory (*.txt);;Všechny soubory (*.*)");
    QTest::newRow("several patterns") << QStringLiteral("Dokumenty|*.txt;*.rtf")
                                      << QStringLiteral("Dokumenty (*.txt *.rtf)");
    QTest::newRow("name without pattern is dropped") << QStringLiteral("A|*.a|B") << QStringLiteral("A (*.a)");
    QTest::newRow("empty") << QString() << QString();
}

void DocumentDialogsTest::qtFileFilter() {
    QFETCH(QString, pipe);
    QFETCH(QString, qt);
    QCOMPARE(QtFileFilter(pipe), qt);
}

void DocumentDialogsTest::dialogSetups() {
    const QString filter = QStringLiteral("Textové soubory (*.txt);;Všechny soubory (*.*)");
    // Opening proposes no name, while saving proposes one that depends on the panel; both share
    // the same filter.
    QCOMPARE(OpenDialogSetup().fileName, QString());
    QCOMPARE(OpenDialogSetup().filter, filter);
    QCOMPARE(SaveDialogSetup(DocumentPanel::Input).fileName, QStringLiteral("Vstup"));
    QCOMPARE(SaveDialogSetup(DocumentPanel::Output).fileName, QStringLiteral("Vystup"));
    QCOMPARE(SaveDialogSetup(DocumentPanel::Output).filter, filter);
    QCOMPARE(InitialDialogFont().pixelSize(), 11);
}

void DocumentDialogsTest::eachFontDialogRemembersItsOwnFont() {
    ScriptedDocumentDialogs dialogs;
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSize(14);
    // One queue serves both panels: the first answer picks a font and the next two cancel.
    dialogs.fontAnswers = {courier, std::nullopt, std::nullopt};

    QCOMPARE(dialogs.ChooseFont(nullptr, DocumentPanel::Input), std::optional<QFont>(courier));
    QCOMPARE(dialogs.ChooseFont(nullptr, DocumentPanel::Input), std::nullopt);   // cancelled
    QCOMPARE(dialogs.ChooseFont(nullptr, DocumentPanel::Output), std::nullopt);  // cancelled
    QCOMPARE(dialogs.fontsShown.size(), std::size_t{3});
    QCOMPARE(dialogs.fontsShown[0], InitialDialogFont());
    QCOMPARE(dialogs.fontsShown[1], courier);              // the input dialog's last font
    QCOMPARE(dialogs.fontsShown[2], InitialDialogFont());  // the output dialog has its own
    // The cancelled second call did not erase the font chosen in the first, and the output panel
    // never took it over.
    QCOMPARE(dialogs.LastFont(DocumentPanel::Input), courier);
    QCOMPARE(dialogs.LastFont(DocumentPanel::Output), InitialDialogFont());
}

void DocumentDialogsTest::openCommand() {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("ze souboru").toUtf8());
    // Closing flushes the text to disk before the command opens the file by name.
    file.close();

    QTextEdit panel;
    panel.setPlainText(QStringLiteral("předtím"));
    ScriptedDocumentDialogs dialogs;
    // The three answers drive the three outcomes in turn: cancelled, a file that does not exist,
    // and a readable file.
    dialogs.openAnswers = {std::nullopt, dir.filePath(QStringLiteral("chybí.txt")), file.fileName()};
    QString error;

    QCOMPARE(OpenPanelCommand(panel, dialogs, nullptr, &error), CommandResult::Cancelled);
    QCOMPARE(panel.toPlainText(), QStringLiteral("předtím"));
    QCOMPARE(OpenPanelCommand(panel, dialogs, nullptr, &error), CommandResult::Failed);
    // The message has to name the file that could not be opened.
    QVERIFY(error.contains(QStringLiteral("chybí.txt")));
    // A failed open leaves the panel's text as it was, just like a cancelled one.
    QCOMPARE(panel.toPlainText(), QStringLiteral("předtím"));
    QCOMPARE(OpenPanelCommand(panel, dialogs, nullptr, &error), CommandResult::Done);
    QCOMPARE(panel.toPlainText(), QStringLiteral("ze souboru"));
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
    ScriptedDocumentDialogs dialogs;
    // The name has no extension on purpose: if the command appended one, the file would not exist
    // under this exact path and the check after saving would fail.
    const QString target = dir.filePath(QStringLiteral("zprava"));
    dialogs.saveAnswers = {std::nullopt, target};
    const DocumentPanel which = input ? DocumentPanel::Input : DocumentPanel::Output;
    QString error;

    QCOMPARE(SavePanelCommand(panel, which, dialogs, nullptr, &error), CommandResult::Cancelled);
    // Cancelling must not create the file.
    QVERIFY(!QFile::exists(target));
    QCOMPARE(SavePanelCommand(panel, which, dialogs, nullptr, &error), CommandResult::Done);
    QVERIFY(QFile::exists(target));
    QCOMPARE(dialogs.saveShown.size(), std::size_t{2});
    QCOMPARE(dialogs.saveShown[0].fileName, proposed);
}

void DocumentDialogsTest::realSaveDialogProposesTheNameAndAddsNoExtension() {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // QVERIFY and QCOMPARE return from the function when they fail, so the working directory is
    // put back by a destructor. This object is declared after the temporary directory and is
    // therefore destroyed first, which moves the process out of the directory before it is
    // removed.
    struct Restore {
        QString path;
        ~Restore() { QDir::setCurrent(path); }
    } restore{previous};
    QtDocumentDialogs dialogs;
    QString proposed;
    // Starts with a value that cannot pass, so the later check for an empty suffix proves that it
    // was really read from the dialog.
    QString suffix = QStringLiteral("unset");
    QStringList filters;
    bool answered = false;

    // GetSaveFileName blocks until the dialog closes, so the answer is queued beforehand and runs
    // in the dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // A failure here leaves only the lambda, not the test; the answered flag is what tells the
        // test function about it.
        QVERIFY(dialog);
        // Read before selectFile below replaces the proposed name. The line edit is found by the
        // object name it has in Qt's own widget dialog.
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        suffix = dialog->defaultSuffix();
        filters = dialog->nameFilters();
        dialog->selectFile(QStringLiteral("zprava"));
        answered = true;
        // The call through the base class is virtual, so QFileDialog's own handling of the chosen
        // file still runs.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, protected there
    });
    const std::optional<QString> chosen = dialogs.GetSaveFileName(nullptr, SaveDialogSetup(DocumentPanel::Input));
    QVERIFY(answered);
    QCOMPARE(proposed, QStringLiteral("Vstup"));
    QCOMPARE(suffix, QString());
    QCOMPARE(filters,
             (QStringList{QStringLiteral("Textové soubory (*.txt)"), QStringLiteral("Všechny soubory (*.*)")}));
    QVERIFY(chosen.has_value());
    // The typed name comes back unchanged, although the first filter is for *.txt.
    QCOMPARE(QFileInfo(*chosen).fileName(), QStringLiteral("zprava"));
}

QTEST_MAIN(DocumentDialogsTest)
#include "tst_document_dialogs.moc"
