#include "app/settings_file.h"

#include <QFile>

#include "app/documents/file_errors.h"

bool LoadSettingsFile(const QString& path, SettingsRecord& setup) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
    // A pipe or a device under that name is no settings file; reading a pipe
    // would wait for a writer and freeze the start-up.
    if (file.isSequential()) return false;
    // One byte more than the longest file, so that a longer one shows.
    const QByteArray bytes = file.read(static_cast<qint64>(kSettingsRecordSize + 2 + kMaxSavedKeySize));
    const std::string_view read(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!OverlaySettings(setup, read)) return false;
    setup.key = KeyAfterRecord(read).value_or(sifry::Text());
    return true;
}

sifry::QtStatus SaveSettingsFile(const QString& path, const SettingsRecord& setup) {
    const sifry::Text bytes = EncodeSettingsFile(setup);
    return sifry::SaveFileAtomically(path, bytes.data(), static_cast<qint64>(bytes.size()));
}
