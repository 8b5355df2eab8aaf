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

#include "app/desktop.h"
#include "app/icons/icons.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/text_panel.h"
#include "ciphers/commands.h"
#include "support/window_fixture.h"

namespace {

// The panel tools' buttons of both rows.
constexpr const char* kPanelToolButtons[] = {
    "tool-input-strip-blanks", "tool-input-upper",         "tool-input-lower",         "tool-input-fold",
    "tool-input-clear",        "tool-output-strip-blanks", "tool-output-upper",        "tool-output-lower",
    "tool-output-fold",        "tool-output-clear",        "tool-output-move-to-input"};
constexpr std::string_view kMoveToInput = "tool-output-move-to-input";

QPoint At(const QWidget* widget) { return widget->mapTo(mainWindow->centralWidget(), QPoint(0, 0)); }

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
    mainWindow->centralWidget()->layout()->activate();
    QApplication::processEvents();
}

struct Placement {
    int inputHeight;
    int outputHeight;
};

// Checks what holds at every size and returns the panels' heights.
Placement CheckPlacement() {
    QWidget* client = mainWindow->centralWidget();
    TextPanel* input = mainWindow->inputPanel();
    TextPanel* output = mainWindow->outputPanel();
    QToolButton* upperFirst = PanelToolButton("tool-input-strip-blanks");
    QToolButton* lowerFirst = PanelToolButton("tool-output-strip-blanks");

    // The panels fill the width; the tool rows sit above them in the columns
    // of the original form (384, 416, 440, 480, 504, 528) and keep their
    // distance from the right edge (34 and 8 pixels).
    const QList<int> upper =
        Columns({upperFirst, PanelToolButton("tool-input-upper"), PanelToolButton("tool-input-lower"),
                 PanelToolButton("tool-input-fold"), PanelToolButton("tool-input-clear")});
    const QList<int> lower =
        Columns({lowerFirst, PanelToolButton("tool-output-upper"), PanelToolButton("tool-output-lower"),
                 PanelToolButton("tool-output-fold"), PanelToolButton("tool-output-clear"),
                 PanelToolButton("tool-output-move-to-input")});
    [&] {
        for (TextPanel* panel : {input, output}) {
            QCOMPARE(At(panel).x(), 0);
            QCOMPARE(panel->width(), client->width());
        }
        QCOMPARE(upper, (QList<int>{0, 32, 56, 96, 120}));
        QCOMPARE(lower, (QList<int>{0, 32, 56, 96, 120, 144}));
        QCOMPARE(At(upperFirst).x(), At(lowerFirst).x());
        QCOMPARE(client->width() -
                     (At(PanelToolButton("tool-input-clear")).x() + PanelToolButton("tool-input-clear")->width()),
                 34);
        QCOMPARE(client->width() - (At(PanelToolButton("tool-output-move-to-input")).x() +
                                    PanelToolButton("tool-output-move-to-input")->width()),
                 8);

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
        for (auto [label, first] :
             {std::pair{mainWindow->inputLabel(), upperFirst}, std::pair{mainWindow->outputLabel(), lowerFirst}}) {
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
    void panelToolSizes();
    void toolBarWidths();
    void toolBarAndCipherMenuPictures();
    void panelToolGlyphs();
    void desktopIdentity();
    void czechStockTexts();
};

void LayoutTest::initialSizeAndPlacement() {
    openWindow(true);
    if (mainWindow->screen()->availableGeometry().height() < 600) QSKIP("a screen too small for the form's own size");
    QCOMPARE(mainWindow->size(), QSize(569, 535));
    Settle();
    const Placement placement = CheckPlacement();
    if (QTest::currentTestFailed()) return;
    qInfo("menu bar %d, toolbar %d, client %dx%d, panels %d and %d pixels high", mainWindow->menuBar()->height(),
          mainWindow->cipherToolBar()->height(), mainWindow->centralWidget()->width(),
          mainWindow->centralWidget()->height(), placement.inputHeight, placement.outputHeight);
    // Near the original 201 pixels; Qt's menu bar and toolbar take a little more or less.
    QVERIFY2(placement.inputHeight > 170 && placement.inputHeight < 230,
             qPrintable(QString::number(placement.inputHeight)));
    // The toolbar lies above the rows.
    QVERIFY(mainWindow->cipherToolBar()->geometry().bottom() < mainWindow->centralWidget()->geometry().top() + 4);
}

// Also run on a 1280x1024 screen at twice the scale (ctest app.layout_test.scaled),
// where the form's 535 pixels are more than the screen's 512.
void LayoutTest::firstSizeFitsTheScreen() {
    openWindow(true);
    const QRect area = mainWindow->screen()->availableGeometry();
    qInfo("screen %dx%d, window %dx%d", area.width(), area.height(), mainWindow->width(), mainWindow->height());
    QVERIFY(mainWindow->width() <= area.width() - 16);
    QVERIFY(mainWindow->height() <= area.height() - 48);
    QCOMPARE(mainWindow->width(), std::min(569, area.width() - 16));
    QCOMPARE(mainWindow->height(), std::min(535, area.height() - 48));
}

void LayoutTest::resizingSharesTheHeight() {
    openWindow(true);
    Settle();
    const Placement before = CheckPlacement();
    for (QSize size : {QSize(900, 800), QSize(700, 1000), QSize(569, 535)}) {
        mainWindow->resize(size);
        Settle();
        QCOMPARE(mainWindow->size(), size);
        const Placement after = CheckPlacement();
        if (QTest::currentTestFailed()) return;
        const int grown = (mainWindow->height() - 535);
        QVERIFY(std::abs((after.inputHeight - before.inputHeight) - grown / 2) <= 1);
        QVERIFY(std::abs((after.outputHeight - before.outputHeight) - grown / 2) <= 1);
    }
}

void LayoutTest::panelToolSizes() {
    openWindow(true);
    for (const char* name : kPanelToolButtons)
        QCOMPARE(PanelToolButton(name)->size(), name == kMoveToInput ? QSize(25, 22) : QSize(23, 22));
}

void LayoutTest::toolBarWidths() {
    openWindow(true);
    int buttons = 0, separators = 0;
    int right = -1;
    for (QAction* action : mainWindow->cipherToolBar()->actions()) {
        QWidget* widget = mainWindow->cipherToolBar()->widgetForAction(action);
        QVERIFY(widget);
        QCOMPARE(widget->width(), action->isSeparator() ? 8 : 23);
        // Side by side, each starting where the one before ends.
        if (right >= 0) QCOMPARE(widget->x(), right);
        right = widget->x() + widget->width();
        ++(action->isSeparator() ? separators : buttons);
    }
    // A button per command of the menu itself, and its separators.
    int rows = 0, rowSeparators = 0;
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        if (command.submenu != nullptr) continue;
        ++rows;
        if (command.separatorAfter) ++rowSeparators;
    }
    QCOMPARE(buttons, rows);
    QCOMPARE(separators, rowSeparators);
    QCOMPARE(mainWindow->cipherToolBar()->iconSize(), QSize(16, 16));
}

void LayoutTest::toolBarAndCipherMenuPictures() {
    openWindow(true);
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        const QImage expected = Picture(sifry::CipherIcon(command.imageIndex));
        QVERIFY(!expected.isNull());

        auto* button = mainWindow->findChild<QToolButton*>(ToolBarButtonName(command.cliName));
        if (command.submenu == nullptr) {
            QVERIFY2(button && !button->icon().isNull(), command.cliName);
            QCOMPARE(button->iconSize(), QSize(16, 16));
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            QVERIFY2(Picture(button->icon()) == expected, command.cliName);
        } else {
            QVERIFY2(!button, command.cliName);
        }

        auto* item = mainWindow->findChild<QAction*>(CipherActionName(command.cliName));
        QVERIFY2(item && Picture(item->icon()) == expected, command.cliName);
    }
    // Every command's item has its picture, and no two commands share one.
    QSet<QByteArray> seen;
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        auto* action = mainWindow->findChild<QAction*>(CipherActionName(command.cliName));
        QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
        const QImage picture = Picture(action->icon());
        seen.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
    }
    QCOMPARE(seen.size(), qsizetype(sifry::CipherCommands().size()));
}

void LayoutTest::panelToolGlyphs() {
    openWindow(true);
    for (const char* name : kPanelToolButtons) {
        QToolButton* button = PanelToolButton(name);
        QVERIFY2(!button->icon().isNull(), name);
        QCOMPARE(button->text(), QString());
        // The glyph of the tool named after the panel: "tool-input-fold" shows "fold".
        const std::string_view tool = std::string_view(name).substr(std::string_view(name).find('-', 5) + 1);
        QVERIFY2(Picture(button->icon()) == Picture(sifry::PanelToolIcon(sifry::GlyphOfTool(tool))), name);
        QVERIFY(!button->toolTip().isEmpty());
    }
    // The same tool looks the same in both rows.
    QVERIFY(Picture(PanelToolButton("tool-input-upper")->icon()) ==
            Picture(PanelToolButton("tool-output-upper")->icon()));
    QVERIFY(Picture(PanelToolButton("tool-input-upper")->icon()) !=
            Picture(PanelToolButton("tool-input-lower")->icon()));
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
    QVERIFY(!mainWindow->windowIcon().isNull());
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
