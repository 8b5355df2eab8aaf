// Shared pieces of the window tests: the base fixture (a fresh working
// directory and scripted dialogs per test), the two windows, and answers for
// the real modal dialogs.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include "ciphers/text.h"
#include "support/scripted_dialogs.h"

class QToolButton;
class QWidget;
class ParameterDialog;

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

using sifry::test::ScriptedDialogs;

// Creates the main window and the parameter dialog as the program does, shows the main window, and
// puts the dialogs in (nullptr: the real ones); destroys both at the end.
class ProgramWindows {
public:
    explicit ProgramWindows(sifry::Dialogs* dialogs = nullptr);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;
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
    bool countVisible = false;
    bool keyVisible = false;
    QString key;
    QWidget* focus = nullptr;  // the control with the focus
};

// Answers for the parameter dialog, pressing its real controls.
std::function<void(QWidget*)> PressOk(std::optional<QString> typed = {}, std::optional<bool> checked = {},
                                      DialogSeen* seen = nullptr);
std::function<void(QWidget*)> PressCancel(DialogSeen* seen = nullptr);
std::function<void(QWidget*)> CloseByFrame(DialogSeen* seen = nullptr);
// "OK" with `key` typed over the key field's text.
std::function<void(QWidget*)> PressOkWithKey(const QString& key, DialogSeen* seen = nullptr);
// Any answer: records what the dialog shows, then `act` works in it.
std::function<void(QWidget*)> InParameterDialog(std::function<void(ParameterDialog&)> act, DialogSeen* seen = nullptr);
// Types `key` over the key field's text, as a person does.
void TypeKey(ParameterDialog& dialog, const QString& key);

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
// The same for the command with this command-line name ("shift").
void TriggerCommand(std::string_view cliName);
void ClickCommandButton(std::string_view cliName);
// A panel tool's button by its object name ("tool-input-fold").
QToolButton* PanelToolButton(const char* name);

// The base of the window tests. Before each test function: a fresh temporary
// working directory and fresh scripted dialogs. On demand: the two windows
// (with the scripted or the real dialogs) and an answerer for real modal
// windows. After each: the windows closed, and the test fails when a modal
// window it expected never came or one came that it did not expect.
class WindowTestCase : public QObject {
    Q_OBJECT

protected slots:
    // A test class with its own init() or cleanup() calls these first / last.
    void init();
    void cleanup();

protected:
    // Creates the windows; `real` shows the real dialogs instead of dialogs_.
    void openWindow(bool real = false);
    void closeWindow();
    ModalAnswerer& answerer();

    std::optional<TempWorkDir> dir_;
    std::optional<ScriptedDialogs> dialogs_;

private:
    std::optional<ProgramWindows> windows_;
    std::optional<ModalAnswerer> answerer_;
};
