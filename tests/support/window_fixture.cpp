/*
 * Drives the real program windows from inside a test through the global `mainWindow`, so the
 * helpers for panels, menu items and buttons work only while a `ProgramWindows` exists. A test
 * queues answers, then runs the command that opens a modal window; a timer finds that window and
 * runs the next answer while the command is still waiting on it. Answers for the parameter dialog
 * share one wrapper that waits for activation, records what is shown and then presses controls.
 * `init()` must run before `openWindow()`, and `cleanup()` takes everything down in reverse order.
 */
#include "support/window_fixture.h"

#include <QProcess>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "app/count_field.h"
#include "app/main_window.h"
#include "app/parameter_dialog.h"
#include "app/startup.h"
#include "app/text_panel.h"
#include "ciphers/cp1250.h"

Immutable::Immutable(const QString& path) : path_(path) {
    // `execute` gives a negative result when the tool cannot start, so a missing tool and a
    // refused flag both leave `ok_` false.
    ok_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
}

Immutable::~Immutable() {
    // An immutable file cannot be deleted, so this object must go before the temporary directory
    // that holds the file.
    if (ok_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
}

TempWorkDir::TempWorkDir() : previous_(QDir::currentPath()) {
    if (!dir_.isValid() || !QDir::setCurrent(dir_.path())) qFatal("cannot enter a temporary directory");
}

// The body runs before `dir_` is destroyed, so the process has left the directory by the time it
// is removed.
TempWorkDir::~TempWorkDir() { QDir::setCurrent(previous_); }

QString TempWorkDir::path(const QString& name) const { return name.isEmpty() ? dir_.path() : dir_.filePath(name); }

void TempWorkDir::write(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write a test file");
}

QByteArray TempWorkDir::read(const QString& name) const {
    QFile file(path(name));
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ProgramWindows::ProgramWindows(sifry::Dialogs* dialogs) {
    CreateWindows();
    mainWindow->setDialogs(dialogs);
    mainWindow->show();
    if (!QTest::qWaitForWindowExposed(mainWindow)) qWarning("main window not exposed");
}

ProgramWindows::~ProgramWindows() { DestroyWindows(); }

ModalAnswerer::ModalAnswerer() {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer_.start(5);
}

void ModalAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        // Forgetting the closed window lets the same dialog object count as new when it opens
        // again.
        current_ = nullptr;
        return;
    }
    // With a poll every 5 ms, the 601st one in a row closes the window; if it stays open, the
    // count starts over.
    if (modal == current_) {
        // Still open after its answer, or nobody expected it: give up after ~3 s.
        if (++waited_ > 600) {
            ++unexpected_;
            modal->close();
            waited_ = 0;
        }
        return;
    }
    // The window is remembered as unanswered, so an answer queued after this poll is not used for
    // it while it stays open.
    if (answers_.empty()) {
        current_ = modal;
        waited_ = 0;
        return;
    }
    // Set before the answer runs: an answer that processes events lets the timer call `poll()`
    // again, and the same window must not take a second answer.
    current_ = modal;
    waited_ = 0;
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    ++answered_;
    // The answer may destroy the window, so it is looked at afterwards only through this guard.
    QPointer<QWidget> guard(modal);
    answer(modal);
    // The same dialog may open again before the next poll.
    if (!guard || !guard->isVisible()) current_ = nullptr;
}

namespace {

ParameterDialog* AsDialog(QWidget* modal) {
    auto* dialog = qobject_cast<ParameterDialog*>(modal);
    if (!dialog) qWarning("expected the parameter dialog, got %s", modal->metaObject()->className());
    // A person works in the dialog once it is active; only then do focus
    // moves, which pull the count into range, reach its controls.
    if (dialog && !QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, 2000))
        qWarning("the parameter dialog did not become active");
    // A dialog that never became active is still returned, after the warning, and the answer goes
    // ahead.
    return dialog;
}

void Record(ParameterDialog* dialog, DialogSeen* seen) {
    if (!seen) return;
    seen->label = dialog->countLabel->text();
    seen->maxValue = dialog->countField->MaxValue();
    seen->count = dialog->countField->text();
    seen->checkBoxVisible = dialog->skipBlanksBox->isVisible();
    seen->checked = dialog->skipBlanksBox->isChecked();
    seen->countVisible = dialog->countField->isVisible();
    seen->keyVisible = dialog->keyField->isVisible();
    seen->key = dialog->keyField->text();
    seen->focus = QApplication::focusWidget();
}

// An answer that records what the parameter dialog shows, then acts on it;
// any other modal window is closed.
std::function<void(QWidget*)> OnDialog(DialogSeen* seen, std::function<void(ParameterDialog&)> act) {
    // `seen` is kept as a plain pointer, so the record must outlive the queued answer.
    return [seen, act = std::move(act)](QWidget* modal) {
        ParameterDialog* dialog = AsDialog(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        Record(dialog, seen);
        act(*dialog);
    };
}

}  // namespace

