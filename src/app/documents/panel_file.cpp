#include "panel_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextEdit>

#include <string>

#include "document_file.h"
#include "rich_mapping.h"
#include "rtf.h"

namespace sifry {

namespace {

void SetError(QString* error, const QString& message) {
    if (error) *error = message;
}

QString OpenFailed(const QString& path, const QString& reason) {
    return QStringLiteral("Soubor \"%1\" nelze otevřít: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString SaveFailed(const QString& path, const QString& reason) {
    return QStringLiteral("Soubor \"%1\" nelze uložit: %2").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace

bool LoadPanelFile(QTextEdit& panel, const QString& path, QString* error) {
    std::string bytes;
    std::string reason;
    if (!ReadWholeFile(QFile::encodeName(path).toStdString(), bytes, &reason)) {
        SetError(error, OpenFailed(path, QString::fromLocal8Bit(reason.c_str())));
        return false;
    }
    const RichDocument document = WithoutPanelDefaults(DecodeDocument(bytes), PanelDefaults(panel.font()));
    bytes = std::string();  // the decoded document is all that is needed now

    RichToDocument(document, *panel.document());
    panel.moveCursor(QTextCursor::Start);
    panel.ensureCursorVisible();
    return true;
}

bool SavePanelFile(const QTextEdit& panel, const QString& path, QString* error) {
    const std::string rtf = WriteRtf(DocumentToRich(*panel.document()), PanelDefaults(panel.font()));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        SetError(error, SaveFailed(path, file.errorString()));
        return false;
    }
    if (file.write(rtf.data(), static_cast<qint64>(rtf.size())) != static_cast<qint64>(rtf.size())) {
        SetError(error, SaveFailed(path, file.errorString()));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        SetError(error, SaveFailed(path, file.errorString()));
        return false;
    }
    return true;
}

}  // namespace sifry
