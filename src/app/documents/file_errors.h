// Why a file could not be written, said in Czech, and the one atomic save of
// the window's files that says it.
#pragma once

#include <QString>

#include "app/documents/qt_status.h"

namespace sifry {

// The Czech reason for an errno value of a common file failure; empty for
// the rare rest (the words are the file library's, shared with sifry-cli).
QString CzechFileErrorReason(int error);

// The reason a save to `path` failed: a folder under that name first (Qt
// refuses it before any system call, so errno says nothing then), then
// `error`, the errno the failing call left, then `fallback`, the system's text.
QString SaveFailureReason(const QString& path, int error, const QString& fallback);

// Writes `size` bytes to `path` through QSaveFile: the old file stays whole
// until the new one is complete. On failure, the reason in Czech.
QtStatus SaveFileAtomically(const QString& path, const char* data, qint64 size);

}  // namespace sifry
