/*
 * Carries formatted text both ways: out of a QTextDocument as one UTF-32 string plus a list of
 * format runs, and back in through a cursor. Run positions count UTF-32 characters, not Qt's
 * UTF-16 units, so the text is converted first and run lengths are measured on the result.
 * FromQtFormat and ToQtFormat translate single formats, where an empty family, a size of 0 and an
 * absent colour mean "not set". AppendRun builds the run list both when a document is read and
 * when WithoutPanelDefaults thins one out.
 */
#include "app/documents/rich_mapping.h"

#include <QBrush>
#include <QColor>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

#include "app/longtext/soft_breaks.h"

namespace sifry {

namespace {

constexpr char32_t kLineSeparator = 0x2028;      // a soft line break in a QTextDocument
constexpr char32_t kObjectReplacement = 0xFFFC;  // an embedded object (image); no text
constexpr char32_t kReplacement = 0xFFFD;

// Appends UTF-16 text as UTF-32, turning soft line breaks into '\n' and
// dropping embedded objects. A lone surrogate becomes U+FFFD.
void AppendFragmentText(const QString& text, std::u32string& out) {
    const qsizetype n = text.size();
    const QChar* s = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = s[i].unicode();
        char32_t ch = unit;
        if (QChar::isHighSurrogate(unit)) {
            if (i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
                ch = QChar::surrogateToUcs4(unit, s[i + 1].unicode());
                // Steps over the low half just used, so it is not met again as a lone one: 0xD83D
                // with 0xDE00 gives the single character 0x1F600.
                ++i;
            } else {
                ch = kReplacement;
            }
        } else if (QChar::isLowSurrogate(unit)) {
            ch = kReplacement;
        }
        if (ch == kLineSeparator) ch = U'\n';
        if (ch == kObjectReplacement) continue;
        out.push_back(ch);
    }
}

// Leaves out runs that are empty or wholly default, and lengthens the last run when the new one
// starts at its end with the same format: 0 to 3 followed by 3 to 5 becomes 0 to 5. Only the last
// run is compared, so callers must add runs in rising order.
void AppendRun(std::vector<FormatRun>& runs, std::size_t start, std::size_t length, const CharFormat& format) {
    if (length == 0 || format == CharFormat{}) return;
    if (!runs.empty()) {
        FormatRun& last = runs.back();
        if (last.start + last.length == start && last.format == format) {
            last.length += length;
            return;
        }
    }
    runs.push_back(FormatRun{start, length, format});
}

QString ToQString(const std::u32string& text, std::size_t start, std::size_t length) {
    return QString::fromUcs4(text.data() + start, static_cast<qsizetype>(length));
}

// Rounds to the nearest half point: 10.3 points give 20.6, stored as 21.
int HalfPointsFromPoints(double points) { return static_cast<int>(std::lround(points * 2.0)); }

// 16 pixels are 12 points at 96 dots per inch, so 24 half points.
int HalfPointsFromPixels(int pixels) { return HalfPointsFromPoints(pixels * 72.0 / 96.0); }

}  // namespace

CharFormat FromQtFormat(const QTextCharFormat& format) {
    CharFormat out;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty()) {
        out.fontFamily = families.first().toStdString();
    } else if (format.hasProperty(QTextFormat::FontFamily)) {  // the older single-family property
        out.fontFamily = format.stringProperty(QTextFormat::FontFamily).toStdString();
    }
    // A positive point size wins; the pixel size counts only without one.
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0) {
        out.halfPoints = HalfPointsFromPoints(format.fontPointSize());
    } else if (format.hasProperty(QTextFormat::FontPixelSize)) {
        const int pixels = format.intProperty(QTextFormat::FontPixelSize);
        if (pixels > 0) out.halfPoints = HalfPointsFromPixels(pixels);
    }
    // Weight shrinks to a yes or no here, so DemiBold text comes back from ToQtFormat as Bold.
    out.bold = format.fontWeight() >= QFont::DemiBold;
    out.italic = format.fontItalic();
    out.underline = format.fontUnderline();
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QBrush brush = format.foreground();
        // The top byte of rgb() is the alpha; masking it off leaves 0xRRGGBB.
        if (brush.style() != Qt::NoBrush) out.color = brush.color().rgb() & 0xFFFFFFu;
    }
    return out;
}

