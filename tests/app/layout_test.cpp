// How the main window looks: where the panels and tool rows stand at the
// first size and after a resize, the toolbar's button and separator widths,
// the pictures on the toolbar, the "Šifry" menu and the panel tools, and the
// desktop details (window icon, desktop file name, Qt's Czech texts).
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/Desktop.h"
#include "app/RichEdit.h"
#include "app/Startup.h"
#include "app/Unit1.h"
#include "app/icons/icons.h"
#include "ciphers/commands.h"
#include "support/window_fixture.h"

namespace {

QPoint At(const QWidget* widget) { return widget->mapTo(Form1->centralWidget(), QPoint(0, 0)); }

QImage Picture(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A row of tool buttons as the distances of each button from the first.
QList<int> Columns(std::initializer_list<QToolButton*> row) {
    QList<int> columns;
    const int first = At(*row.begin()).x();
    for (QToolButton* button : row) columns << At(button).x() - first;
    return columns;
}

void Settle() {
    QApplication::processEvents();
    Form1->centralWidget()->layout()->activate();
    QApplication::processEvents();
}

struct Placement {
    int inputHeight;
    int outputHeight;
};

// Checks what holds at every size and returns the panels' heights.
Placement CheckPlacement() {
    QWidget* client = Form1->centralWidget();
    RichEdit* input = Form1->RichEdit1;
    RichEdit* output = Form1->RichEdit2;
    QToolButton* upperFirst = Form1->SpeedButton8;
    QToolButton* lowerFirst = Form1->SpeedButton9;

    // The panels fill the width; the tool rows sit above them in the columns
    // of the original form (384, 416, 440, 480, 504, 528) and keep their
    // distance from the right edge (34 and 8 pixels).
    const QList<int> upper =
        Columns({upperFirst, Form1->SpeedButton4, Form1->SpeedButton5, Form1->SpeedButton10, Form1->SpeedButton6});
    const QList<int> lower = Columns({lowerFirst, Form1->SpeedButton2, Form1->SpeedButton3, Form1->SpeedButton11,
                                      Form1->SpeedButton7, Form1->SpeedButton1});
    [&] {
        for (RichEdit* panel : {input, output}) {
            QCOMPARE(At(panel).x(), 0);
            QCOMPARE(panel->width(), client->width());
        }
        QCOMPARE(upper, (QList<int>{0, 32, 56, 96, 120}));
        QCOMPARE(lower, (QList<int>{0, 32, 56, 96, 120, 144}));
        QCOMPARE(At(upperFirst).x(), At(lowerFirst).x());
        QCOMPARE(client->width() - (At(Form1->SpeedButton6).x() + Form1->SpeedButton6->width()), 34);
        QCOMPARE(client->width() - (At(Form1->SpeedButton1).x() + Form1->SpeedButton1->width()), 8);

        // Top to bottom: 4 pixels, the upper row, the input panel 24 pixels
        // below the row's top, 7 pixels, the lower row, the output panel 24
        // pixels below it, reaching the bottom.
        QCOMPARE(At(upperFirst).y(), 4);
        QCOMPARE(At(input).y(), At(upperFirst).y() + 24);
        QCOMPARE(At(lowerFirst).y(), At(input).y() + input->height() + 7);
        QCOMPARE(At(output).y(), At(lowerFirst).y() + 24);
        QCOMPARE(At(output).y() + output->height(), client->height());
        QVERIFY(std::abs(input->height() - output->height()) <= 1);

        // The labels at the left, level with their rows.
        for (auto [label, first] : {std::pair{Form1->Label1, upperFirst}, std::pair{Form1->Label2, lowerFirst}}) {
            QCOMPARE(At(label).x(), 1);
            const int labelMiddle = At(label).y() + label->height() / 2;
            QVERIFY(std::abs(labelMiddle - (At(first).y() + first->height() / 2)) <= 1);
        }
    }();
    return {input->height(), output->height()};
}

}  // namespace

class LayoutTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void initialSizeAndPlacement();
    void firstSizeFitsTheScreen();
    void resizingSharesTheHeight();
    void speedButtonSizes();
    void toolBarWidths();
    void toolBarAndCipherMenuPictures();
    void panelToolGlyphs();
    void desktopIdentity();
    void czechStockTexts();
};

void LayoutTest::initialSizeAndPlacement() {
    openWindow(true);
    if (Form1->screen()->availableGeometry().height() < 600) QSKIP("a screen too small for the form's own size");
    QCOMPARE(Form1->size(), QSize(569, 535));
    Settle();
    const Placement placement = CheckPlacement();
    if (QTest::currentTestFailed()) return;
    qInfo("menu bar %d, toolbar %d, client %dx%d, panels %d and %d pixels high", Form1->menuBar()->height(),
          Form1->ToolBar1->height(), Form1->centralWidget()->width(), Form1->centralWidget()->height(),
          placement.inputHeight, placement.outputHeight);
    // Near the original 201 pixels; Qt's menu bar and toolbar take a little more or less.
    QVERIFY2(placement.inputHeight > 170 && placement.inputHeight < 230,
             qPrintable(QString::number(placement.inputHeight)));
    // The toolbar lies above the rows.
    QVERIFY(Form1->ToolBar1->geometry().bottom() < Form1->centralWidget()->geometry().top() + 4);
}

