/*
 * Runs the solver off the GUI thread and lets a person pick one of the readings it found.
 * SolveWithProgress gives the text to a worker thread and keeps an event loop turning until the
 * worker ends. A SolverDialog takes over such a result together with the cipher text and fills its
 * list once, in the order of the candidates. The row number is the link from the list back to a
 * candidate, both for showing a reading and for choosing one. chosen() and chosenText() give
 * something only after the dialog was accepted.
 */
#include "app/solver_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <atomic>
#include <exception>
#include <thread>

#include "ciphers/commands.h"
#include "ciphers/cp1250.h"

namespace {

constexpr std::size_t kPreviewLength = 120;
// What the tooltip of a reading shows of it.
constexpr std::size_t kTooltipLength = 600;
constexpr QSize kInitialSize(960, 560);
// The recipe column fits a chain of two long captions; longer ones are elided.
constexpr int kWidestRecipe = 420;
constexpr int kScoreWidth = 110;
// A run shorter than this shows no progress window.
constexpr int kQuietMs = 300;
constexpr int kProgressSteps = 1000;

enum Column { kRecipeColumn, kScoreColumn, kPreviewColumn };
// Holds the percentage as a number beside the cell's text, so that the delegate can size its bar
// without parsing "45 %".
constexpr int kPercentRole = Qt::UserRole + 1;

// A lone CR becomes a line end too, so "a\r\nb\rc" comes out as three lines.
QString FromCp1250(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;  // CR LF as one line end
        text += c == '\r' ? QChar(u'\n') : QChar(static_cast<char16_t>(sifry::Cp1250ToUnicode(c)));
    }
    return text;
}

// "Přečíst posun znaků (7)": the menu caption without its dots, and the count.
QString StepCaption(const sifry::DecodeStep& step) {
    // A step whose name finds no command, or whose command has no decode caption, is shown under
    // its command-line name.
    const sifry::CipherCommand* command = sifry::FindCommandByCliName(step.cliName);
    QString caption = command && command->decodeCaption
                          ? QString::fromUtf8(command->decodeCaption)
                          : QString::fromUtf8(step.cliName.data(), static_cast<qsizetype>(step.cliName.size()));
    if (caption.endsWith(QStringLiteral("..."))) caption.chop(3);
    if (step.count) caption += QStringLiteral(" (%1)").arg(*step.count);
    if (!step.key.empty()) caption += QStringLiteral(" [%1]").arg(FromCp1250(step.key));
    return caption;
}

// The score column: a bar as long as the reading's share of the best one's
// score, with the percentage on it.
class ScoreBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets the style draw the cell without its text first, which gives the usual background and
    // selection, then puts the bar on it and the text last, so that the bar does not cover the
    // percentage.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        plain.text.clear();
        QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);

        const int percent = index.data(kPercentRole).toInt();
        const QRect area = option.rect.adjusted(4, 3, -6, -3);
        QRect bar = area;
        // The margins take 10 pixels off the cell, so a cell 110 wide leaves 100, and a reading at
        // 45 percent gets a bar of 45.
        bar.setWidth(area.width() * percent / 100);
        // The painter is shared with the other cells, so the pen and brush set here have to be
        // undone.
        painter->save();
        QColor fill = option.palette.color(QPalette::Highlight);
        fill.setAlpha(option.state & QStyle::State_Selected ? 255 : 110);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRect(bar);
        painter->setPen(
            option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(area, Qt::AlignCenter, text);
        painter->restore();
    }
};

// Escapes a reading for a rich-text tooltip, which Qt wraps at its width.
QString TooltipOf(const sifry::Candidate& candidate) {
    QString text = FromCp1250(sifry::Preview(candidate.text, kTooltipLength));
    if (candidate.text.size() > kTooltipLength) text += QStringLiteral("…");
    return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
}

}  // namespace

QString RecipeCaption(const sifry::Recipe& recipe) {
    if (recipe.empty()) return QStringLiteral("Beze změny");
    QStringList steps;
    for (const sifry::DecodeStep& step : recipe) steps << StepCaption(step);
    return steps.join(QStringLiteral(" → "));
}

QString VerdictText(const sifry::SolveResult& result) {
    QStringList sentences;
    for (const std::string_view sentence : sifry::VerdictSentences(result))
        sentences << QString::fromUtf8(sentence.data(), static_cast<qsizetype>(sentence.size()));
    return sentences.join(u'\n');
}

