// The pictures of the cipher commands (menu and toolbar) and the glyphs of
// the panel tools, drawn as SVG and compiled into the program.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>

class QPalette;

namespace sifry {

inline constexpr int kCipherIconCount = 16;

// The glyph a panel tool button shows (the tools' text changes themselves
// are sifry::PanelTool of the command table).
enum class ToolGlyph {
    MoveToInput,  // SpeedButton1
    Upper,        // SpeedButton2, SpeedButton4 ("Všechna písmena malá" upper-cases)
    Lower,        // SpeedButton3, SpeedButton5
    Clear,        // SpeedButton6, SpeedButton7
    StripBlanks,  // SpeedButton8, SpeedButton9
    Fold,         // SpeedButton10, SpeedButton11
};

inline constexpr ToolGlyph kAllToolGlyphs[] = {ToolGlyph::MoveToInput, ToolGlyph::Upper,       ToolGlyph::Lower,
                                               ToolGlyph::Clear,       ToolGlyph::StripBlanks, ToolGlyph::Fold};

// Makes the compiled-in icons available. Safe to call more than once; the
// functions below call it themselves.
void InitIcons();

// Resource paths (":/icons/...svg").
QString CipherIconPath(int imageIndex);
QString PanelToolIconPath(ToolGlyph tool);

// The picture with the given image index 0..15; an empty icon outside.
// Under a dark application palette the black ink of the drawings turns
// light so the icons stay readable.
QIcon CipherIcon(int imageIndex);
QIcon PanelToolIcon(ToolGlyph tool);

// Whether a palette's window colour is dark.
bool IsDarkPalette(const QPalette& palette);

// The SVG of an icon, with the ink lightened for a dark background.
QByteArray IconSvg(const QString& path, bool forDarkBackground);

// The tool of SpeedButton1..SpeedButton11.
ToolGlyph PanelToolOfSpeedButton(int buttonNumber);

}  // namespace sifry
