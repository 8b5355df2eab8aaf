#include "support/window_fixture.h"

#include <QProcess>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "app/RichEdit.h"
#include "app/SpinEdit.h"
#include "app/Startup.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "ciphers/cp1250.h"

Immutable::Immutable(const QString& path) : path_(path) {
    ok_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
}

Immutable::~Immutable() {
    if (ok_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
}

TempWorkDir::TempWorkDir() : previous_(QDir::currentPath()) {
    if (!dir_.isValid() || !QDir::setCurrent(dir_.path())) qFatal("cannot enter a temporary directory");
}

TempWorkDir::~TempWorkDir() { QDir::setCurrent(previous_); }

QString TempWorkDir::path(const QString& name) const { return name.isEmpty() ? dir_.path() : dir_.filePath(name); }

void TempWorkDir::write(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write a test file");
}

QByteArray TempWorkDir::read(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Forms::Forms(sifry::Dialogs* dialogs) {
    CreateForms();
    Form1->setDialogs(dialogs);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) qWarning("main window not exposed");
}

Forms::~Forms() { DestroyForms(); }

ModalAnswerer::ModalAnswerer() {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer_.start(5);
}

void ModalAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        current_ = nullptr;
        return;
    }
    if (modal == current_) {
        // Still open after its answer, or nobody expected it: give up after ~3 s.
        if (++waited_ > 600) {
            ++unexpected_;
            modal->close();
            waited_ = 0;
        }
        return;
    }
    if (answers_.empty()) {
        current_ = modal;
        waited_ = 0;
        return;
    }
    current_ = modal;
    waited_ = 0;
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    ++answered_;
    QPointer<QWidget> guard(modal);
    answer(modal);
    // The same dialog may open again before the next poll.
    if (!guard || !guard->isVisible()) current_ = nullptr;
}

namespace {

TForm2* AsDialog(QWidget* modal) {
    auto* dialog = qobject_cast<TForm2*>(modal);
    if (!dialog) qWarning("expected the parameter dialog, got %s", modal->metaObject()->className());
    // A person works in the dialog once it is active; only then do focus
    // moves, which pull the count into range, reach its controls.
    if (dialog && !QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, 2000))
        qWarning("the parameter dialog did not become active");
    return dialog;
}

void Record(TForm2* dialog, DialogSeen* seen) {
    if (!seen) return;
    seen->label = dialog->Label1->text();
    seen->maxValue = dialog->SpinEdit1->MaxValue();
    seen->count = dialog->SpinEdit1->text();
    seen->checkBoxVisible = dialog->CheckBox2->isVisible();
    seen->checked = dialog->CheckBox2->isChecked();
}

// An answer that records what the parameter dialog shows, then acts on it;
// any other modal window is closed.
std::function<void(QWidget*)> OnDialog(DialogSeen* seen, std::function<void(TForm2&)> act) {
    return [seen, act = std::move(act)](QWidget* modal) {
        TForm2* dialog = AsDialog(modal);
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
    return OnDialog(seen, [=](TForm2& dialog) {
        if (typed) {
            dialog.SpinEdit1->setFocus(Qt::TabFocusReason);
            dialog.SpinEdit1->selectAll();
            QTest::keyClicks(dialog.SpinEdit1, *typed);
        }
        if (checked && dialog.CheckBox2->isChecked() != *checked) QTest::mouseClick(dialog.CheckBox2, Qt::LeftButton);
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
}

std::function<void(QWidget*)> PressCancel(DialogSeen* seen) {
    return OnDialog(seen, [](TForm2& dialog) { QTest::mouseClick(dialog.Button2, Qt::LeftButton); });
}

std::function<void(QWidget*)> CloseByFrame(DialogSeen* seen) {
    return [=](QWidget* modal) {
        if (TForm2* dialog = AsDialog(modal)) Record(dialog, seen);
        modal->windowHandle()->close();
    };
}

sifry::Text Cp(const QString& text) { return sifry::Utf8ToCp1250Lossy(text.toStdString()); }

QString Uni(const sifry::Text& bytes) { return QString::fromStdString(sifry::Cp1250ToUtf8(bytes)); }

void SetInput(const QString& text) { Form1->RichEdit1->SetText(Cp(text)); }

QString OutputText() { return Uni(Form1->RichEdit2->Text()); }

QString InputText() { return Uni(Form1->RichEdit1->Text()); }

QString OutputWithoutTrailingLineEnds() {
    QString text = OutputText();
    while (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
    return text;
}

void TriggerMenuItem(const QString& name) {
    auto* action = Form1->findChild<QAction*>(name);
    if (!action) qFatal("no menu item %s", qPrintable(name));
    action->trigger();
}

void ClickToolButton(const QString& name) {
    auto* button = Form1->findChild<QToolButton*>(name);
    if (!button) qFatal("no toolbar button %s", qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

namespace {

const CipherControls& Controls(std::string_view cliName) {
    const CipherControls* controls = FindCipherControls(cliName);
    if (!controls) qFatal("no command %.*s", static_cast<int>(cliName.size()), cliName.data());
    return *controls;
}

}  // namespace

void TriggerCommand(std::string_view cliName) { TriggerMenuItem(QString::fromUtf8(Controls(cliName).menuItem)); }

void ClickCommandButton(std::string_view cliName) { ClickToolButton(QString::fromUtf8(Controls(cliName).toolButton)); }

void WindowTestCase::init() {
    dir_.emplace();
    dialogs_.emplace();
}

void WindowTestCase::cleanup() {
    if (answerer_) {
        const int unanswered = answerer_->unanswered();
        const int unexpected = answerer_->unexpected();
        answerer_.reset();
        closeWindow();
        QCOMPARE(unanswered, 0);
        QCOMPARE(unexpected, 0);
    }
    closeWindow();
    dialogs_.reset();
    dir_.reset();
}

void WindowTestCase::openWindow(bool real) { forms_.emplace(real ? nullptr : &*dialogs_); }

void WindowTestCase::closeWindow() { forms_.reset(); }

ModalAnswerer& WindowTestCase::answerer() {
    if (!answerer_) answerer_.emplace();
    return *answerer_;
}
