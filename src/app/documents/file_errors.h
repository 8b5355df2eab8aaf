// Why a file could not be written or read, said in Czech. The common reasons
// have a Czech text; the system's own text is kept only for the rare rest.
#pragma once

#include <QString>

namespace sifry {

// The Czech reason for an errno value of a common file failure (not found,
// no permission, a folder under the name, no space left, read-only file
// system, file too large, name too long, a file where a folder should be);
// empty for any other value.
QString CzechFileErrorReason(int error);

// The reason a save to `path` failed: a folder under that name first (Qt
// refuses it before any system call, so errno says nothing then), then
// `error`, the errno the failing call left, then `fallback`, the system's text.
QString SaveFailureReason(const QString& path, int error, const QString& fallback);

}  // namespace sifry
