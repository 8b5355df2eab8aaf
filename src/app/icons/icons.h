// The pictures of the cipher commands (menu and toolbar) and the glyphs of
// the panel tools, drawn as SVG and compiled into the program.
#pragma once

#include <string_view>

#include <QByteArray>
#include <QIcon>
#include <QString>

class QPalette;

namespace sifry {

// The glyph a panel tool button shows (the tools' text changes themselves
// are sifry::PanelTool of the command table).
enum class ToolGlyph {
    MoveToInput,  // "move-to-input", in the output panel's row only
    Upper,        // "upper" ("Všechna písmena malá" upper-cases)
    Lower,        // "lower"
    Clear,        // "clear"
    StripBlanks,  // "strip-blanks"
    Fold,         // "fold"
};

inline constexpr ToolGlyph kAllToolGlyphs[] = {ToolGlyph::MoveToInput, ToolGlyph::Upper,       ToolGlyph::Lower,
                                               ToolGlyph::Clear,       ToolGlyph::StripBlanks, ToolGlyph::Fold};

// Makes the compiled-in icons available. Safe to call more than once; the
// functions below call it themselves.
void InitIcons();

// Resource paths (":/icons/...svg").
QString CipherIconPath(int imageIndex);
QString PanelToolIconPath(ToolGlyph tool);

// The picture with the given image index (a command row's imageIndex, drawn
// as cipher-NN.svg); an empty icon where there is no such drawing.
// Under a dark application palette the black ink of the drawings turns
// light so the icons stay readable.
QIcon CipherIcon(int imageIndex);
QIcon PanelToolIcon(ToolGlyph tool);

// Whether a palette's window colour is dark.
bool IsDarkPalette(const QPalette& palette);

// The SVG of an icon, with the ink lightened for a dark background.
QByteArray IconSvg(const QString& path, bool forDarkBackground);

// The glyph of a panel tool by its name: a panel tool's command-line name,
// "clear" or "move-to-input" (also any name it does not know).
ToolGlyph GlyphOfTool(std::string_view toolName);

}  // namespace sifry
