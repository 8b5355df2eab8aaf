// Printing a panel: one job per copy, each titled for its panel; printing to
// a file gives every job a file of its own.
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include "app/documents/document_commands.h"
#include "app/documents/panel_print.h"
#include "support/scripted_dialogs.h"

using namespace sifry;
using sifry::test::ScriptedDialogs;

namespace {

struct Job {
    QString title;
    int copyCount = 0;
    QString text;
    QString outputFile;
};

// Takes the place of real output when passed to PrintPanel or PrintPanelCommand. It stores values,
// not references, because the same printer may be set up differently for the next job.
class RecordingSink final : public PrintJobSink {
public:
    std::vector<Job> jobs;
    void PrintJob(const QTextDocument& document, QPrinter& printer) override {
        jobs.push_back({printer.docName(), printer.copyCount(), document.toPlainText(), printer.outputFileName()});
    }
};

// Whether a PDF names `title` as its document title (Qt writes it as UTF-16BE).
bool PdfHasTitle(const QByteArray& pdf, const QString& title) {
    // The length is given explicitly, and these two bytes are the mark that opens a UTF-16BE
    // string in a PDF.
    QByteArray utf16("\xFE\xFF", 2);
    for (QChar ch : title) {
        // High byte first: "S" (U+0053) becomes 00 53.
        utf16.append(static_cast<char>(ch.unicode() >> 8));
        utf16.append(static_cast<char>(ch.unicode() & 0xFF));
    }
    // Either encoding of the title is accepted, as long as the PDF has a /Title entry at all.
    return pdf.contains("/Title") && (pdf.contains(utf16) || pdf.contains(title.toLatin1()));
}

}  // namespace

class PanelPrintTest : public QObject {
    Q_OBJECT

private slots:
    void onePrintJobPerCopy_data();
    void onePrintJobPerCopy();
    void eachCopyToItsOwnPdf();
    void jobOutputFileName_data();
    void jobOutputFileName();
    void printCommand_data();
    void printCommand();
};

void PanelPrintTest::onePrintJobPerCopy_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<QString>("title");
    // Zero and negative counts must both print nothing and return 0.
    QTest::newRow("no copies") << 0 << kInputPrintTitle;
    QTest::newRow("negative") << -2 << kInputPrintTitle;
    QTest::newRow("one copy, output panel") << 1 << kOutputPrintTitle;
    QTest::newRow("three copies, input panel") << 3 << kInputPrintTitle;
}

void PanelPrintTest::onePrintJobPerCopy() {
    QFETCH(int, copies);
    QFETCH(QString, title);
    QTextEdit panel;
    panel.setPlainText(QStringLiteral("Příliš žluťoučký kůň"));
    QPrinter printer;
    // A printer needs at least one copy, so the rows without copies set 1 here. In the last row
    // the printer is set to three copies and PrintPanel is asked for three as well. Each job must
    // then carry a count of 1, or three jobs of three copies would give nine.
    printer.setCopyCount(copies > 0 ? copies : 1);
    RecordingSink sink;

    QCOMPARE(PrintPanel(panel, printer, title, copies, &sink), std::max(copies, 0));
    QCOMPARE(static_cast<int>(sink.jobs.size()), std::max(copies, 0));
    for (const Job& job : sink.jobs) {
        QCOMPARE(job.title, title);
        QCOMPARE(job.copyCount, 1);  // the copies are the jobs, not the printer's copies
        QCOMPARE(job.text, QStringLiteral("Příliš žluťoučký kůň"));
    }
}

