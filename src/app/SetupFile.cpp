#include "app/SetupFile.h"

#include <QFile>
#include <QSaveFile>

bool LoadSetupFile(const QString& path, TSetup& setup) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
    // A pipe or a device under that name is no settings file; reading a pipe
    // would wait for a writer and freeze the start-up.
    if (file.isSequential()) return false;
    const QByteArray bytes = file.read(kSetupRecordSize);
    return OverlaySetup(setup, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

sifry::QtStatus SaveSetupFile(const QString& path, const TSetup& setup) {
    const SetupRecord record = EncodeSetup(setup);
    QSaveFile file(path);
    const auto size = static_cast<qint64>(record.size());
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.write(reinterpret_cast<const char*>(record.data()), size) == size && file.commit();
    if (!ok) return sifry::QtStatus::Failed(file.errorString());
    return sifry::QtStatus::Done();
}
