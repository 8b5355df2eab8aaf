#include "app/documents/file_errors.h"

#include <cerrno>

#include <QFileInfo>

namespace sifry {

QString CzechFileErrorReason(int error) {
    switch (error) {
        case ENOENT:
            return QStringLiteral("soubor nebo složka neexistuje");
        case EACCES:
        case EPERM:
            return QStringLiteral("přístup byl odepřen");
        case EISDIR:
            return QStringLiteral("pod tímto názvem je složka");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("na disku není dost místa");
        case EROFS:
            return QStringLiteral("disk je jen pro čtení");
        case EFBIG:
            return QStringLiteral("soubor je příliš velký");
        case ENAMETOOLONG:
            return QStringLiteral("název souboru je příliš dlouhý");
        case ENOTDIR:
            return QStringLiteral("část cesty není složka");
        default:
            return {};
    }
}

QString SaveFailureReason(const QString& path, int error, const QString& fallback) {
    const QFileInfo target(path);
    if (target.isDir()) return CzechFileErrorReason(EISDIR);
    // Qt also refuses an existing file it may not write before trying.
    if (target.exists() && !target.isWritable()) return CzechFileErrorReason(EACCES);
    const QString czech = CzechFileErrorReason(error);
    return czech.isEmpty() ? fallback : czech;
}

}  // namespace sifry
