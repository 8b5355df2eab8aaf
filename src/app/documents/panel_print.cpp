/*
 * Prints a copy of a panel's document as a series of separate jobs, sent through a PrintJobSink.
 * The printer is set up again before each job, and its output file name is put back at the end,
 * but its copy count stays at 1.
 */
#include "app/documents/panel_print.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

#include "app/longtext/soft_breaks.h"

namespace sifry {

namespace {

class PrinterSink final : public PrintJobSink {
public:
    void PrintJob(const QTextDocument& document, QPrinter& printer) override { document.print(&printer); }
};

}  // namespace

QString JobOutputFileName(const QString& chosen, int jobIndex) {
    // Job 0 keeps the chosen name. Job 1 turns "a.b.pdf" into "a.b-2.pdf", and "out", which has no
    // suffix, into "out-2".
    if (jobIndex <= 0 || chosen.isEmpty()) return chosen;
    const QFileInfo info(chosen);
    const QString number = QStringLiteral("-%1").arg(jobIndex + 1);
    const QString suffix = info.suffix();
    const QString name =
        suffix.isEmpty() ? info.fileName() + number : info.completeBaseName() + number + QLatin1Char('.') + suffix;
    const QString folder = chosen.left(chosen.size() - info.fileName().size());
    return folder + name;
}

int PrintPanel(const QTextEdit& panel, QPrinter& printer, const QString& title, int copies, PrintJobSink* sink) {
    PrinterSink printerSink;
    if (!sink) sink = &printerSink;

    // The page gets the panel's lines laid out for its own width: a copy
    // without the display cuts, which would print as line ends.
    const std::unique_ptr<QTextDocument> page(panel.document()->clone());
    longtext::MergeSoftBreaks(*page);

    const QString outputFile = printer.outputFileName();
    int printed = 0;
    for (int job = 0; job < copies; ++job) {
        printer.setDocName(title);
        // The loop makes the copies, so a higher count here would multiply them.
        printer.setCopyCount(1);
        if (!outputFile.isEmpty()) printer.setOutputFileName(JobOutputFileName(outputFile, job));
        sink->PrintJob(*page, printer);
        // The failed job isn't counted, which is how the caller learns that copies are missing.
        if (printer.printerState() == QPrinter::Error) break;
        ++printed;
    }
    if (!outputFile.isEmpty()) printer.setOutputFileName(outputFile);
    return printed;
}

}  // namespace sifry
