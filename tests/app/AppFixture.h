// Shared pieces of the window tests: a fresh working directory per test, the
// two windows, a dialog host that records messages, and answers for the real
// modal dialogs.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include "app/DialogHost.h"
#include "ciphers/text.h"

class QWidget;
class TForm2;

// Makes a file immutable (even root cannot open it for writing) for its
// lifetime, where the file system supports it; ok() tells whether it did.
class Immutable {
public:
    explicit Immutable(const QString& path);
    ~Immutable();
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool ok() const { return ok_; }

private:
    QString path_;
    bool ok_ = false;
};

// Makes a temporary directory the current one for its lifetime.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    QString path(const QString& name = {}) const;
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Message boxes are recorded, font and colour dialogs answered from fields;
// the parameter dialog is still shown for real.
class RecordingHost : public DialogHost {
public:
    void message(QWidget*, const QString& text) override { messages << text; }
    void error(QWidget*, const QString& text) override { errors << text; }
    std::optional<QFont> chooseFont(QWidget*, const QFont& initial) override;
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override { return nextColor; }

    QStringList messages;
    QStringList errors;
    std::optional<QFont> nextFont;
    std::optional<QColor> nextColor;
    QList<QFont> fontDialogStarts;  // the font each font dialog opened with
};

// Creates Form1 and Form2 as the program does, shows the main window, and
// puts the host in; destroys both at the end.
class Forms {
public:
    explicit Forms(DialogHost* host = nullptr);
    ~Forms();
};

// Answers modal windows as they open, in order. Each answer gets the modal
// widget. A modal window nobody answers is closed after a few seconds and
// counted, so a test cannot hang.
class ModalAnswerer : public QObject {
    Q_OBJECT

public:
    ModalAnswerer();
    void expect(std::function<void(QWidget*)> answer) { answers_.push_back(std::move(answer)); }
    int unanswered() const { return static_cast<int>(answers_.size()); }
    int unexpected() const { return unexpected_; }
    int answered() const { return answered_; }

private:
    void poll();

    std::deque<std::function<void(QWidget*)>> answers_;
    QTimer timer_;
    QWidget* current_ = nullptr;
    int waited_ = 0;
    int unexpected_ = 0;
    int answered_ = 0;
};

// What the parameter dialog showed when it opened.
struct DialogSeen {
    QString label;
    int maxValue = 0;
    QString count;
    bool checkBoxVisible = false;
    bool checked = false;
};

// Answers for the parameter dialog, pressing its real controls.
std::function<void(QWidget*)> PressOk(std::optional<QString> typed = {}, std::optional<bool> checked = {},
                                      DialogSeen* seen = nullptr);
std::function<void(QWidget*)> PressCancel(DialogSeen* seen = nullptr);
std::function<void(QWidget*)> CloseByFrame(DialogSeen* seen = nullptr);

// Texts between the tests' UTF-8 literals and the panels' code page 1250.
sifry::Text Cp(const QString& text);
QString Uni(const sifry::Text& bytes);

void SetInput(const QString& text);
QString OutputText();
QString InputText();
// The output without the line ends that trail its last line.
QString OutputWithoutTrailingLineEnds();

// The cipher command named by its menu item or toolbar button, as a person runs it.
void TriggerMenuItem(const QString& name);
void ClickToolButton(const QString& name);
