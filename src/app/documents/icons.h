// The pictures of the cipher commands (menu and toolbar) and the glyphs of
// the panel tools, drawn as SVG and compiled into the program.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>

class QPalette;

namespace sifry {

inline constexpr int kCipherIconCount = 16;

enum class PanelTool {
    MoveToInput,  // SpeedButton1
    Upper,        // SpeedButton2, SpeedButton4 ("Všechna písmena malá" upper-cases)
    Lower,        // SpeedButton3, SpeedButton5
    Clear,        // SpeedButton6, SpeedButton7
    StripBlanks,  // SpeedButton8, SpeedButton9
    Fold,         // SpeedButton10, SpeedButton11
};

inline constexpr PanelTool kAllPanelTools[] = {PanelTool::MoveToInput, PanelTool::Upper,
                                               PanelTool::Lower,       PanelTool::Clear,
                                               PanelTool::StripBlanks, PanelTool::Fold};

// Makes the compiled-in icons available. Safe to call more than once; the
// functions below call it themselves.
void InitIcons();

// Resource paths (":/icons/...svg").
QString CipherIconPath(int imageIndex);
QString PanelToolIconPath(PanelTool tool);

// The picture with the given image index 0..15; an empty icon outside.
// Under a dark application palette the black ink of the drawings turns
// light so the icons stay readable.
QIcon CipherIcon(int imageIndex);
QIcon PanelToolIcon(PanelTool tool);

// Whether a palette's window colour is dark.
bool IsDarkPalette(const QPalette& palette);

// The SVG of an icon, with the ink lightened for a dark background.
QByteArray IconSvg(const QString& path, bool forDarkBackground);

// The tool of SpeedButton1..SpeedButton11.
PanelTool PanelToolOfSpeedButton(int buttonNumber);

}  // namespace sifry
