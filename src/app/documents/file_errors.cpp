#include "app/documents/file_errors.h"

#include <cerrno>

#include <QFileInfo>
#include <QSaveFile>

#include "richtext/file_error.h"

namespace sifry {

QString CzechFileErrorReason(int error) {
    const char* czech = CzechFileErrorText(error);
    return czech != nullptr ? QString::fromUtf8(czech) : QString();
}

QString SaveFailureReason(const QString& path, int error, const QString& fallback) {
    const QFileInfo target(path);
    if (target.isDir()) return CzechFileErrorReason(EISDIR);
    // Qt also refuses an existing file it may not write before trying.
    if (target.exists() && !target.isWritable()) return CzechFileErrorReason(EACCES);
    const QString czech = CzechFileErrorReason(error);
    return czech.isEmpty() ? fallback : czech;
}

QtStatus SaveFileAtomically(const QString& path, const char* data, qint64 size) {
    QSaveFile file(path);
    // errno is cleared before each step and read right after the one that
    // failed, for the Czech reason.
    const auto failed = [&] {
        const int failure = errno;
        return QtStatus::Failed(SaveFailureReason(path, failure, file.errorString()));
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) return failed();
    errno = 0;
    if (file.write(data, size) != size) {
        QtStatus status = failed();
        file.cancelWriting();
        return status;
    }
    errno = 0;
    if (!file.commit()) return failed();
    return QtStatus::Done();
}

}  // namespace sifry
