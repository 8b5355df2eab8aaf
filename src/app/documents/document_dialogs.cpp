/*
 * Runs the file, print, colour and font dialogs for the document commands and remembers the last
 * confirmed font of each panel. ChooseFont in the base class keeps that memory and leaves the
 * showing to the virtual RunFontDialog, so a test's subclass gets the same bookkeeping. The other
 * dialogs keep no state between calls.
 */
#include "app/documents/document_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace sifry {

namespace {

// Index into lastFonts_, which has two entries; a further panel would need its own slot here and a
// larger array.
std::size_t Slot(DocumentPanel panel) { return panel == DocumentPanel::Input ? 0 : 1; }

std::optional<QString> Chosen(const QString& fileName) {
    if (fileName.isEmpty()) return std::nullopt;
    return fileName;
}

}  // namespace

QString QtFileFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // simplified() closes up the double blanks left by the replacement: "*.a; *.b" becomes
        // "*.a *.b". A pattern "*.*" stays as it is.
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return filters.join(QStringLiteral(";;"));
}

FileDialogSetup OpenDialogSetup() { return FileDialogSetup{QString(), QtFileFilter(kPanelFileFilter)}; }

FileDialogSetup SaveDialogSetup(DocumentPanel panel) {
    const QString name = panel == DocumentPanel::Input ? QStringLiteral("Vstup") : QStringLiteral("Vystup");
    return FileDialogSetup{name, QtFileFilter(kPanelFileFilter)};
}

QFont InitialDialogFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

// Both slots are filled at once, so LastFont is usable before any dialog has run. This asks the
// font database, so the QGuiApplication must exist first.
DocumentDialogs::DocumentDialogs() { lastFonts_.fill(InitialDialogFont()); }

std::optional<QFont> DocumentDialogs::ChooseFont(QWidget* parent, DocumentPanel panel) {
    std::optional<QFont> chosen = RunFontDialog(parent, lastFonts_[Slot(panel)]);
    // Stored only on confirmation; after a cancel the next dialog opens with the same font as this
    // one.
    if (chosen) lastFonts_[Slot(panel)] = *chosen;
    return chosen;
}

QFont DocumentDialogs::LastFont(DocumentPanel panel) const { return lastFonts_[Slot(panel)]; }

std::optional<QString> QtDocumentDialogs::GetOpenFileName(QWidget* parent, const FileDialogSetup& setup) {
    return Chosen(QFileDialog::getOpenFileName(parent, QString(), setup.fileName, setup.filter));
}

std::optional<QString> QtDocumentDialogs::GetSaveFileName(QWidget* parent, const FileDialogSetup& setup) {
    return Chosen(QFileDialog::getSaveFileName(parent, QString(), setup.fileName, setup.filter));
}

bool QtDocumentDialogs::ExecPrintDialog(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QColor> QtDocumentDialogs::GetColor(QWidget* parent, const QColor& initial) {
    // A cancelled colour dialog returns an invalid colour.
    const QColor color = QColorDialog::getColor(initial, parent);
    if (!color.isValid()) return std::nullopt;
    return color;
}

std::optional<QFont> QtDocumentDialogs::RunFontDialog(QWidget* parent, const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok) return std::nullopt;
    return font;
}

}  // namespace sifry
