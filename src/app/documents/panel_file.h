// Opening a file into a panel and saving a panel to a file.
#pragma once

#include <QString>

#include "app/documents/qt_status.h"

class QTextEdit;

namespace sifry {

// The largest file "Otevřít" takes into a panel. Laying out a text in the
// panel costs about a second per megabyte and some 25 bytes of memory per
// byte of text, so beyond this the window would stand still for minutes;
// anything larger is almost certainly not a text to cipher.
inline constexpr qint64 kMaxPanelFileBytes = qint64{16} << 20;

// Reads the whole file and shows it in the panel: RTF with its formatting,
// otherwise plain text (UTF-8 when valid, else code page 1250). The panel's
// content is replaced as one undoable step, only once the file has been read;
// on failure the panel is left exactly as it was and the status says why. A file
// larger than kMaxPanelFileBytes is refused without being read.
QtStatus LoadPanelFile(QTextEdit& panel, const QString& path);

// Writes the panel as RTF, whatever the file name, with the panel's font as
// the document defaults. The write is atomic: on failure the old file stays
// as it was and the status says why.
QtStatus SavePanelFile(const QTextEdit& panel, const QString& path);

}  // namespace sifry
