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

using namespace sifry;

namespace {

int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

void CheckIcon(const QString& path, const QIcon& icon) {
    QSvgRenderer renderer(path);
    QVERIFY2(renderer.isValid(), qPrintable(path));
    QCOMPARE(renderer.viewBox(), QRect(0, 0, 16, 16));
    QVERIFY2(!icon.isNull(), qPrintable(path));
    for (int size : {16, 32}) {
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(size, size));
        const int opaque = OpaquePixels(image);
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
    void speedButtonTools_data();
    void speedButtonTools();
};

void IconsTest::cipherIcons() {
    for (int i = 0; i < kCipherIconCount; ++i) CheckIcon(CipherIconPath(i), CipherIcon(i));
    QVERIFY(CipherIcon(-1).isNull());
    QVERIFY(CipherIcon(kCipherIconCount).isNull());
}

void IconsTest::panelToolIcons() {
    for (ToolGlyph tool : kAllToolGlyphs) CheckIcon(PanelToolIconPath(tool), PanelToolIcon(tool));
}

void IconsTest::iconsDiffer() {
    QList<QImage> images;
    for (int i = 0; i < kCipherIconCount; ++i) images << CipherIcon(i).pixmap(16, 16).toImage();
    for (ToolGlyph tool : kAllToolGlyphs) images << PanelToolIcon(tool).pixmap(16, 16).toImage();
    for (qsizetype a = 0; a < images.size(); ++a)
        for (qsizetype b = a + 1; b < images.size(); ++b)
            QVERIFY2(images[a] != images[b], qPrintable(QStringLiteral("icons %1 and %2 are the same").arg(a).arg(b)));
}

void IconsTest::darkPaletteLightensTheInk() {
    auto lightestPixel = [](const QIcon& icon) {
        const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        int lightest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255) lightest = std::max(lightest, qGray(image.pixel(x, y)));
        return lightest;
    };
    // "A -> D": ink letters and a blue arrow only.
    QVERIFY(!IsDarkPalette(QGuiApplication::palette()));
    QVERIFY(lightestPixel(CipherIcon(3)) < 128);

    const QPalette original = QGuiApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    QGuiApplication::setPalette(dark);
    const int lightest = lightestPixel(CipherIcon(3));
    QGuiApplication::setPalette(original);
    QVERIFY2(lightest > 200, qPrintable(QString::number(lightest)));
}

void IconsTest::speedButtonTools_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<ToolGlyph>("tool");
    QTest::newRow("SpeedButton1") << 1 << ToolGlyph::MoveToInput;
    QTest::newRow("SpeedButton2") << 2 << ToolGlyph::Upper;
    QTest::newRow("SpeedButton3") << 3 << ToolGlyph::Lower;
    QTest::newRow("SpeedButton4") << 4 << ToolGlyph::Upper;
    QTest::newRow("SpeedButton5") << 5 << ToolGlyph::Lower;
    QTest::newRow("SpeedButton6") << 6 << ToolGlyph::Clear;
    QTest::newRow("SpeedButton7") << 7 << ToolGlyph::Clear;
    QTest::newRow("SpeedButton8") << 8 << ToolGlyph::StripBlanks;
    QTest::newRow("SpeedButton9") << 9 << ToolGlyph::StripBlanks;
    QTest::newRow("SpeedButton10") << 10 << ToolGlyph::Fold;
    QTest::newRow("SpeedButton11") << 11 << ToolGlyph::Fold;
}

void IconsTest::speedButtonTools() {
    QFETCH(int, button);
    QFETCH(ToolGlyph, tool);
    QCOMPARE(PanelToolOfSpeedButton(button), tool);
}

QTEST_MAIN(IconsTest)
#include "icons_test.moc"
