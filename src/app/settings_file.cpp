#include "app/settings_file.h"

#include <QFile>

#include "app/documents/file_errors.h"

bool LoadSettingsFile(const QString& path, SettingsRecord& setup) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
    // A pipe or a device under that name is no settings file; reading a pipe
    // would wait for a writer and freeze the start-up.
    if (file.isSequential()) return false;
    const QByteArray bytes = file.read(kSettingsRecordSize);
    return OverlaySettings(setup, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

sifry::QtStatus SaveSettingsFile(const QString& path, const SettingsRecord& setup) {
    const SettingsBytes record = EncodeSettings(setup);
    return sifry::SaveFileAtomically(path, reinterpret_cast<const char*>(record.data()),
                                     static_cast<qint64>(record.size()));
}
