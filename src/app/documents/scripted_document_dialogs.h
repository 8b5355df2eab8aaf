// Document dialogs answered from a script, for tests: each call takes the
// next answer from its queue (an empty queue or nullopt cancels) and records
// what the dialog was shown with.
#pragma once

#include <deque>
#include <vector>

#include "app/documents/document_dialogs.h"

namespace sifry {

class ScriptedDocumentDialogs final : public DocumentDialogs {
public:
    struct PrintAnswer {
        int copies = 1;
        QString outputFile;  // PDF output to this file when set
    };

    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<PrintAnswer>> printAnswers;
    std::deque<std::optional<QFont>> fontAnswers;
    std::deque<std::optional<QColor>> colorAnswers;

    std::vector<FileDialogSetup> openShown;
    std::vector<FileDialogSetup> saveShown;
    int printShown = 0;
    std::vector<QFont> fontsShown;
    std::vector<QColor> colorsShown;

    std::optional<QString> GetOpenFileName(QWidget* parent, const FileDialogSetup& setup) override;
    std::optional<QString> GetSaveFileName(QWidget* parent, const FileDialogSetup& setup) override;
    bool ExecPrintDialog(QWidget* parent, QPrinter& printer) override;
    std::optional<QColor> GetColor(QWidget* parent, const QColor& initial) override;

protected:
    std::optional<QFont> RunFontDialog(QWidget* parent, const QFont& initial) override;
};

}  // namespace sifry
