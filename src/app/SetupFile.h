// Reading and writing "setup.dat".
#pragma once

#include <QString>

#include "app/Setup.h"
#include "app/documents/qt_status.h"

inline const QString kSetupFileName = QStringLiteral("setup.dat");

// Reads the record from the file into `setup`. The file is opened for
// reading and writing, so a file that cannot be written is not read at all.
// A short file still replaces the bytes it holds (see OverlaySetup). Returns
// true only when a whole record was read.
bool LoadSetupFile(const QString& path, TSetup& setup);

// Replaces the file atomically by the record; on failure the old file stays
// and the status holds the reason.
sifry::QtStatus SaveSetupFile(const QString& path, const TSetup& setup);