std::function<void(QWidget*)> PressOk(std::optional<QString> typed, std::optional<bool> checked, DialogSeen* seen) {
    return OnDialog(seen, [=](ParameterDialog& dialog) {
        // Typing replaces the selected text. An empty string types nothing and so leaves the old
        // count in place, unlike an empty key in `TypeKey`.
        if (typed) {
            dialog.countField->setFocus(Qt::TabFocusReason);
            dialog.countField->selectAll();
            QTest::keyClicks(dialog.countField, *typed);
        }
        // A click toggles the box, so it is made only when the state differs from the one asked
        // for.
        if (checked && dialog.skipBlanksBox->isChecked() != *checked)
            QTest::mouseClick(dialog.skipBlanksBox, Qt::LeftButton);
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    });
}

std::function<void(QWidget*)> PressCancel(DialogSeen* seen) {
    return OnDialog(seen, [](ParameterDialog& dialog) { QTest::mouseClick(dialog.cancelButton, Qt::LeftButton); });
}

std::function<void(QWidget*)> PressOkWithKey(const QString& key, DialogSeen* seen) {
    return OnDialog(seen, [key](ParameterDialog& dialog) {
        TypeKey(dialog, key);
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    });
}

std::function<void(QWidget*)> InParameterDialog(std::function<void(ParameterDialog&)> act, DialogSeen* seen) {
    return OnDialog(seen, std::move(act));
}

void TypeKey(ParameterDialog& dialog, const QString& key) {
    dialog.keyField->setFocus(Qt::TabFocusReason);
    dialog.keyField->selectAll();
    // With no characters to type over the selection, the old key has to be deleted explicitly.
    if (key.isEmpty()) QTest::keyClick(dialog.keyField, Qt::Key_Delete);
    // One key press per character, Czech ones too (keyClicks takes Latin-1 only).
    for (qsizetype i = 0; i < key.size(); ++i) {
        // A surrogate pair goes out as one key press: at i = 0, n is 2, i moves to 1, and the loop
        // continues at 2.
        const qsizetype n = key[i].isHighSurrogate() && i + 1 < key.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, dialog.keyField, Qt::Key_unknown, key.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

std::function<void(QWidget*)> CloseByFrame(DialogSeen* seen) {
    return [=](QWidget* modal) {
        // A window of another type is not recorded but is still closed below.
        if (ParameterDialog* dialog = AsDialog(modal)) Record(dialog, seen);
        modal->windowHandle()->close();
    };
}

sifry::Text Cp(const QString& text) { return sifry::Utf8ToCp1250Lossy(text.toStdString()); }

QString Uni(const sifry::Text& bytes) { return QString::fromStdString(sifry::Cp1250ToUtf8(bytes)); }

void SetInput(const QString& text) { mainWindow->inputPanel()->SetText(Cp(text)); }

QString OutputText() { return Uni(mainWindow->outputPanel()->Text()); }

QString InputText() { return Uni(mainWindow->inputPanel()->Text()); }

QString OutputWithoutTrailingLineEnds() {
    QString text = OutputText();
    while (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
    // Each pass drops one CR LF pair, so "A\r\n\r\n" becomes "A"; a lone "\n" at the end stays.
    return text;
}

void TriggerMenuItem(const QString& name) {
    auto* action = mainWindow->findChild<QAction*>(name);
    if (!action) qFatal("no menu item %s", qPrintable(name));
    action->trigger();
}

void ClickToolButton(const QString& name) {
    auto* button = mainWindow->findChild<QToolButton*>(name);
    if (!button) qFatal("no toolbar button %s", qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

void TriggerCommand(std::string_view cliName) { TriggerMenuItem(CipherActionName(cliName)); }

void ClickCommandButton(std::string_view cliName) { ClickToolButton(ToolBarButtonName(cliName)); }

QToolButton* PanelToolButton(const char* name) {
    auto* button = mainWindow->findChild<QToolButton*>(QString::fromUtf8(name));
    if (!button) qFatal("no panel tool %s", name);
    return button;
}

void WindowTestCase::init() {
    dir_.emplace();
    dialogs_.emplace();
}

void WindowTestCase::cleanup() {
    if (answerer_) {
        // The counts are copied out first because the answerer is gone before they are compared.
        const int unanswered = answerer_->unanswered();
        const int unexpected = answerer_->unexpected();
        answerer_.reset();
        closeWindow();
        // A failed QCOMPARE returns from the function at once, so the windows are closed before
        // it. The scripted dialogs and directory then stay until the next `init()` replaces them.
        QCOMPARE(unanswered, 0);
        QCOMPARE(unexpected, 0);
    }
    closeWindow();
    // The windows were given a pointer to these dialogs, so they are closed first.
    dialogs_.reset();
    dir_.reset();
}

// Scripted dialogs must already exist here, which `init()` sees to. Opening again destroys the
// earlier windows before creating new ones.
void WindowTestCase::openWindow(bool real) { windows_.emplace(real ? nullptr : &*dialogs_); }

void WindowTestCase::closeWindow() { windows_.reset(); }

ModalAnswerer& WindowTestCase::answerer() {
    // Created on first use, which also starts its polling; a test that never asks for it skips the
    // checks in `cleanup()`.
    if (!answerer_) answerer_.emplace();
    return *answerer_;
}
