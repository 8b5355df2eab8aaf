/*
 * Stands in for the real dialogs without opening a window: it hands out prepared answers and notes
 * what each call was given. Every override records the call before it takes an answer through
 * Next, so cancelled calls are counted too. The parent widget is ignored throughout.
 */
#include "app/documents/scripted_document_dialogs.h"

#include <QPrinter>

namespace sifry {

namespace {

template <typename T>
std::optional<T> Next(std::deque<std::optional<T>>& answers) {
    std::optional<T> answer;
    if (!answers.empty()) {
        answer.swap(answers.front());
        answers.pop_front();
    }
    return answer;
}

}  // namespace

std::optional<QString> ScriptedDocumentDialogs::GetOpenFileName(QWidget*, const FileDialogSetup& setup) {
    openShown.push_back(setup);
    return Next(openAnswers);
}

std::optional<QString> ScriptedDocumentDialogs::GetSaveFileName(QWidget*, const FileDialogSetup& setup) {
    saveShown.push_back(setup);
    return Next(saveAnswers);
}

bool ScriptedDocumentDialogs::ExecPrintDialog(QWidget*, QPrinter& printer) {
    ++printShown;
    const std::optional<PrintAnswer> answer = Next(printAnswers);
    if (!answer) return false;
    // Setting the format explicitly gives PDF whatever ending the name has. Without a file name
    // the printer's output settings stay as the caller left them.
    if (!answer->outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer->outputFile);
    }
    printer.setCopyCount(answer->copies);
    return true;
}

std::optional<QColor> ScriptedDocumentDialogs::GetColor(QWidget*, const QColor& initial) {
    colorsShown.push_back(initial);
    return Next(colorAnswers);
}

std::optional<QFont> ScriptedDocumentDialogs::RunFontDialog(QWidget*, const QFont& initial) {
    fontsShown.push_back(initial);
    return Next(fontAnswers);
}

}  // namespace sifry
