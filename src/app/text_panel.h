// A text panel: a rich-text editor that hands its content to the commands as
// code-page-1250 bytes with CR LF line ends, and takes their results back
// through the panel model (text ends at its first NUL; CR LF, lone CR and
// lone LF each end a line). Long lines stay quick: the panel shows them in
// display chunks that never reach the text (LongLineTextEdit). Every write
// through these operations is one undo step of the panel: its "Zpět" brings
// the text before back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "app/longtext/long_line_text_edit.h"

#include "ciphers/morse_marks.h"
#include "ciphers/panel_model.h"
#include "ciphers/text.h"

class TextPanel : public sifry::longtext::LongLineTextEdit {
    Q_OBJECT

public:
    explicit TextPanel(QWidget* parent = nullptr);

    // The whole content; a character code page 1250 lacks reads as '?'.
    sifry::Text Text() const;
    // The same, with the Morse dots and dashes `which` names (∙, −, ...) read
    // as "." and "-": every one for a decoder that reads Morse marks, those
    // code page 1250 lacks for the solver.
    sifry::Text TextWithMorseMarks(sifry::MarkLookAlikes which = sifry::MarkLookAlikes::All) const;
    void SetText(std::string_view s);
    void Append(std::string_view s);
    void Clear();
    void LinesAdd(std::string_view s);
    void SetLine(std::size_t index, std::string_view s);

    // Reads the panel into a model, lets `change` work on it, and writes the
    // result back in one go.
    void Edit(const std::function<void(sifry::PanelModel&)>& change);
    // Lets `fill` write into an empty model and puts its text in place of the
    // panel's, in one go (the old text is not read). With kJoinPrevious the
    // write is part of the panel's last undo step, so that a command that
    // cleared the panel first and then wrote its result is undone at once.
    enum class UndoStep { kNew, kJoinPrevious };
    void Replace(const std::function<void(sifry::PanelModel&)>& fill, UndoStep step = UndoStep::kNew);

    // Background colour as a 32-bit colour value: 0x00BBGGRR for a chosen
    // colour, kSystemWindowColor (or any other value with a non-zero top
    // byte) for the system's window colour.
    std::uint32_t ColorValue() const { return color_; }
    void SetColorValue(std::uint32_t value);
    QColor backgroundColor() const;

    static std::uint32_t ColorValueOf(const QColor& color);
    // "Courier New" at 13 pixels, or the system's fixed-pitch font at that
    // size where no monospaced face answers to the name; laid out quickly.
    static QFont PanelFont();

private:
    // The only two places that move text between bytes and the document.
    void setPanelText(const sifry::Text& normalized, UndoStep step = UndoStep::kNew);
    sifry::Text panelText(std::optional<sifry::MarkLookAlikes> morseMarks = std::nullopt) const;

    std::uint32_t color_;
};
