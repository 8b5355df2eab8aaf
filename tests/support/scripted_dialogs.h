// The window's dialogs answered from a script, for tests and the window
// benchmark: each question takes the next answer from its queue, then the
// standing answer, else it is cancelled; what each dialog was shown with and
// every message are recorded.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QStringList>

#include "app/documents/dialogs.h"

namespace sifry::test {

class ScriptedDialogs final : public Dialogs {
public:
    struct PrintAnswer {
        int copies = 1;
        QString outputFile;  // PDF output to this file when set
    };

    // The window's own dialogs (the parameter dialog): an answer acts on the
    // dialog in place of the person, who never sees it. With no answer the
    // dialog is shown for real (for a ModalAnswerer to press its buttons).
    std::deque<std::function<void(QDialog&)>> modalAnswers;
    std::function<void(QDialog&)> modalAnswer;

    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::optional<QString> fileAnswer;  // open and save alike
    // Runs between a file dialog closing and the command using the file.
    std::function<void()> afterFileChoice;

    std::deque<std::optional<PrintAnswer>> printAnswers;
    std::optional<PrintAnswer> printAnswer;

    std::deque<std::optional<QFont>> fontAnswers;
    std::function<std::optional<QFont>(const QFont& initial)> fontAnswer;

    std::deque<std::optional<QColor>> colorAnswers;
    std::optional<QColor> colorAnswer;

    // Repeated messages are answered "OK" unless told otherwise here.
    std::deque<RepeatedMessageAnswer> repeatedAnswers;

    // What was shown.
    int modalShown = 0;
    QStringList messages;  // plain and repeated messages, in order
    QStringList errors;
    std::vector<FileDialogSetup> openShown;
    std::vector<FileDialogSetup> saveShown;
    int printShown = 0;
    std::vector<QFont> fontsShown;
    std::vector<QColor> colorsShown;

    void ShowModal(QDialog& dialog) override;
    void Message(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& text) override;
    RepeatedMessageAnswer RepeatedMessage(QWidget* parent, const QString& text) override;
    std::optional<QString> OpenFileName(QWidget* parent, const FileDialogSetup& setup) override;
    std::optional<QString> SaveFileName(QWidget* parent, const FileDialogSetup& setup) override;
    bool Print(QWidget* parent, QPrinter& printer) override;
    std::optional<QFont> Font(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> Color(QWidget* parent, const QColor& initial) override;
};

}  // namespace sifry::test
