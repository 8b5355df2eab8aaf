/*
 * Moves a document between a file and a panel. Loading goes through bounded reading, a check of
 * the kind, decoding and a cut at the first NUL, and changes the panel only after the last of
 * these. Saving turns the panel's document into RTF and writes it atomically. Both directions use
 * the panel's current font as the defaults, and failures are wrapped in a message that names the
 * path.
 */
#include "app/documents/panel_file.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/documents/file_errors.h"
#include "app/documents/rich_mapping.h"
#include "richtext/document_file.h"
#include "richtext/file_type.h"
#include "richtext/rtf.h"

namespace sifry {

namespace {

QString OpenFailed(const QString& path, const QString& reason) {
    return QStringLiteral("Soubor \"%1\" nelze otevřít: %2").arg(QDir::toNativeSeparators(path), reason);
}

// ReadFileUpTo says "Soubor "PATH" nelze otevřít: reason"; the message names
// the path itself, so only the reason is kept.
QString ReadFailureReason(const std::string& path, const std::string& error) {
    // The prefix must match the library's wording to the letter, and `path` must be the encoded
    // path given to ReadFileUpTo. An error that doesn't begin with it is kept whole.
    const std::string prefix = "Soubor \"" + path + "\" nelze otevřít: ";
    const std::string reason = error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
    return QString::fromUtf8(reason.c_str());
}

// "je příliš velký (200,0 MB). Do panelu lze otevřít soubor o velikosti nejvýše 16 MB."
QString TooLargeReason(std::uint64_t size) {
    const QLocale czech(QLocale::Czech);
    constexpr double kMegabyte = 1024.0 * 1024.0;
    const QString limit = czech.toString(static_cast<double>(kMaxPanelFileBytes) / kMegabyte, 'f', 0);
    // A size of 0 means the real size isn't known, so the text says only "přes 16 MB"; 209715200
    // bytes give "200,0 MB".
    const QString shown =
        size == 0 ? QStringLiteral("přes %1 MB").arg(limit)
                  : QStringLiteral("%1 MB").arg(czech.toString(static_cast<double>(size) / kMegabyte, 'f', 1));
    return QStringLiteral("je příliš velký (%1). Do panelu lze otevřít soubor o velikosti nejvýše %2 MB.")
        .arg(shown, limit);
}

// A panel's text ends at its first NUL, so a plain-text file with a NUL
// shows what comes before it, as a cipher would read it.
RichDocument UpToFirstNul(RichDocument document) {
    const std::size_t end = document.text.find(U'\0');
    if (end == std::u32string::npos) return document;
    document.text.resize(end);
    // Runs that start at or after the cut go, and the last one left is shortened. With the cut at
    // 5, a run from 3 of length 4 ends up with length 2. Shortening one run is enough only while
    // runs are in order and don't overlap.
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

QtStatus LoadPanelFile(QTextEdit& panel, const QString& path) {
    const std::string nativePath = QFile::encodeName(path).toStdString();
    Outcome<BoundedRead> read = ReadFileUpTo(nativePath, static_cast<std::uint64_t>(kMaxPanelFileBytes));
    if (!read) {
        return QtStatus::Failed(OpenFailed(path, ReadFailureReason(nativePath, read.failure().reason)));
    }
    // A file over the limit isn't a read failure: the read succeeds with tooLarge set, so it needs
    // its own test.
    if (read.value().tooLarge) {
        return QtStatus::Failed(OpenFailed(path, TooLargeReason(read.value().size)));
    }
    std::string& bytes = read.value().bytes;
    // Checked before decoding, so a file that isn't text never reaches the panel.
    if (KindOfDocument(bytes) == FileKind::NotText) {
        return QtStatus::Failed(
            OpenFailed(path, QString::fromUtf8(kNotTextReason.data(), static_cast<qsizetype>(kNotTextReason.size())) +
                                 QLatin1Char('.')));
    }
    const RichDocument document =
        WithoutPanelDefaults(UpToFirstNul(DecodeDocument(bytes)), PanelDefaults(panel.font()));
    bytes = std::string();  // the decoded document is all that is needed now

    RichToDocument(document, *panel.document());
    // Puts the cursor at the start and scrolls there, so the new text is shown from its first
    // line.
    panel.moveCursor(QTextCursor::Start);
    panel.ensureCursorVisible();
    return QtStatus::Done();
}

QtStatus SavePanelFile(const QTextEdit& panel, const QString& path) {
    const std::string rtf = WriteRtf(DocumentToRich(*panel.document()), PanelDefaults(panel.font()));
    QtStatus saved = SaveFileAtomically(path, rtf.data(), static_cast<qint64>(rtf.size()));
    // SaveFileAtomically gives only the reason; the path is added here.
    if (saved.failed()) return QtStatus::Failed(SaveFailed(path, saved.reason()));
    return saved;
}

}  // namespace sifry