// Also run on a 1280x1024 screen at twice the scale (ctest app.layout_test.scaled),
// where the form's 535 pixels are more than the screen's 512.
void LayoutTest::firstSizeFitsTheScreen() {
    openWindow(true);
    const QRect area = Form1->screen()->availableGeometry();
    qInfo("screen %dx%d, window %dx%d", area.width(), area.height(), Form1->width(), Form1->height());
    QVERIFY(Form1->width() <= area.width() - 16);
    QVERIFY(Form1->height() <= area.height() - 48);
    QCOMPARE(Form1->width(), std::min(569, area.width() - 16));
    QCOMPARE(Form1->height(), std::min(535, area.height() - 48));
}

void LayoutTest::resizingSharesTheHeight() {
    openWindow(true);
    Settle();
    const Placement before = CheckPlacement();
    for (QSize size : {QSize(900, 800), QSize(700, 1000), QSize(569, 535)}) {
        Form1->resize(size);
        Settle();
        QCOMPARE(Form1->size(), size);
        const Placement after = CheckPlacement();
        if (QTest::currentTestFailed()) return;
        const int grown = (Form1->height() - 535);
        QVERIFY(std::abs((after.inputHeight - before.inputHeight) - grown / 2) <= 1);
        QVERIFY(std::abs((after.outputHeight - before.outputHeight) - grown / 2) <= 1);
    }
}

void LayoutTest::speedButtonSizes() {
    openWindow(true);
    for (int n = 1; n <= 11; ++n) {
        auto* button = Form1->findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(n));
        QVERIFY(button);
        QCOMPARE(button->size(), n == 1 ? QSize(25, 22) : QSize(23, 22));
    }
}

void LayoutTest::toolBarWidths() {
    openWindow(true);
    int buttons = 0, separators = 0;
    int right = -1;
    for (QAction* action : Form1->ToolBar1->actions()) {
        QWidget* widget = Form1->ToolBar1->widgetForAction(action);
        QVERIFY(widget);
        QCOMPARE(widget->width(), action->isSeparator() ? 8 : 23);
        // Side by side, each starting where the one before ends.
        if (right >= 0) QCOMPARE(widget->x(), right);
        right = widget->x() + widget->width();
        ++(action->isSeparator() ? separators : buttons);
    }
    QCOMPARE(buttons, 16);
    QCOMPARE(separators, 5);
    QCOMPARE(Form1->ToolBar1->iconSize(), QSize(16, 16));
}

void LayoutTest::toolBarAndCipherMenuPictures() {
    openWindow(true);
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        const QImage expected = Picture(sifry::CipherIcon(command.imageIndex));
        QVERIFY(!expected.isNull());

        const CipherControls& controls = *FindCipherControls(command.cliName);
        auto* button = Form1->findChild<QToolButton*>(QString::fromUtf8(controls.toolButton));
        QVERIFY2(button && !button->icon().isNull(), controls.toolButton);
        QCOMPARE(button->iconSize(), QSize(16, 16));
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY2(Picture(button->icon()) == expected, controls.toolButton);

        auto* item = Form1->findChild<QAction*>(QString::fromUtf8(controls.menuItem));
        QVERIFY2(item && Picture(item->icon()) == expected, controls.menuItem);
    }
    // Every item of the "Šifry" menu has its picture, and no two commands share one.
    QSet<QByteArray> seen;
    for (QAction* action : Form1->findChild<QMenu*>("ifry1")->actions()) {
        if (action->isSeparator()) continue;
        QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
        const QImage picture = Picture(action->icon());
        seen.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
    }
    QCOMPARE(seen.size(), 16);
}

void LayoutTest::panelToolGlyphs() {
    openWindow(true);
    for (int n = 1; n <= 11; ++n) {
        auto* button = Form1->findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(n));
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
        QCOMPARE(button->text(), QString());
        QVERIFY2(Picture(button->icon()) == Picture(sifry::PanelToolIcon(sifry::PanelToolOfSpeedButton(n))),
                 qPrintable(button->objectName()));
        QVERIFY(!button->toolTip().isEmpty());
    }
    // The same tool looks the same in both rows.
    QVERIFY(Picture(Form1->SpeedButton4->icon()) == Picture(Form1->SpeedButton2->icon()));
    QVERIFY(Picture(Form1->SpeedButton4->icon()) != Picture(Form1->SpeedButton5->icon()));
}

void LayoutTest::desktopIdentity() {
    openWindow(true);
    SetUpApplication(*qApp);
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("cz.sifry.Sifry"));
    for (int size : {16, 48, 256}) {
        const QImage image = QApplication::windowIcon().pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(qAlpha(image.pixel(size / 2, size / 2)) > 0);  // drawn, not empty
    }
    QVERIFY(!Form1->windowIcon().isNull());
}

void LayoutTest::czechStockTexts() {
    // Only Czech is loaded; the program sets it up whatever the system's language.
    QVERIFY(!InstallQtTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));

    const QString path = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_cs.qm";
    if (!QFile::exists(path)) QSKIP("Qt's Czech translation is not installed");
    QVERIFY(InstallQtTranslations(*qApp, QLocale(QLocale::Czech, QLocale::Czechia)));
    QDialogButtonBox czech(QDialogButtonBox::Cancel);
    QCOMPARE(czech.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Zrušit"));
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
