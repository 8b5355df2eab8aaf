// The document commands of a panel as the window runs them: ask the dialog,
// stop on cancel, act, and hand any failure back with its reason to show.
#pragma once

#include <QString>

#include "app/documents/dialogs.h"
#include "app/documents/qt_status.h"

class QTextEdit;
class QWidget;

namespace sifry {

class PrintJobSink;

// "Otevřít": the open dialog, then LoadPanelFile.
QtStatus OpenPanelCommand(QTextEdit& panel, Dialogs& dialogs, QWidget* parent);

// "Uložit": the panel's save dialog ("Vstup" / "Vystup"), then SavePanelFile.
QtStatus SavePanelCommand(const QTextEdit& panel, DocumentPanel which, Dialogs& dialogs, QWidget* parent);

// "Tisknout": the print dialog, then one job per copy titled
// "Sifry - Vstuni soubor" / "Sifry - Vystuni soubor".
QtStatus PrintPanelCommand(const QTextEdit& panel, DocumentPanel which, Dialogs& dialogs, QWidget* parent,
                           PrintJobSink* sink = nullptr);

const QString& PrintTitle(DocumentPanel which);

// The reason given when the printer reports a job as failed.
inline const QString kPrintFailed = QStringLiteral("Tisk se nezdařil.");

}  // namespace sifry
