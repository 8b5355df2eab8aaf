// How a panel holds its text, shared by the window and the command-line
// program so both agree byte for byte.
//
// Line-end rule: each CR LF pair, each lone CR and each lone LF written into a
// panel becomes one line end; reading the text gives every line end as CR LF.
// A written text ends at its first NUL byte.
#pragma once

#include <cstddef>
#include <string_view>

#include "ciphers/text.h"

namespace sifry {

// The panels' font: Courier New at 13 pixels, which a saved panel gives as
// 10 points (20 half-points).
inline constexpr std::string_view kPanelFontFamily = "Courier New";
inline constexpr int kPanelFontPixels = 13;
inline constexpr int kPanelFontHalfPoints = 20;

// The text up to, not including, its first NUL byte.
std::string_view UpToNul(std::string_view text);

// UpToNul, then every line end (CR LF, lone CR, lone LF) as CR LF.
Text NormalizeLineEnds(std::string_view text);

// Whether NormalizeLineEnds(text) is `normalized`, without building it: a
// check of a big text then holds no second copy.
bool NormalizesTo(std::string_view text, std::string_view normalized);

// Appends `text` (NULs and all) to `out` with every line end as CR LF.
void AppendWithCrLf(Text& out, std::string_view text);

class PanelModel {
public:
    // read Text
    const Text& text() const { return text_; }
    // Text := s
    void SetText(std::string_view s);
    // Text := Text + s
    void Append(std::string_view s);
    void Clear();
    // Lines.Add(s): s as a new last line, followed by a line end.
    void LinesAdd(std::string_view s);
    // Lines[i] := s: replaces the characters of line i (not its line end);
    // nothing happens when line i does not exist.
    void SetLine(std::size_t index, std::string_view s);
    // Line ends + 1: an empty panel has one (empty) line.
    std::size_t LineCount() const;

private:
    // Offset of the first byte of line `index`, or npos when it does not exist.
    std::size_t LineStart(std::size_t index);

    Text text_;
    // Cached start of a line, so that writing lines 0, 1, 2, ... in turn stays linear.
    std::size_t hintLine_ = 0;
    std::size_t hintOffset_ = 0;
};

}  // namespace sifry
