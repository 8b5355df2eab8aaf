/*
 * Joins the dialogs to the code that loads, saves and prints a panel. Open and save pass on the
 * status of the file functions unchanged, while print makes its own by comparing the jobs that
 * went through with the copies asked for. A command that is cancelled leaves the panel and the
 * files alone.
 */
#include "app/documents/document_commands.h"

#include <QPrinter>
#include <QTextEdit>

#include "app/documents/panel_file.h"
#include "app/documents/panel_print.h"

namespace sifry {

QtStatus OpenPanelCommand(QTextEdit& panel, Dialogs& dialogs, QWidget* parent) {
    const std::optional<QString> path = dialogs.OpenFileName(parent, OpenDialogSetup());
    if (!path) return QtStatus::Cancelled();
    return LoadPanelFile(panel, *path);
}

QtStatus SavePanelCommand(const QTextEdit& panel, DocumentPanel which, Dialogs& dialogs, QWidget* parent) {
    const std::optional<QString> path = dialogs.SaveFileName(parent, SaveDialogSetup(which));
    if (!path) return QtStatus::Cancelled();
    return SavePanelFile(panel, *path);
}

QtStatus PrintPanelCommand(const QTextEdit& panel, DocumentPanel which, Dialogs& dialogs, QWidget* parent,
                           PrintJobSink* sink) {
    QPrinter printer;
    // The job's name before the dialog, which proposes a file named after it.
    printer.setDocName(PrintTitle(which));
    if (!dialogs.Print(parent, printer)) return QtStatus::Cancelled();
    // Read before PrintPanel, which sets the printer's copy count to 1 for its jobs. If 2 of 3
    // copies go through, the command fails.
    const int copies = printer.copyCount();
    if (PrintPanel(panel, printer, PrintTitle(which), copies, sink) != copies) return QtStatus::Failed(kPrintFailed);
    return QtStatus::Done();
}

const QString& PrintTitle(DocumentPanel which) {
    return which == DocumentPanel::Input ? kInputPrintTitle : kOutputPrintTitle;
}

}  // namespace sifry
