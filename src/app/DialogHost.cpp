/*
 * Runs the program's modal dialogs and blocks until the user closes them. Messages and errors
 * share one box builder, which makes an overlong text scroll before the box is shown; the font and
 * colour pickers turn a cancelled dialog into an empty optional.
 */
#include "app/DialogHost.h"

#include <algorithm>

#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "app/Messages.h"

namespace {

// A text taller than about two thirds of the screen (the help text is) would
// push the box's button off the screen: its text then scrolls inside the box.
void FitToScreen(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen();
    if (!label || !grid || !screen) return;
    // With 1080 available pixels in height and 1920 in width, the limits are 720 high and min(640,
    // 1440) = 640 wide.
    const int maxHeight = screen->availableGeometry().height() * 2 / 3;
    const int width = std::min(640, screen->availableGeometry().width() * 3 / 4);
    // The rectangle's huge height leaves only the width to constrain the text, so the result is
    // its full wrapped height.
    const int textHeight =
        label->fontMetrics().boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, label->text()).height();
    if (textHeight <= maxHeight) return;

    const int index = grid->indexOf(label);
    int row = 0, column = 0, rows = 1, columns = 1;
    // The cell must be read while the label is still in the grid; the scroll area later takes the
    // same place.
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    label->setWordWrap(true);
    label->setMinimumWidth(width);
    auto* scroll = new QScrollArea(&box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(label);
    // The scroll bar's width is added because the horizontal bar is off, so a narrower area would
    // cut off line ends.
    scroll->setMinimumSize(width + scroll->verticalScrollBar()->sizeHint().width() + 4, maxHeight);
    grid->addWidget(scroll, row, column, rows, columns);
}

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, messages::AppTitle(), text, QMessageBox::Ok, parent);
    // Keeps markup characters in the text literal.
    box.setTextFormat(Qt::PlainText);
    FitToScreen(box);
    box.exec();
}

}  // namespace

void DialogHost::showModal(QDialog& dialog) { dialog.exec(); }

void DialogHost::message(QWidget* parent, const QString& text) { showBox(parent, QMessageBox::NoIcon, text); }

void DialogHost::error(QWidget* parent, const QString& text) { showBox(parent, QMessageBox::Critical, text); }

std::optional<QFont> DialogHost::chooseFont(QWidget* parent, const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    // On cancel the returned font is just `initial`, so only the flag tells.
    if (!ok) return std::nullopt;
    return font;
}

std::optional<QColor> DialogHost::chooseColor(QWidget* parent, const QColor& initial) {
    const QColor color = QColorDialog::getColor(initial, parent);
    if (!color.isValid()) return std::nullopt;
    return color;
}

DialogHost& DialogHost::standard() {
    static DialogHost host;
    return host;
}
