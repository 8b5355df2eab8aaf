/*
 * Turns compiled-in SVG drawings into QIcons. On a light palette the SVG path goes straight to
 * QIcon; on a dark one IconSvg swaps the ink colour in the SVG text and LoadIcon renders the
 * result into pixmaps. The palette is read when an icon is made, so an icon already handed out
 * does not follow a later change of palette.
 */
#include "app/icons/icons.h"

#include <utility>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>
#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace sifry {

void InitIcons() {
    // A static local is initialised once, so the registration runs on the first call only.
    static const bool done = (InitIconResources(), true);
    (void)done;
}

QString CipherIconPath(int imageIndex) {
    // Pads the index with zeros to two digits: 7 gives cipher-07.svg, 12 gives cipher-12.svg.
    return QStringLiteral(":/icons/cipher-%1.svg").arg(imageIndex, 2, 10, QLatin1Char('0'));
}

QString PanelToolIconPath(ToolGlyph tool) {
    switch (tool) {
        case ToolGlyph::MoveToInput:
            return QStringLiteral(":/icons/tool-move-to-input.svg");
        case ToolGlyph::Upper:
            return QStringLiteral(":/icons/tool-upper.svg");
        case ToolGlyph::Lower:
            return QStringLiteral(":/icons/tool-lower.svg");
        case ToolGlyph::Clear:
            return QStringLiteral(":/icons/tool-clear.svg");
        case ToolGlyph::StripBlanks:
            return QStringLiteral(":/icons/tool-strip-blanks.svg");
        case ToolGlyph::Fold:
            return QStringLiteral(":/icons/tool-fold.svg");
    }
    return QString();
}

namespace {

// The ink of the drawings and its stand-in on a dark background.
constexpr char kInk[] = "#1d2733";
constexpr char kLightInk[] = "#e4e9ee";

QIcon LoadIcon(const QString& path) {
    InitIcons();
    if (!IsDarkPalette(QGuiApplication::palette())) return QIcon(path);
    // Light ink: render the edited drawing at the sizes toolbars and menus use.
    QSvgRenderer renderer(IconSvg(path, true));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        // A new QPixmap has undefined content, so it must be cleared before drawing.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        // The painter has to let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

// Lightness runs from 0 to 255, so 128 splits it in the middle.
bool IsDarkPalette(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

QByteArray IconSvg(const QString& path, bool forDarkBackground) {
    InitIcons();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    QByteArray svg = file.readAll();
    // An exact text replacement: ink written any other way, such as in capitals, keeps its colour.
    if (forDarkBackground) svg.replace(kInk, kLightInk);
    return svg;
}

QIcon CipherIcon(int imageIndex) {
    InitIcons();
    // Without this check a missing drawing on a dark palette would give an icon of blank pixmaps
    // instead of an empty one.
    if (imageIndex < 0 || !QFile::exists(CipherIconPath(imageIndex))) return QIcon();
    return LoadIcon(CipherIconPath(imageIndex));
}

QIcon PanelToolIcon(ToolGlyph tool) { return LoadIcon(PanelToolIconPath(tool)); }

ToolGlyph GlyphOfTool(std::string_view toolName) {
    static constexpr std::pair<std::string_view, ToolGlyph> glyphs[] = {
        {"upper", ToolGlyph::Upper}, {"lower", ToolGlyph::Lower},
        {"clear", ToolGlyph::Clear}, {"strip-blanks", ToolGlyph::StripBlanks},
        {"fold", ToolGlyph::Fold},
    };
    for (const auto& [name, glyph] : glyphs)
        if (name == toolName) return glyph;
    return ToolGlyph::MoveToInput;
}

}  // namespace sifry
