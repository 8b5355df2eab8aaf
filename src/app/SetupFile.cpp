#include "app/SetupFile.h"

#include <cerrno>

#include <QFile>
#include <QSaveFile>

#include "app/documents/file_errors.h"

bool LoadSetupFile(const QString& path, TSetup& setup) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
    // A pipe or a device under that name is no settings file; reading a pipe
    // would wait for a writer and freeze the start-up.
    if (file.isSequential()) return false;
    const QByteArray bytes = file.read(kSetupRecordSize);
    return OverlaySetup(setup, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool SaveSetupFile(const QString& path, const TSetup& setup, QString* error) {
    const SetupRecord record = EncodeSetup(setup);
    QSaveFile file(path);
    // errno is cleared before each step, so what the failing one leaves
    // gives the Czech reason.
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        errno = 0;
        ok = file.write(reinterpret_cast<const char*>(record.data()), record.size()) == qint64(record.size());
    }
    if (ok) {
        errno = 0;
        ok = file.commit();
    }
    const int failure = errno;
    if (!ok && error) *error = sifry::SaveFailureReason(path, failure, file.errorString());
    return ok;
}