// Waits in up to two stages: a quiet one of at most kQuietMs, then one with the progress window if
// the worker is still busy. The worker writes to this function's locals by reference, so every
// path after its start has to reach the join before returning. An exception from the solver comes
// out here, in the caller's thread.
std::optional<sifry::SolveResult> SolveWithProgress(QWidget* parent, const sifry::Text& text) {
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};
    std::atomic<int> done{0};
    std::optional<sifry::SolveResult> result;
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread worker([&] {
        // An exception leaving a thread's function would end the program, so it is carried over in
        // `failure` and thrown again after the join.
        try {
            sifry::SolveOptions options;
            // The dialog decodes a reading kept in part again when it is chosen.
            options.wholeTexts = 0;
            options.control.cancel = &cancel;
            options.control.progress = [&done](double share) {
                // Scales the share to the progress bar's steps, 0.25 to 250. Relaxed order is
                // enough, because the number is only displayed and no other data hangs on it.
                done.store(static_cast<int>(share * kProgressSteps), std::memory_order_relaxed);
            };
            result = sifry::Solve(text, options);
        } catch (...) {
            failure = std::current_exception();
        }
        // Set before the quit is posted, so a loop ended by that quit finds the flag already true.
        finished.store(true, std::memory_order_release);
        // The loop belongs to the GUI thread, so the quit is queued to run there instead of being
        // called from the worker.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    // A short run keeps the person's keys and clicks until it ends; a longer
    // one shows its progress in a modal window, which keeps them from the
    // main window and takes "Zrušit" or Escape.
    QTimer quiet;
    // Either this timer or the worker's quit ends the first loop; `finished` then tells which case
    // it is.
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    quiet.start(kQuietMs);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
    if (!finished.load(std::memory_order_acquire)) {
        QProgressDialog progress(QStringLiteral("Luštím text…"), QStringLiteral("Zrušit"), 0, kProgressSteps, parent);
        progress.setObjectName(QStringLiteral("solver-progress"));
        progress.setWindowTitle(QStringLiteral("Rozluštit"));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        // With auto-close and auto-reset on, reaching the last step would reset and hide the
        // window while the worker may still be running.
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        // Only asks for the stop and hides the window. The loop is not quit here, since the worker
        // still uses the locals above until it reports that it is done.
        auto stop = [&] {
            cancel = true;
            progress.hide();
        };
        QObject::connect(&progress, &QProgressDialog::canceled, &loop, stop);
        QObject::connect(&progress, &QDialog::rejected, &loop, stop);
        QTimer ticker;
        // The ticker also ends the loop once the worker is done, should its
        // own word have come while no loop ran.
        QObject::connect(&ticker, &QTimer::timeout, &progress, [&] {
            progress.setValue(done.load(std::memory_order_relaxed));
            if (finished.load(std::memory_order_acquire)) loop.quit();
        });
        ticker.start(50);
        progress.show();
        // The worker ends at its next step once cancelled; the loop quits then.
        loop.exec();
    }
    // After the join the worker can no longer touch `result` and `failure`, so they are read
    // without a lock.
    worker.join();
    if (failure) std::rethrow_exception(failure);
    // A cancel that comes too late to stop the solver still counts: its finished result is
    // dropped.
    if (cancel || (result && result->cancelled)) return std::nullopt;
    return result;
}

// The body must read `result_`: the parameter `result` has been moved from, and it hides
// QDialog::result() here.
SolverDialog::SolverDialog(sifry::SolveResult result, sifry::Text cipherText, QWidget* parent)
    : QDialog(parent), result_(std::move(result)), cipherText_(std::move(cipherText)) {
    setObjectName(QStringLiteral("SolverDialog"));
    setWindowTitle(QStringLiteral("Rozluštit"));

    verdict_ = new QLabel(VerdictText(result_));
    verdict_->setObjectName(QStringLiteral("Verdict"));
    QFont bold = verdict_->font();
    bold.setBold(true);
    verdict_->setFont(bold);
    // With no sentence to show, the label is hidden so that it leaves no empty line above the
    // list.
    verdict_->setVisible(!verdict_->text().isEmpty());

    auto* label = new QLabel(QStringLiteral("&Možná čtení vstupního textu, nejlepší nahoře:"));
    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("Candidates"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setStyleSheet(QStringLiteral("QTreeView::item { padding-left: 4px; padding-right: 8px; }"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({QStringLiteral("Postup"), QStringLiteral("Čitelnost"), QStringLiteral("Začátek textu")});
    list_->headerItem()->setTextAlignment(kScoreColumn, Qt::AlignCenter);
    list_->setItemDelegateForColumn(kScoreColumn, new ScoreBarDelegate(list_));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The first candidate is the measure for the percentages. It is null only for an empty list,
    // and then the loop that dereferences it does not run.
    const sifry::Candidate* best = result_.candidates.empty() ? nullptr : &result_.candidates.front();
    for (const sifry::Candidate& candidate : result_.candidates) {
        // Rows are appended in candidate order and must stay so: showReading() and chosen() use
        // the row as the index into `result_.candidates`. Sorting the list would make them pick
        // the wrong reading.
        auto* item = new QTreeWidgetItem(list_);
        item->setText(kRecipeColumn, RecipeCaption(candidate.recipe));
        item->setToolTip(kRecipeColumn, QString::fromStdString("sifry-cli " + sifry::RecipeText(candidate.recipe)));
        const int percent = sifry::ScorePercent(candidate, *best);
        item->setText(kScoreColumn, QStringLiteral("%1 %").arg(percent));
        item->setData(kScoreColumn, kPercentRole, percent);
        item->setToolTip(kScoreColumn, QStringLiteral("Jak česky se text čte vedle nejlepšího čtení"));
        QString preview = FromCp1250(sifry::Preview(candidate.text, kPreviewLength));
        // Line ends become spaces to keep the preview on one line, as the uniform row heights
        // expect.
        item->setText(kPreviewColumn, preview.replace(u'\n', u' '));
        item->setToolTip(kPreviewColumn, TooltipOf(candidate));
        item->setFont(kPreviewColumn, fixed);
    }
    list_->header()->setStretchLastSection(true);
    list_->resizeColumnToContents(kRecipeColumn);
    // Contents 300 wide give a column of 312; contents 450 wide are held to 420.
    list_->setColumnWidth(kRecipeColumn, std::min(list_->columnWidth(kRecipeColumn) + 12, kWidestRecipe));
    list_->setColumnWidth(kScoreColumn, kScoreWidth);
    label->setBuddy(list_);

    auto* readingLabel = new QLabel(QStringLiteral("Vybrané čtení:"));
    reading_ = new QPlainTextEdit;
    reading_->setObjectName(QStringLiteral("Reading"));
    reading_->setReadOnly(true);
    reading_->setFont(fixed);
    // Tab passes over the reading, so keyboard focus moves between the list and the buttons; a
    // click still allows selecting and copying text.
    reading_->setFocusPolicy(Qt::ClickFocus);
    reading_->setMaximumHeight(reading_->fontMetrics().lineSpacing() * 5 + 12);
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { showReading(list_->indexOfTopLevelItem(current)); });
    // Comes after the connect above, so that choosing the first row also fills the reading view.
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));

    auto* buttons = new QDialogButtonBox;
    use_ = buttons->addButton(QStringLiteral("&Použít"), QDialogButtonBox::AcceptRole);
    use_->setObjectName(QStringLiteral("Use"));
    use_->setDefault(true);
    QPushButton* close = buttons->addButton(QStringLiteral("&Zavřít"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("Close"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter on the list, or a double click, chooses the reading under it.
    connect(list_, &QTreeWidget::activated, this, &QDialog::accept);

    // The widgets were made without a parent; laying them out here makes the dialog their owner,
    // which deletes them with itself.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(verdict_);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addWidget(readingLabel);
    layout->addWidget(reading_);
    layout->addWidget(buttons);
    resize(kInitialSize);
    // The arrow keys then move through the readings at once, without a click first.
    list_->setFocus();
}

// A row of -1, which is what a missing current item gives, empties the view.
void SolverDialog::showReading(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= result_.candidates.size()) {
        reading_->clear();
        return;
    }
    const sifry::Candidate& candidate = result_.candidates[static_cast<std::size_t>(row)];
    QString text = FromCp1250(candidate.text);
    // The dots mark a reading of which only a part was kept; chosenText() is what fetches the
    // rest.
    if (!candidate.whole) text += QStringLiteral("…");
    reading_->setPlainText(text);
}

// The pointer leads into `result_`, so it must not be used after the dialog is gone.
const sifry::Candidate* SolverDialog::chosen() const {
    if (result() != QDialog::Accepted) return nullptr;
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0 || static_cast<std::size_t>(row) >= result_.candidates.size()) return nullptr;
    return &result_.candidates[static_cast<std::size_t>(row)];
}

// None has two meanings here: no candidate was chosen, or WholeText() failed for the chosen one. A
// caller that must tell them apart can ask chosen() as well.
std::optional<sifry::Text> SolverDialog::chosenText() const {
    const sifry::Candidate* candidate = chosen();
    if (candidate == nullptr) return std::nullopt;
    sifry::Outcome<sifry::Text> whole = sifry::WholeText(*candidate, cipherText_);
    if (!whole) return std::nullopt;
    return std::move(whole).value();
}
