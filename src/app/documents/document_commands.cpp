#include "app/documents/document_commands.h"

#include <QPrinter>
#include <QTextEdit>

#include "app/documents/panel_file.h"
#include "app/documents/panel_print.h"

namespace sifry {

CommandResult OpenPanelCommand(QTextEdit& panel, DocumentDialogs& dialogs, QWidget* parent, QString* error) {
    const std::optional<QString> path = dialogs.GetOpenFileName(parent, OpenDialogSetup());
    if (!path) return CommandResult::Cancelled;
    return LoadPanelFile(panel, *path, error) ? CommandResult::Done : CommandResult::Failed;
}

CommandResult SavePanelCommand(const QTextEdit& panel, DocumentPanel which, DocumentDialogs& dialogs, QWidget* parent,
                               QString* error) {
    const std::optional<QString> path = dialogs.GetSaveFileName(parent, SaveDialogSetup(which));
    if (!path) return CommandResult::Cancelled;
    return SavePanelFile(panel, *path, error) ? CommandResult::Done : CommandResult::Failed;
}

CommandResult PrintPanelCommand(const QTextEdit& panel, DocumentPanel which, DocumentDialogs& dialogs, QWidget* parent,
                                PrintJobSink* sink) {
    QPrinter printer;
    if (!dialogs.ExecPrintDialog(parent, printer)) return CommandResult::Cancelled;
    const int copies = printer.copyCount();
    return PrintPanel(panel, printer, PrintTitle(which), copies, sink) == copies ? CommandResult::Done
                                                                                 : CommandResult::Failed;
}

const QString& PrintTitle(DocumentPanel which) {
    return which == DocumentPanel::Input ? kInputPrintTitle : kOutputPrintTitle;
}

}  // namespace sifry
