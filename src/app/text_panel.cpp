/*
 * Moves text between a Qt document in UTF-16 and the code-page-1250 bytes the ciphers work on.
 * Reading turns every line end into CR LF; new content first passes through a PanelModel, so the
 * document is filled from text the model has already normalized. Partial changes such as appending
 * or setting a line read the whole panel, change the model and write the whole text back. The
 * panel also keeps its background as a 32-bit colour value, from which the palette follows.
 */
#include "app/text_panel.h"

#include <algorithm>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTextDocument>

#include "app/documents/panel_font.h"
#include "app/longtext/soft_breaks.h"
#include "app/settings_record.h"
#include "ciphers/cp1250.h"
#include "ciphers/morse_marks.h"

namespace {

constexpr char32_t kParagraphSeparator = 0x2029;
constexpr char32_t kLineSeparator = 0x2028;

bool IsLineEnd(char32_t c) { return c == kParagraphSeparator || c == kLineSeparator || c == U'\n' || c == U'\r'; }

}  // namespace

TextPanel::TextPanel(QWidget* parent) : LongLineTextEdit(parent), color_(kSystemWindowColor) {
    setAcceptRichText(true);
    setFont(PanelFont());
}

sifry::Text TextPanel::Text() const { return panelText(); }

sifry::Text TextPanel::TextWithMorseMarks(sifry::MarkLookAlikes which) const { return panelText(which); }

void TextPanel::SetText(std::string_view s) {
    sifry::PanelModel model;
    model.SetText(s);
    setPanelText(model.text());
}

void TextPanel::Append(std::string_view s) {
    Edit([s](sifry::PanelModel& model) { model.Append(s); });
}

void TextPanel::Clear() { setPanelText({}); }

void TextPanel::LinesAdd(std::string_view s) {
    Edit([s](sifry::PanelModel& model) { model.LinesAdd(s); });
}

void TextPanel::SetLine(std::size_t index, std::string_view s) {
    Edit([index, s](sifry::PanelModel& model) { model.SetLine(index, s); });
}

// Each call costs a full read and a full write of the panel, so several changes belong together in
// one `change`.
void TextPanel::Edit(const std::function<void(sifry::PanelModel&)>& change) {
    sifry::PanelModel model;
    model.SetText(panelText());
    change(model);
    setPanelText(model.text());
}

void TextPanel::Replace(const std::function<void(sifry::PanelModel&)>& fill, UndoStep step) {
    sifry::PanelModel model;
    fill(model);
    setPanelText(model.text(), step);
}

void TextPanel::setPanelText(const sifry::Text& normalized, UndoStep step) {
    // Converted and written a slice at a time: the panel's UTF-16 copy of a
    // big text is then the document's own, not a second one beside it. One
    // undo step, so a command's result can be taken back.
    const auto write = [&normalized](sifry::longtext::ChunkedWriter& writer) {
        constexpr std::size_t kSlice = std::size_t(1) << 16;
        QString piece;
        // One byte becomes one UTF-16 unit, so the slices can be cut by byte count: 150000 bytes
        // go out as 65536, 65536 and 18928.
        for (std::size_t at = 0; at < normalized.size(); at += kSlice) {
            const std::size_t n = std::min(kSlice, normalized.size() - at);
            piece.resize(static_cast<qsizetype>(n));
            QChar* out = piece.data();
            for (std::size_t k = at; k < at + n; ++k) {
                *out++ =
                    QChar(static_cast<char16_t>(sifry::Cp1250ToUnicode(static_cast<unsigned char>(normalized[k]))));
            }
            writer.writeText(piece);
        }
    };
    replaceLongText(write, step == UndoStep::kJoinPrevious);
}

sifry::Text TextPanel::panelText(std::optional<sifry::MarkLookAlikes> morseMarks) const {
    const QString raw = longText();
    sifry::Text bytes;
    bytes.reserve(static_cast<std::size_t>(raw.size()));
    // Straight from UTF-16: a UTF-32 copy of a big panel would cost twice the
    // text. The text ends at a NUL, as the panel model's does.
    const qsizetype nul = raw.indexOf(QChar(u'\0'));
    const qsizetype size = nul < 0 ? raw.size() : nul;
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = raw[i].unicode();
        // A surrogate pair is one character and must give one byte; taken unit by unit it would
        // give two.
        if (QChar::isHighSurrogate(c) && i + 1 < size && raw[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(raw[i].unicode(), raw[i + 1].unicode());
            ++i;
        }
        if (IsLineEnd(c)) {
            bytes += "\r\n";
            continue;
        }
        // Asked before the code page, because a mark that code page 1250 has would otherwise come
        // out as its own byte instead of "." or "-".
        if (const char mark = morseMarks ? sifry::AsciiMorseMark(c, *morseMarks) : 0; mark != 0) {
            bytes += mark;
            continue;
        }
        const int byte = sifry::UnicodeToCp1250(c);
        bytes += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return bytes;
}

void TextPanel::SetColorValue(std::uint32_t value) {
    color_ = value;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, backgroundColor());
    setPalette(palette);
}

QColor TextPanel::backgroundColor() const {
    // The system colour comes from the application's palette, since SetColorValue overwrites the
    // panel's own Base. A chosen 0x0000FFFF splits into red 255, green 255 and blue 0.
    if ((color_ >> 24) != 0) return QApplication::palette(this).color(QPalette::Base);
    return QColor(int(color_ & 0xFF), int((color_ >> 8) & 0xFF), int((color_ >> 16) & 0xFF));
}

std::uint32_t TextPanel::ColorValueOf(const QColor& color) {
    const QColor rgb = color.toRgb();
    return std::uint32_t(rgb.red()) | (std::uint32_t(rgb.green()) << 8) | (std::uint32_t(rgb.blue()) << 16);
}

QFont TextPanel::PanelFont() {
    QFont font = sifry::PanelFontRequest();
    // QFontInfo describes the face that was really found, not the one asked for, so a proportional
    // substitute is caught here.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPixelSize(sifry::kPanelFontPixels);
    }
    return QuickLayoutFont(font);
}
