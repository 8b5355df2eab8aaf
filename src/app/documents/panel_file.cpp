#include "app/documents/panel_file.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include "app/documents/file_errors.h"
#include "app/documents/rich_mapping.h"
#include "richtext/document_file.h"
#include "richtext/rtf.h"

namespace sifry {

namespace {

void SetError(QString* error, const QString& message) {
    if (error) *error = message;
}

QString OpenFailed(const QString& path, const QString& reason) {
    return QStringLiteral("Soubor \"%1\" nelze otevřít: %2").arg(QDir::toNativeSeparators(path), reason);
}

// ReadWholeFile says "Cannot read PATH: reason"; the message names the path
// itself, so only the reason is kept.
QString ReadFailureReason(const std::string& path, const std::string& error) {
    const std::string prefix = "Cannot read " + path + ": ";
    const std::string reason = error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
    return QString::fromLocal8Bit(reason.c_str());
}

// "je příliš velký (200,0 MB). Do panelu lze otevřít soubor o velikosti nejvýše 16 MB."
QString TooLargeReason(std::uint64_t size) {
    const QLocale czech(QLocale::Czech);
    constexpr double kMegabyte = 1024.0 * 1024.0;
    const QString limit = czech.toString(static_cast<double>(kMaxPanelFileBytes) / kMegabyte, 'f', 0);
    const QString shown =
        size == 0 ? QStringLiteral("přes %1 MB").arg(limit)
                  : QStringLiteral("%1 MB").arg(czech.toString(static_cast<double>(size) / kMegabyte, 'f', 1));
    return QStringLiteral("je příliš velký (%1). Do panelu lze otevřít soubor o velikosti nejvýše %2 MB.")
        .arg(shown, limit);
}

// A panel's text ends at its first NUL, so a plain-text file with a NUL (a
// binary file, UTF-16) shows what comes before it, as a cipher would read it.
RichDocument UpToFirstNul(RichDocument document) {
    const std::size_t end = document.text.find(U'\0');
    if (end == std::u32string::npos) return document;
    document.text.resize(end);
    std::erase_if(document.runs, [end](const FormatRun& run) { return run.start >= end; });
    if (!document.runs.empty()) {
        FormatRun& last = document.runs.back();
        last.length = std::min(last.length, end - last.start);
    }
    return document;
}

QString SaveFailed(const QString& path, const QString& reason) {
    return QStringLiteral("Soubor \"%1\" nelze uložit: %2").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace

bool LoadPanelFile(QTextEdit& panel, const QString& path, QString* error) {
    std::string bytes;
    std::string reason;
    const std::string nativePath = QFile::encodeName(path).toStdString();
    std::uint64_t size = 0;
    switch (ReadFileUpTo(nativePath, static_cast<std::uint64_t>(kMaxPanelFileBytes), bytes, &size, &reason)) {
        case ReadOutcome::Read:
            break;
        case ReadOutcome::Failed:
            SetError(error, OpenFailed(path, ReadFailureReason(nativePath, reason)));
            return false;
        case ReadOutcome::TooLarge:
            SetError(error, OpenFailed(path, TooLargeReason(size)));
            return false;
    }
    const RichDocument document =
        WithoutPanelDefaults(UpToFirstNul(DecodeDocument(bytes)), PanelDefaults(panel.font()));
    bytes = std::string();  // the decoded document is all that is needed now

    RichToDocument(document, *panel.document());
    panel.moveCursor(QTextCursor::Start);
    panel.ensureCursorVisible();
    return true;
}

bool SavePanelFile(const QTextEdit& panel, const QString& path, QString* error) {
    const std::string rtf = WriteRtf(DocumentToRich(*panel.document()), PanelDefaults(panel.font()));

    QSaveFile file(path);
    // errno is read right after the call that failed, for the Czech reason.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int failure = errno;
        SetError(error, SaveFailed(path, SaveFailureReason(path, failure, file.errorString())));
        return false;
    }
    errno = 0;
    if (file.write(rtf.data(), static_cast<qint64>(rtf.size())) != static_cast<qint64>(rtf.size())) {
        const int failure = errno;
        SetError(error, SaveFailed(path, SaveFailureReason(path, failure, file.errorString())));
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        const int failure = errno;
        SetError(error, SaveFailed(path, SaveFailureReason(path, failure, file.errorString())));
        return false;
    }
    return true;
}

}  // namespace sifry
