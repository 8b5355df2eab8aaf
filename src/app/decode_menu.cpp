// The "Dešifrování" menu: one item per decoder of the command table, in the
// order and with the separators of "Šifry", an item that tells why the
// letter sets cannot be decoded, and the solver.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include "app/documents/dialogs.h"
#include "app/icons/icons.h"
#include "app/main_window.h"
#include "app/solver_dialog.h"
#include "app/text_panel.h"
#include "solver/solver.h"

namespace {

QString utf8(const char* text) { return QString::fromUtf8(text); }

// "Text se nepodařilo dešifrovat." and the reason, with the place in the
// input panel where the text stops fitting, when the decoder names one.
QString DecodeFailedMessage(std::string_view panelText, const sifry::Failure& failure) {
    QString message = QStringLiteral("Text se nepodařilo dešifrovat.\n");
    if (failure.offset) {
        const sifry::PanelPosition at = sifry::PositionInPanel(panelText, *failure.offset);
        message += QStringLiteral("Řádek %1, sloupec %2: ").arg(at.line).arg(at.column);
    }
    return message + QString::fromStdString(failure.reason);
}

}  // namespace

QAction* MainWindow::makeDecodeAction(const sifry::CipherCommand& command) {
    auto* action = new QAction(sifry::CipherIcon(command.imageIndex), utf8(command.decodeCaption), this);
    action->setObjectName(DecodeActionName(command.cliName));
    if (command.decode == nullptr) {
        // Shown, so that the person finds it, but it only tells why not.
        action->setEnabled(false);
        action->setToolTip(utf8(command.decodeRefusal));
        action->setStatusTip(utf8(command.decodeRefusal));
    }
    connect(action, &QAction::triggered, this, [this, &command] { runDecoder(command); });
    return action;
}

void MainWindow::createDecodeMenu() {
    auto* menu = new QMenu(QStringLiteral("&") + utf8(sifry::kDecodeMenuCaption), this);
    menu->setObjectName(QStringLiteral("menu-decode"));
    menu->setToolTipsVisible(true);  // a disabled item tells why there is no decoder
    menuBar()->addMenu(menu);
    // A separator of "Šifry" stands here too, also where the command before
    // it has no item of its own.
    bool separatorDue = false;
    auto addSeparator = [&] {
        menu->addSeparator()->setObjectName(QStringLiteral("separator"));
        separatorDue = false;
    };
    QMenu* more = nullptr;
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        if (command.submenu != nullptr) continue;
        if (command.decodeCaption != nullptr) {
            if (separatorDue && !menu->isEmpty()) addSeparator();
            menu->addAction(makeDecodeAction(command));
        }
        separatorDue = separatorDue || command.separatorAfter;
    }
    for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
        if (command.decodeCaption == nullptr || command.submenu == nullptr) continue;
        if (!more) {
            addSeparator();
            more = makeMenu(menu, QStringLiteral("menu-decode-more"), utf8(command.submenu));
            more->setToolTipsVisible(true);
        }
        more->addAction(makeDecodeAction(command));
    }
    addSeparator();
    QAction* solve = makeAction(QStringLiteral("solve"), utf8(sifry::kSolveCaption), &MainWindow::solve);
    menu->addAction(solve);
}

void MainWindow::runDecoder(const sifry::CipherCommand& command) {
    if (command.decode == nullptr) return;  // its item is disabled
    std::optional<sifry::CommandParams> asked = askCommandParams(command, sifry::DecoderDialog(command));
    if (!asked) return;
    sifry::CommandParams params = std::move(*asked);
    bool reportUnmatched = true;
    params.onUnmatched = unmatchedGroupReporter(reportUnmatched);

    // The output panel keeps its text until the decoded text stands.
    sifry::Outcome<sifry::CommandOutput> output = [&] {
        const sifry::Text input =
            command.decodeReadsMorseMarks ? inputPanel_->TextWithMorseMarks() : inputPanel_->Text();
        sifry::Outcome<sifry::CommandOutput> decoded = sifry::RunDecoder(command, input, params);
        if (!decoded) dialogs_->Error(this, DecodeFailedMessage(input, decoded.failure()));
        return decoded;
    }();
    if (!output) return;
    outputCommand_ = nullptr;
    outputPanel_->Edit([&output](sifry::PanelModel& panel) {
        sifry::Deliver(output.value(), panel);
        output.value() = {};
    });
}

void MainWindow::solve() {
    sifry::Text text = inputPanel_->TextWithMorseMarks(sifry::MarkLookAlikes::MissingFromCodePage);
    std::optional<sifry::SolveResult> result = SolveWithProgress(this, text);
    if (!result) return;  // cancelled: everything stays as it was
    if (result->candidates.empty()) {
        dialogs_->Message(this, QStringLiteral("Žádné dešifrování tento text nepřečetlo."));
        return;
    }
    SolverDialog dialog(std::move(*result), std::move(text), this);
    dialogs_->ShowModal(dialog);
    if (std::optional<sifry::Text> chosen = dialog.chosenText()) {
        outputPanel_->SetText(*chosen);
        outputCommand_ = nullptr;
    }
}
