/*
 * Puts Qt's message boxes and its file, print, font and colour dialogs behind the Dialogs
 * interface, and works out what they start with. A caller takes a setup from OpenDialogSetup or
 * SaveDialogSetup and hands it to OpenFileName or SaveFileName; a panel's font passes through
 * FontDialogStart on its way to Font. Cancelling comes back as an empty optional, or as false from
 * Print. The calls block until the dialog has closed.
 */
#include "app/documents/dialogs.h"

#include <algorithm>

#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>

namespace sifry {

namespace {

// Qt's file dialogs return an empty string on cancel; it becomes nullopt here so that it can't be
// taken for a name.
std::optional<QString> Chosen(const QString& fileName) {
    if (fileName.isEmpty()) return std::nullopt;
    return fileName;
}

// A text taller than about two thirds of the screen (the help text is) would
// push the box's button off the screen: its text then scrolls inside the box.
void FitToScreen(QMessageBox& box) {
    // The label is found by the object name Qt gives it inside QMessageBox. If it, the grid or the
    // screen is missing, the box stays as Qt laid it out.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen();
    if (!label || !grid || !screen) return;
    const int maxHeight = screen->availableGeometry().height() * 2 / 3;
    // A work area of 1920 x 1080 gives a height limit of 720 and a width of 640; one 800 wide
    // gives a width of 600.
    const int width = std::min(640, screen->availableGeometry().width() * 3 / 4);
    const int textHeight =
        label->fontMetrics().boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, label->text()).height();
    if (textHeight <= maxHeight) return;

    // The cell must be read while the label is still in the grid: the scroll area takes over the
    // same place and span.
    const int index = grid->indexOf(label);
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    label->setWordWrap(true);
    label->setMinimumWidth(width);
    auto* scroll = new QScrollArea(&box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(label);
    // The horizontal bar is off, so room for the vertical one is added; without it the bar would
    // take its width from the text and cut off line ends.
    scroll->setMinimumSize(width + scroll->verticalScrollBar()->sizeHint().width() + 4, maxHeight);
    grid->addWidget(scroll, row, column, rows, columns);
}

void ShowBox(QWidget* parent, const QString& title, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // As plain text, a '<' in a message or path is shown and not read as markup.
    box.setTextFormat(Qt::PlainText);
    FitToScreen(box);
    box.exec();
}

}  // namespace

QString QtFileFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Walks the name and pattern pairs; a last name without a pattern is dropped, and an empty
    // filter gives an empty result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        }
        // The two-argument arg() fills both places in one pass, so a "%1" inside a name is left
        // alone. "A|*.a; *.b" becomes "A (*.a *.b)".
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

FileDialogSetup OpenDialogSetup() { return FileDialogSetup{QString(), QtFileFilter(kPanelFileFilter)}; }

FileDialogSetup SaveDialogSetup(DocumentPanel panel) {
    const QString name = panel == DocumentPanel::Input ? QStringLiteral("Vstup") : QStringLiteral("Vystup");
    return FileDialogSetup{name, QtFileFilter(kPanelFileFilter)};
}

// A font set in pixels reports a point size of -1, so the size comes from QFontInfo; setting it in
// points replaces the pixel size.
QFont FontDialogStart(const QFont& panelFont) {
    const QFontInfo resolved(panelFont);
    QFont start = panelFont;
    start.setFamilies({resolved.family()});
    start.setPointSizeF(resolved.pointSizeF());
    return start;
}

QString DefaultPrintFileName(const QString& title) {
    QString name = title;
    // A '/' in the title would be read as a folder: "a/b" becomes "a_b.pdf".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QDir::current().absoluteFilePath(name + QStringLiteral(".pdf"));
}

// Goes through the virtual Font, so a test's answer is used while the starting font is still
// worked out here.
std::optional<QFont> Dialogs::ChoosePanelFont(QWidget* parent, const QFont& panelFont) {
    return Font(parent, FontDialogStart(panelFont));
}

void QtDialogs::ShowModal(QDialog& dialog) { dialog.exec(); }

void QtDialogs::Message(QWidget* parent, const QString& text) { ShowBox(parent, title_, QMessageBox::NoIcon, text); }

void QtDialogs::Error(QWidget* parent, const QString& text) { ShowBox(parent, title_, QMessageBox::Critical, text); }

RepeatedMessageAnswer QtDialogs::RepeatedMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title_, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* stop = box.addButton(kStopReportingCaption, QMessageBox::ActionRole);
    stop->setObjectName(QStringLiteral("StopReporting"));
    // Enter, Escape and closing the box go on as the single "OK" always did;
    // only the second button stops the messages.
    box.setDefaultButton(QMessageBox::Ok);
    // Neither button has a cancel role, so Qt would find no escape button by itself and Escape
    // would do nothing.
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == stop ? RepeatedMessageAnswer::StopReporting : RepeatedMessageAnswer::Continue;
}

std::optional<QString> QtDialogs::OpenFileName(QWidget* parent, const FileDialogSetup& setup) {
    return Chosen(QFileDialog::getOpenFileName(parent, QString(), setup.fileName, setup.filter));
}

std::optional<QString> QtDialogs::SaveFileName(QWidget* parent, const FileDialogSetup& setup) {
    return Chosen(QFileDialog::getSaveFileName(parent, QString(), setup.fileName, setup.filter));
}

bool QtDialogs::Print(QWidget* parent, QPrinter& printer) {
    // The caller sets the document name beforehand, as the proposal below is made from it; an
    // output file already set on the printer is kept.
    QPrintDialog dialog(&printer, parent);
    // Qt proposes "print.pdf" in the home directory; the file is named after
    // the job instead, next to the files the save dialog writes.
    if (printer.outputFileName().isEmpty() && !printer.docName().isEmpty())
        if (auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            fileName->setText(DefaultPrintFileName(printer.docName()));
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QFont> QtDialogs::Font(QWidget* parent, const QFont& initial) {
    bool ok = false;
    // On cancel getFont still returns a font, so only `ok` tells the two cases apart.
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok) return std::nullopt;
    return font;
}

std::optional<QColor> QtDialogs::Color(QWidget* parent, const QColor& initial) {
    const QColor color = QColorDialog::getColor(initial, parent);
    if (!color.isValid()) return std::nullopt;
    return color;
}

}  // namespace sifry
