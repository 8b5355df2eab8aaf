// The font the two panels ask for, for the window, its documents and their
// tests; the family and size themselves are the library's, shared with sifry-cli.
#pragma once

#include <QFont>
#include <QString>

#include "ciphers/panel_model.h"

namespace sifry {

// "Courier New" at 13 pixels as asked for; TextPanel::PanelFont() falls back
// to the system's fixed-pitch face where no monospaced face answers.
inline QFont PanelFontRequest() {
    QFont font(QString::fromLatin1(kPanelFontFamily.data(), static_cast<qsizetype>(kPanelFontFamily.size())));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(kPanelFontPixels);
    return font;
}

}  // namespace sifry
