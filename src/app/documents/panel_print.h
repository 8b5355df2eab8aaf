// Printing a panel: one print job per copy.
#pragma once

#include <QString>

class QPrinter;
class QTextDocument;
class QTextEdit;

namespace sifry {

inline const QString kInputPrintTitle = QStringLiteral("Sifry - Vstuni soubor");
inline const QString kOutputPrintTitle = QStringLiteral("Sifry - Vystuni soubor");

// Where one print job goes. The default sends the document to the printer;
// tests put their own in to count jobs and read their titles.
class PrintJobSink {
public:
    virtual ~PrintJobSink() = default;
    // `printer` is set up for this job: its document name is the title and
    // its copy count is 1.
    virtual void PrintJob(const QTextDocument& document, QPrinter& printer) = 0;
};

// The file a job writes when the printer prints to a file: the first job the
// chosen name, later jobs "name-2.pdf", "name-3.pdf", ... so no copy
// overwrites another.
QString JobOutputFileName(const QString& chosen, int jobIndex);

// Prints the panel `copies` times as separate jobs titled `title` (none when
// `copies` is 0 or less). Stops at the first job the printer reports as
// failed. Returns the number of jobs that went through.
int PrintPanel(const QTextEdit& panel, QPrinter& printer, const QString& title, int copies,
               PrintJobSink* sink = nullptr);

}  // namespace sifry