void PanelPrintTest::eachCopyToItsOwnPdf() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTextEdit panel;
    panel.setPlainText(QStringLiteral("Tisk panelu"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("tisk.pdf")));

    // No sink is passed here, so real PDF files are written.
    QCOMPARE(PrintPanel(panel, printer, kOutputPrintTitle, 3), 3);
    const QStringList files{QStringLiteral("tisk.pdf"), QStringLiteral("tisk-2.pdf"), QStringLiteral("tisk-3.pdf")};
    QStringList written = QDir(dir.path()).entryList(QDir::Files);
    std::sort(written.begin(), written.end());
    // "-" sorts before ".", which puts tisk.pdf last.
    QCOMPARE(written,
             (QStringList{QStringLiteral("tisk-2.pdf"), QStringLiteral("tisk-3.pdf"), QStringLiteral("tisk.pdf")}));
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY2(pdf.startsWith("%PDF"), qPrintable(name));
        QVERIFY2(PdfHasTitle(pdf, kOutputPrintTitle), qPrintable(name));
    }
    // The printer must keep the name the user chose. Left at tisk-3.pdf, it would make the next
    // print number its files from there.
    QCOMPARE(printer.outputFileName(), dir.filePath(QStringLiteral("tisk.pdf")));
}

// Jobs count from 0 and the files from 1: job 0 keeps the chosen name, and job 1 gets "-2".
void PanelPrintTest::jobOutputFileName_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("job");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first job") << QStringLiteral("/tmp/a/tisk.pdf") << 0 << QStringLiteral("/tmp/a/tisk.pdf");
    QTest::newRow("second job") << QStringLiteral("/tmp/a/tisk.pdf") << 1 << QStringLiteral("/tmp/a/tisk-2.pdf");
    // The number goes before the last dot of the file name, so dots in the folder or earlier in
    // the name stay where they are. Job 2 gives "-3".
    QTest::newRow("two dots") << QStringLiteral("/tmp/a.b/tisk.v1.pdf") << 2
                              << QStringLiteral("/tmp/a.b/tisk.v1-3.pdf");
    QTest::newRow("no suffix") << QStringLiteral("/tmp/tisk") << 1 << QStringLiteral("/tmp/tisk-2");
    QTest::newRow("relative") << QStringLiteral("tisk.pdf") << 1 << QStringLiteral("tisk-2.pdf");
    // An empty name means that the output does not go to a file, and it must stay empty for every
    // job.
    QTest::newRow("not to a file") << QString() << 3 << QString();
}

void PanelPrintTest::jobOutputFileName() {
    QFETCH(QString, chosen);
    QFETCH(int, job);
    QFETCH(QString, expected);
    QCOMPARE(JobOutputFileName(chosen, job), expected);
}

void PanelPrintTest::printCommand_data() {
    QTest::addColumn<bool>("input");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("copies");
    // The copies column is also the expected number of jobs, hence 0 for a cancelled dialog.
    QTest::newRow("input, cancelled") << true << false << 0;
    QTest::newRow("input, three copies") << true << true << 3;
    QTest::newRow("output, two copies") << false << true << 2;
}

void PanelPrintTest::printCommand() {
    QFETCH(bool, input);
    QFETCH(bool, confirmed);
    QFETCH(int, copies);
    QTemporaryDir dir;
    QTextEdit panel;
    panel.setPlainText(QStringLiteral("text"));
    ScriptedDialogs dialogs;
    // The cancelled row queues no answer, and the command has to report Cancelled without sending
    // a job to the sink.
    if (confirmed) dialogs.printAnswers.push_back(ScriptedDialogs::PrintAnswer{copies, dir.filePath("p.pdf")});
    RecordingSink sink;

    const DocumentPanel which = input ? DocumentPanel::Input : DocumentPanel::Output;
    const QtStatus result = PrintPanelCommand(panel, which, dialogs, nullptr, &sink);
    QCOMPARE(result.state(), confirmed ? QtStatus::State::Done : QtStatus::State::Cancelled);
    // The dialog is shown once, however many copies are asked for.
    QCOMPARE(dialogs.printShown, 1);
    QCOMPARE(static_cast<int>(sink.jobs.size()), copies);
    for (const Job& job : sink.jobs) {
        // The titles are spelled out here instead of using the constants, so a change to the
        // constants does not go unnoticed.
        QCOMPARE(job.title, input ? QStringLiteral("Sifry - Vstuni soubor") : QStringLiteral("Sifry - Vystuni soubor"));
        QCOMPARE(job.copyCount, 1);
    }
}

QTEST_MAIN(PanelPrintTest)
#include "panel_print_test.moc"
