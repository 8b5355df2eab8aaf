// Every modal question the window asks (the parameter dialog, files, fonts,
// colours, printing, message boxes) behind one seam, so that a test can
// answer in place of the person in front of it.
#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QString>

class QDialog;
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
// "Name (pattern);;Name (pattern)". "*.*" means every file, as it does on
// the system the filters come from, so it becomes "*": names without a dot
// ("Vstup", "Vystup") are files too.
QString QtFileFilter(const QString& pipeFilter);

inline const QString kPanelFileFilter = QStringLiteral("Textové soubory|*.txt|Všechny soubory|*.*");

// The input panel's open dialog: the panel filter, no proposed name.
FileDialogSetup OpenDialogSetup();
// The save dialogs: the panel filter and the names "Vstup" / "Vystup". No
// default extension: a name typed without one is used as it stands.
FileDialogSetup SaveDialogSetup(DocumentPanel panel);

// The font a panel's font dialog shows first: the panel's own font as the
// system resolved it (the installed family, in points), so that the dialog
// selects that family and a change of size alone keeps it.
QFont FontDialogStart(const QFont& panelFont);

// The file the print dialog proposes for printing to a file: named after the
// job title, in the working directory (where the save dialogs start too).
QString DefaultPrintFileName(const QString& title);

// How the person answered a message that may come many times in one run.
enum class RepeatedMessageAnswer {
    Continue,       // "OK": show the next one too
    StopReporting,  // "Nehlásit další": no more of them in this run
};

// The caption of the message box's second button for a repeated message.
inline const QString kStopReportingCaption = QStringLiteral("Nehlásit další");

class Dialogs {
public:
    Dialogs() = default;
    virtual ~Dialogs() = default;
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;

    // Shows the window's own dialog modally and returns when it has closed.
    virtual void ShowModal(QDialog& dialog) = 0;

    // A plain message box with one "OK" button.
    virtual void Message(QWidget* parent, const QString& text) = 0;
    // An error box with one "OK" button.
    virtual void Error(QWidget* parent, const QString& text) = 0;
    // A message box for a message a command may give many times in a row:
    // "OK" and a second button that stops the rest of them.
    virtual RepeatedMessageAnswer RepeatedMessage(QWidget* parent, const QString& text) = 0;

    // The chosen file name, or nothing when cancelled.
    virtual std::optional<QString> OpenFileName(QWidget* parent, const FileDialogSetup& setup) = 0;
    virtual std::optional<QString> SaveFileName(QWidget* parent, const FileDialogSetup& setup) = 0;

    // Sets up `printer` (printer, copies, print to file); false when cancelled.
    // The number of copies is then printer.copyCount().
    virtual bool Print(QWidget* parent, QPrinter& printer) = 0;

    // The chosen font or colour, or nothing when cancelled.
    virtual std::optional<QFont> Font(QWidget* parent, const QFont& initial) = 0;
    virtual std::optional<QColor> Color(QWidget* parent, const QColor& initial) = 0;

    // A panel's font dialog, opened at the panel's current font.
    std::optional<QFont> ChoosePanelFont(QWidget* parent, const QFont& panelFont);
};

// The real dialogs; message boxes carry `title`.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QString title) : title_(std::move(title)) {}

    void ShowModal(QDialog& dialog) override;
    void Message(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& text) override;
    RepeatedMessageAnswer RepeatedMessage(QWidget* parent, const QString& text) override;
    std::optional<QString> OpenFileName(QWidget* parent, const FileDialogSetup& setup) override;
    std::optional<QString> SaveFileName(QWidget* parent, const FileDialogSetup& setup) override;
    bool Print(QWidget* parent, QPrinter& printer) override;
    std::optional<QFont> Font(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> Color(QWidget* parent, const QColor& initial) override;

private:
    QString title_;
};

}  // namespace sifry
