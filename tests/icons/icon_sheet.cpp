// Renders every command icon into contact sheets at 1x and 2x
// (icons-1x.png, icons-2x.png in the folder given), on the light and the
// dark background a toolbar may have, with the image index or tool name.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

#include "app/icons/icons.h"
#include "ciphers/commands.h"

namespace {

struct Entry {
    QString path;
    QString label;
};

// Command icons come first, then the tool glyphs, and this order fixes each icon's cell in the
// sheet.
QList<Entry> AllIcons() {
    QList<Entry> entries;
    for (const sifry::CipherCommand& command : sifry::CipherCommands())
        entries.push_back({sifry::CipherIconPath(command.imageIndex), QString::number(command.imageIndex)});
    // Paired with kAllToolGlyphs by position alone: a glyph added or moved there needs its name at
    // the same place here, or the labels shift and n runs past the array.
    const char* names[] = {"move", "upper", "lower", "clear", "blanks", "fold"};
    int n = 0;
    for (sifry::ToolGlyph tool : sifry::kAllToolGlyphs)
        entries.push_back({sifry::PanelToolIconPath(tool), QString::fromLatin1(names[n++])});
    return entries;
}

QImage Sheet(int scale) {
    const QList<Entry> entries = AllIcons();
    // At 1x a 16 px icon has 14 px on either side, 14 + 16 + 14 = 44; the label takes 26 to 40 px
    // down.
    const int cell = 44 * scale;
    const int columns = 11;
    // Rounds up, so a partly filled last row still gets its space: 23 entries give (23 + 10) / 11
    // = 3 rows.
    const int rows = static_cast<int>((entries.size() + columns - 1) / columns);
    QImage image(columns * cell, rows * 2 * cell, QImage::Format_ARGB32);
    image.fill(QColor(0xf3, 0xf3, 0xf3));
    QPainter painter(&image);
    painter.fillRect(0, rows * cell, image.width(), rows * cell, QColor(0x35, 0x38, 0x3c));
    QFont font = painter.font();
    font.setPixelSize(9 * scale);
    painter.setFont(font);
    for (int band = 0; band < 2; ++band) {
        for (int i = 0; i < entries.size(); ++i) {
            const int x = (i % columns) * cell;
            // The dark band repeats the grid `rows` rows lower: with 3 rows, entry 12 stands in
            // row 1 of the light band and row 4 of the dark one.
            const int y = (band * rows + i / columns) * cell;
            QSvgRenderer renderer(sifry::IconSvg(entries[i].path, band == 1));
            renderer.render(&painter, QRectF(x + 14 * scale, y + 6 * scale, 16 * scale, 16 * scale));
            painter.setPen(band == 0 ? Qt::black : Qt::white);
            painter.drawText(QRect(x, y + 26 * scale, cell, 14 * scale), Qt::AlignCenter, entries[i].label);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Takes Qt's own options out of argc, so the check below counts only what is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sifry-icon-sheet FOLDER\n");
        return 2;
    }
    sifry::InitIcons();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder itself with any missing parents; one that already exists is fine.
    if (!folder.mkpath(QStringLiteral("."))) return 1;
    for (int scale : {1, 2}) {
        const QString path = folder.filePath(QStringLiteral("icons-%1x.png").arg(scale));
        if (!Sheet(scale).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
