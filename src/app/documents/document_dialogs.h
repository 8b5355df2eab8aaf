// The common dialogs of the document commands (open, save, print, font,
// colour) behind one seam, so tests can answer them without a person.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <array>
#include <optional>

class QPrinter;
class QWidget;

namespace sifry {

enum class DocumentPanel { Input, Output };

// What a file dialog starts with.
struct FileDialogSetup {
    QString fileName;  // proposed name; empty for none
    QString filter;    // in Qt's form: "Name (*.ext);;Other (*)"
};

// "Name|pattern|Name|pattern" (patterns separated by ';') in Qt's form
// "Name (pattern);;Name (pattern)".
QString QtFileFilter(const QString& pipeFilter);

inline const QString kPanelFileFilter = QStringLiteral("Textové soubory|*.txt|Všechny soubory|*.*");

// The input panel's open dialog: the panel filter, no proposed name.
FileDialogSetup OpenDialogSetup();
// The save dialogs: the panel filter and the names "Vstup" / "Vystup". No
// default extension: a name typed without one is used as it stands.
FileDialogSetup SaveDialogSetup(DocumentPanel panel);

// The font each font dialog shows first: the system sans-serif, 11 pixels.
QFont InitialDialogFont();

class DocumentDialogs {
public:
    DocumentDialogs();
    virtual ~DocumentDialogs() = default;

    // The chosen file name, or nothing when cancelled.
    virtual std::optional<QString> GetOpenFileName(QWidget* parent, const FileDialogSetup& setup) = 0;
    virtual std::optional<QString> GetSaveFileName(QWidget* parent, const FileDialogSetup& setup) = 0;

    // Sets up `printer` (printer, copies, print to file); false when cancelled.
    // The number of copies is then printer.copyCount().
    virtual bool ExecPrintDialog(QWidget* parent, QPrinter& printer) = 0;

    // The chosen colour, or nothing when cancelled.
    virtual std::optional<QColor> GetColor(QWidget* parent, const QColor& initial) = 0;

    // Each panel's font dialog opens with its own last confirmed font (at
    // first InitialDialogFont()), never with the panel's current one.
    std::optional<QFont> ChooseFont(QWidget* parent, DocumentPanel panel);
    QFont LastFont(DocumentPanel panel) const;

protected:
    virtual std::optional<QFont> RunFontDialog(QWidget* parent, const QFont& initial) = 0;

private:
    std::array<QFont, 2> lastFonts_;
};

// The real dialogs.
class QtDocumentDialogs final : public DocumentDialogs {
public:
    std::optional<QString> GetOpenFileName(QWidget* parent, const FileDialogSetup& setup) override;
    std::optional<QString> GetSaveFileName(QWidget* parent, const FileDialogSetup& setup) override;
    bool ExecPrintDialog(QWidget* parent, QPrinter& printer) override;
    std::optional<QColor> GetColor(QWidget* parent, const QColor& initial) override;

protected:
    std::optional<QFont> RunFontDialog(QWidget* parent, const QFont& initial) override;
};

}  // namespace sifry
