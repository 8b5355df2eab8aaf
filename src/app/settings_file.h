// Reading and writing "setup.dat".
#pragma once

#include <QString>

#include "app/documents/qt_status.h"
#include "app/settings_record.h"

inline const QString kSettingsFileName = QStringLiteral("setup.dat");

// Reads the record from the file into `setup`. The file is opened for
// reading and writing, so a file that cannot be written is not read at all.
// A short file still replaces the bytes it holds (see OverlaySettings). A
// whole record also replaces the key: by the one after it, or by none.
// Returns true only when a whole record was read.
bool LoadSettingsFile(const QString& path, SettingsRecord& setup);

// Replaces the file atomically by the record and the key after it; on failure the old file stays
// and the status holds the reason.
sifry::QtStatus SaveSettingsFile(const QString& path, const SettingsRecord& setup);
