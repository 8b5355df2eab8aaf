// The font the two panels ask for, in one place for the window, its
// documents and their tests.
#pragma once

#include <QFont>
#include <QString>

namespace sifry {

inline constexpr char kPanelFontFamily[] = "Courier New";
inline constexpr int kPanelFontPixelSize = 13;

// "Courier New" at 13 pixels as asked for; RichEdit::PanelFont() falls back
// to the system's fixed-pitch face where no monospaced face answers.
inline QFont PanelFontRequest() {
    QFont font(QString::fromLatin1(kPanelFontFamily));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(kPanelFontPixelSize);
    return font;
}

}  // namespace sifry
