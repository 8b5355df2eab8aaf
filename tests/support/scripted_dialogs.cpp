/*
 * Answers an application's dialogs from a test's script and records what each call was given. A
 * call first notes its text, setup or initial value, then takes the front of its queue of answers;
 * once the queue is empty, a standing answer or a default applies. Only a modal dialog without any
 * scripted answer is really run.
 */
#include "support/scripted_dialogs.h"

#include <QDialog>
#include <QPrinter>

namespace sifry::test {

namespace {

// The next answer of the queue, or the standing one.
template <typename T>
std::optional<T> Next(std::deque<std::optional<T>>& answers, const std::optional<T>& standing) {
    // An empty optional in the queue is an answer too. With the queue {none, "a"} and "b"
    // standing, the calls give none, "a", and from then on "b".
    if (answers.empty()) return standing;
    std::optional<T> answer;
    answer.swap(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace

void ScriptedDialogs::ShowModal(QDialog& dialog) {
    ++modalShown;
    if (!modalAnswers.empty()) {
        // The answer leaves the queue before it runs, so one that opens another modal dialog gets
        // the next answer, not itself again.
        const std::function<void(QDialog&)> answer = std::move(modalAnswers.front());
        modalAnswers.pop_front();
        answer(dialog);
    } else if (modalAnswer) {
        modalAnswer(dialog);
    } else {
        // exec blocks in its own event loop until something closes the dialog.
        dialog.exec();
    }
}

void ScriptedDialogs::Message(QWidget*, const QString& text) { messages << text; }

void ScriptedDialogs::Error(QWidget*, const QString& text) { errors << text; }

RepeatedMessageAnswer ScriptedDialogs::RepeatedMessage(QWidget*, const QString& text) {
    messages << text;
    if (repeatedAnswers.empty()) return RepeatedMessageAnswer::Continue;
    const RepeatedMessageAnswer answer = repeatedAnswers.front();
    repeatedAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::OpenFileName(QWidget*, const FileDialogSetup& setup) {
    openShown.push_back(setup);
    std::optional<QString> answer = Next(openAnswers, fileAnswer);
    // Runs when the answer is already taken but the caller has not seen it, so a test can change
    // things between choice and use.
    if (afterFileChoice) afterFileChoice();
    return answer;
}

std::optional<QString> ScriptedDialogs::SaveFileName(QWidget*, const FileDialogSetup& setup) {
    saveShown.push_back(setup);
    std::optional<QString> answer = Next(saveAnswers, fileAnswer);
    if (afterFileChoice) afterFileChoice();
    return answer;
}

bool ScriptedDialogs::Print(QWidget*, QPrinter& printer) {
    ++printShown;
    const std::optional<PrintAnswer> answer = Next(printAnswers, printAnswer);
    if (!answer) return false;
    // Without an output file the printer keeps the output format it came with.
    if (!answer->outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer->outputFile);
    }
    printer.setCopyCount(answer->copies);
    return true;
}

std::optional<QFont> ScriptedDialogs::Font(QWidget*, const QFont& initial) {
    fontsShown.push_back(initial);
    // The function computes a font from the initial one, but queued answers go first. With
    // neither, the result is empty.
    if (fontAnswers.empty() && fontAnswer) return fontAnswer(initial);
    return Next(fontAnswers, std::optional<QFont>());
}

std::optional<QColor> ScriptedDialogs::Color(QWidget*, const QColor& initial) {
    colorsShown.push_back(initial);
    return Next(colorAnswers, colorAnswer);
}

}  // namespace sifry::test
