// The compiled-in icons: every picture exists, is valid SVG, draws something
// at 1x and 2x through QIcon, and the panel tools map to their buttons.
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>
#include <QtTest>

#include "app/icons/icons.h"
#include "ciphers/commands.h"

using namespace sifry;

namespace {

// Counts every pixel that is not fully transparent, so faint antialiased edges count too.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// A failed check returns from this helper only; the callers' loops go on, so one run can report
// several bad icons.
void CheckIcon(const QString& path, const QIcon& icon) {
    QSvgRenderer renderer(path);
    QVERIFY2(renderer.isValid(), qPrintable(path));
    QCOMPARE(renderer.viewBox(), QRect(0, 0, 16, 16));
    QVERIFY2(!icon.isNull(), qPrintable(path));
    for (int size : {16, 32}) {
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        const int opaque = OpaquePixels(image);
        // More than a sixteenth of the area must be painted: over 16 pixels at 16 px, over 64 at
        // 32 px.
        QVERIFY2(opaque > size * size / 16, qPrintable(QStringLiteral("%1 at %2 px").arg(path).arg(size)));
    }
}

}  // namespace

class IconsTest : public QObject {
    Q_OBJECT

private slots:
    void cipherIcons();
    void panelToolIcons();
    void iconsDiffer();
    void darkPaletteLightensTheInk();
    void toolGlyphs_data();
    void toolGlyphs();
};

// Every command row has its drawing; an image index without one has no icon.
void IconsTest::cipherIcons() {
    for (const CipherCommand& command : CipherCommands())
        CheckIcon(CipherIconPath(command.imageIndex), CipherIcon(command.imageIndex));
    QVERIFY(CipherIcon(-1).isNull());
    QVERIFY(CipherIcon(99).isNull());
}

void IconsTest::panelToolIcons() {
    for (ToolGlyph tool : kAllToolGlyphs) CheckIcon(PanelToolIconPath(tool), PanelToolIcon(tool));
}

// Command icons and tool glyphs go into one list, so a glyph that looks like a command's icon
// fails too. The numbers in the message are places in that list, not image indexes: the glyphs
// follow the last command.
void IconsTest::iconsDiffer() {
    QList<QImage> images;
    for (const CipherCommand& command : CipherCommands())
        images << CipherIcon(command.imageIndex).pixmap(16, 16).toImage();
    for (ToolGlyph tool : kAllToolGlyphs) images << PanelToolIcon(tool).pixmap(16, 16).toImage();
    // Starting b after a compares each pair once and no image with itself.
    for (qsizetype a = 0; a < images.size(); ++a)
        for (qsizetype b = a + 1; b < images.size(); ++b)
            QVERIFY2(images[a] != images[b], qPrintable(QStringLiteral("icons %1 and %2 are the same").arg(a).arg(b)));
}

// Draws the same icon under the light and then a dark application palette and compares the
// lightest solid pixel with a limit for each.
void IconsTest::darkPaletteLightensTheInk() {
    auto lightestPixel = [](const QIcon& icon) {
        const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        int lightest = 0;
        // Only fully opaque pixels count, as blended edges would blur the measure. An icon with
        // none gives 0, which passes the light check but fails the dark one.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255) lightest = std::max(lightest, qGray(image.pixel(x, y)));
        return lightest;
    };
    // "A -> D": ink letters and a blue arrow only.
    QVERIFY(!IsDarkPalette(QGuiApplication::palette()));
    // The lightest pixel is under the limit, so the arrow has to be dark enough as well as the
    // letters.
    QVERIFY(lightestPixel(CipherIcon(3)) < 128);

    const QPalette original = QGuiApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    QGuiApplication::setPalette(dark);
    // The icon is asked for again after the palette change, and its pixels are read while the dark
    // palette is still set.
    const int lightest = lightestPixel(CipherIcon(3));
    // The palette belongs to the whole application. It goes back before the check, because a
    // failing QVERIFY2 returns at once and would leave the later tests with the dark one.
    QGuiApplication::setPalette(original);
    QVERIFY2(lightest > 200, qPrintable(QString::number(lightest)));
}

// Qt Test calls this before toolGlyphs and runs that test once for each row; the column names must
// match the QFETCH names there.
void IconsTest::toolGlyphs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<ToolGlyph>("tool");
    QTest::newRow("move-to-input") << "move-to-input" << ToolGlyph::MoveToInput;
    QTest::newRow("upper") << "upper" << ToolGlyph::Upper;
    QTest::newRow("lower") << "lower" << ToolGlyph::Lower;
    QTest::newRow("clear") << "clear" << ToolGlyph::Clear;
    QTest::newRow("strip-blanks") << "strip-blanks" << ToolGlyph::StripBlanks;
    QTest::newRow("fold") << "fold" << ToolGlyph::Fold;
}

// Checks only the lookup from a tool's name to its glyph; no picture is drawn here.
void IconsTest::toolGlyphs() {
    QFETCH(QString, name);
    QFETCH(ToolGlyph, tool);
    QCOMPARE(GlyphOfTool(name.toStdString()), tool);
}

QTEST_MAIN(IconsTest)
#include "icons_test.moc"