QTextCharFormat ToQtFormat(const CharFormat& format, const QTextCharFormat& base) {
    QTextCharFormat out = base;
    if (!format.fontFamily.empty()) {
        out.setFontFamilies(QStringList{QString::fromStdString(format.fontFamily)});
    }
    if (format.halfPoints > 0) {
        // A pixel size inherited from `base` would otherwise stay beside the new point size.
        out.clearProperty(QTextFormat::FontPixelSize);
        out.setFontPointSize(format.halfPoints / 2.0);
    }
    // Bold, italic and underline are written when the run has them, or when `base` sets them at
    // all. A plain run can thus switch off a bold base, while a base that says nothing gains no
    // needless property.
    if (format.bold || base.hasProperty(QTextFormat::FontWeight)) {
        out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    }
    if (format.italic || base.hasProperty(QTextFormat::FontItalic)) out.setFontItalic(format.italic);
    if (format.underline || base.hasProperty(QTextFormat::FontUnderline) ||
        base.hasProperty(QTextFormat::TextUnderlineStyle)) {
        out.setFontUnderline(format.underline);
    }
    if (format.color) out.setForeground(QColor::fromRgb(static_cast<QRgb>(*format.color | 0xFF000000u)));
    return out;
}

RichDocument DocumentToRich(const QTextDocument& document) {
    RichDocument rich;
    // An upper bound: conversion never yields more characters than there were UTF-16 units.
    rich.text.reserve(static_cast<std::size_t>(document.characterCount()));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bool carriedLow = false;  // the last fragment took the first unit of this one
        if (block != document.begin() && !longtext::IsSoftBreak(block))
            rich.text.push_back(U'\n');  // not at a display cut
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const std::size_t start = rich.text.size();
            QString text = fragment.text();
            // A pair of surrogates split over two format runs is one
            // character, kept with the run of its first half.
            if (carriedLow) text.remove(0, 1);
            carriedLow = false;
            // If this fragment ends in 0xD83D and the next begins with 0xDE00, the low half is
            // pulled over here and cut from the next one on its turn. Otherwise each half would be
            // alone and become U+FFFD. A fragment that held nothing but the carried half is empty
            // by now, and AppendRun drops it.
            if (!text.isEmpty() && text.back().isHighSurrogate()) {
                auto after = it;
                ++after;
                const QString next = after.atEnd() ? QString() : after.fragment().text();
                if (!next.isEmpty() && next.front().isLowSurrogate()) {
                    text += next.front();
                    carriedLow = true;
                }
            }
            AppendFragmentText(text, rich.text);
            // Measured after conversion, so a surrogate pair counts as one character and a dropped
            // object as none.
            AppendRun(rich.runs, start, rich.text.size() - start, FromQtFormat(fragment.charFormat()));
        }
    }
    return rich;
}

void RichToDocument(const RichDocument& rich, QTextDocument& document, const QTextCharFormat& base) {
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // Removing everything leaves one empty block; it takes `base` even if `rich` has no text to
    // insert.
    cursor.setBlockCharFormat(base);

    const std::size_t size = rich.text.size();
    std::size_t position = 0;
    // Writes the text from `position` up to `end` and moves `position` there, so every character
    // goes in once and in order.
    auto insert = [&](std::size_t end, const QTextCharFormat& format) {
        if (end > position) cursor.insertText(ToQString(rich.text, position, end - position), format);
        position = end;
    };
    for (const FormatRun& run : rich.runs) {
        // Runs are ordered and disjoint; anything else is clipped, not trusted.
        const std::size_t start = std::min(std::max(run.start, position), size);
        // Capping the length before the addition keeps a huge length from wrapping round to a
        // small end. With size 10 and position 4, a run at 2 of length 5 gives start 4 and end 7.
        const std::size_t end = std::min(run.start + std::min(run.length, size), size);
        if (end <= start) continue;
        insert(start, base);
        insert(end, ToQtFormat(run.format, base));
    }
    insert(size, base);
    // Done inside the edit block, so the display cuts belong to the same undo step as the text.
    longtext::NormalizeRange(document, 0, cursor.position());  // long lines into display chunks
    cursor.endEditBlock();
}

CharFormat PanelDefaults(const QFont& font) {
    CharFormat defaults;
    defaults.fontFamily = font.family().toStdString();
    // Qt reports a point size of -1 for a font that was set in pixels.
    if (font.pointSizeF() > 0) {
        defaults.halfPoints = HalfPointsFromPoints(font.pointSizeF());
    } else if (font.pixelSize() > 0) {
        defaults.halfPoints = HalfPointsFromPixels(font.pixelSize());
    }
    if (defaults.halfPoints < 1) defaults.halfPoints = 1;
    return defaults;
}

RichDocument WithoutPanelDefaults(RichDocument rich, const CharFormat& defaults) {
    std::vector<FormatRun> kept;
    kept.reserve(rich.runs.size());
    for (FormatRun& run : rich.runs) {
        if (run.format.fontFamily == defaults.fontFamily) run.format.fontFamily.clear();
        if (run.format.halfPoints == defaults.halfPoints) run.format.halfPoints = 0;
        // Going through AppendRun again merges neighbours that have become equal. With a default
        // of 20 half points and the panel's family, a bold run of 20 keeps only its boldness and a
        // plain one vanishes.
        AppendRun(kept, run.start, run.length, run.format);
    }
    rich.runs = std::move(kept);
    return rich;
}

}  // namespace sifry
