// The document commands of a panel as the window runs them: ask the dialog,
// stop on cancel, act, and hand any failure back as a message to show.
#pragma once

#include <QString>

#include "app/documents/document_dialogs.h"

class QTextEdit;
class QWidget;

namespace sifry {

class PrintJobSink;

enum class CommandResult { Done, Cancelled, Failed };

// "Otevřít": the open dialog, then LoadPanelFile.
CommandResult OpenPanelCommand(QTextEdit& panel, DocumentDialogs& dialogs, QWidget* parent, QString* error);

// "Uložit": the panel's save dialog ("Vstup" / "Vystup"), then SavePanelFile.
CommandResult SavePanelCommand(const QTextEdit& panel, DocumentPanel which, DocumentDialogs& dialogs, QWidget* parent,
                               QString* error);

// "Tisknout": the print dialog, then one job per copy titled
// "Sifry - Vstuni soubor" / "Sifry - Vystuni soubor".
CommandResult PrintPanelCommand(const QTextEdit& panel, DocumentPanel which, DocumentDialogs& dialogs, QWidget* parent,
                                PrintJobSink* sink = nullptr);

const QString& PrintTitle(DocumentPanel which);

}  // namespace sifry
