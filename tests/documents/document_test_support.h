// Small helpers shared by the document tests.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <string>

#include "app/documents/panel_font.h"
#include "app/documents/qt_status.h"
#include "richtext/rich_document.h"

// Fails the test with the reason when what `expr` reports is not done.
#define SIFRY_VERIFY_DONE(expr)                               \
    do {                                                      \
        const sifry::QtStatus status_ = (expr);               \
        QVERIFY2(status_.ok(), qPrintable(status_.reason())); \
    } while (false)

namespace sifry::test {

inline std::u32string U32(const QString& text) { return text.toStdU32String(); }

inline QString FromU32(const std::u32string& text) { return QString::fromStdU32String(text); }

// A readable form of a document's runs, for comparisons with clear diffs.
inline QString DescribeRuns(const RichDocument& document) {
    QStringList parts;
    for (const FormatRun& run : document.runs) {
        const CharFormat& f = run.format;
        QString part = QStringLiteral("%1+%2").arg(run.start).arg(run.length);
        if (!f.fontFamily.empty()) part += QStringLiteral(" '%1'").arg(QString::fromStdString(f.fontFamily));
        if (f.halfPoints) part += QStringLiteral(" %1hp").arg(f.halfPoints);
        if (f.bold) part += QStringLiteral(" B");
        if (f.italic) part += QStringLiteral(" I");
        if (f.underline) part += QStringLiteral(" U");
        if (f.color) part += QStringLiteral(" #%1").arg(*f.color, 6, 16, QLatin1Char('0'));
        parts << part;
    }
    return parts.join(QStringLiteral("; "));
}

inline CharFormat Format(bool bold, bool italic, bool underline) {
    CharFormat f;
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    return f;
}

// The panel font the window uses.
inline QFont PanelFont() { return PanelFontRequest(); }

}  // namespace sifry::test
