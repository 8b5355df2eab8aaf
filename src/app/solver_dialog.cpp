#include "app/solver_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ciphers/commands.h"
#include "ciphers/cp1250.h"

namespace {

constexpr std::size_t kPreviewLength = 60;
constexpr QSize kInitialSize(800, 400);
// The recipe column fits a chain of two long captions; longer ones are elided.
constexpr int kWidestRecipe = 470;

enum Column { kRecipeColumn, kScoreColumn, kPreviewColumn };

QString FromCp1250(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes)
        text += QChar(static_cast<char16_t>(sifry::Cp1250ToUnicode(static_cast<unsigned char>(c))));
    return text;
}

// "Posun znaků zpět (7)": the menu caption without its dots, and the count.
QString StepCaption(const sifry::DecodeStep& step) {
    const sifry::CipherCommand* command = sifry::FindCommandByCliName(step.cliName);
    QString caption = command && command->decodeCaption
                          ? QString::fromUtf8(command->decodeCaption)
                          : QString::fromUtf8(step.cliName.data(), static_cast<qsizetype>(step.cliName.size()));
    if (caption.endsWith(QStringLiteral("..."))) caption.chop(3);
    if (step.count) caption += QStringLiteral(" (%1)").arg(*step.count);
    return caption;
}

}  // namespace

QString RecipeCaption(const sifry::Recipe& recipe) {
    QStringList steps;
    for (const sifry::DecodeStep& step : recipe) steps << StepCaption(step);
    return steps.join(QStringLiteral(" → "));
}

SolverDialog::SolverDialog(std::vector<sifry::Candidate> candidates, QWidget* parent)
    : QDialog(parent), candidates_(std::move(candidates)) {
    setObjectName(QStringLiteral("SolverDialog"));
    setWindowTitle(QStringLiteral("Rozluštit"));

    auto* label = new QLabel(QStringLiteral("&Možná čtení vstupního textu, nejlepší nahoře:"));
    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("Candidates"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    // Room between the right-aligned scores and the text after them.
    list_->setStyleSheet(QStringLiteral("QTreeView::item { padding-left: 4px; padding-right: 8px; }"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({QStringLiteral("Postup"), QStringLiteral("Skóre"), QStringLiteral("Začátek textu")});
    list_->headerItem()->setTextAlignment(kScoreColumn, Qt::AlignRight | Qt::AlignVCenter);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const sifry::Candidate& candidate : candidates_) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(kRecipeColumn, RecipeCaption(candidate.recipe));
        item->setToolTip(kRecipeColumn, QString::fromStdString("sifry-cli " + sifry::RecipeText(candidate.recipe)));
        item->setText(kScoreColumn, QString::number(candidate.score, 'f', 1));
        item->setTextAlignment(kScoreColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(kPreviewColumn, FromCp1250(sifry::Preview(candidate.text, kPreviewLength)));
        item->setFont(kPreviewColumn, fixed);
    }
    list_->header()->setStretchLastSection(true);
    list_->resizeColumnToContents(kRecipeColumn);
    list_->resizeColumnToContents(kScoreColumn);
    list_->setColumnWidth(kRecipeColumn, std::min(list_->columnWidth(kRecipeColumn) + 12, kWidestRecipe));
    list_->setColumnWidth(kScoreColumn, list_->columnWidth(kScoreColumn) + 12);
    label->setBuddy(list_);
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

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    resize(kInitialSize);
    list_->setFocus();
}

const sifry::Candidate* SolverDialog::chosen() const {
    if (result() != QDialog::Accepted) return nullptr;
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0 || static_cast<std::size_t>(row) >= candidates_.size()) return nullptr;
    return &candidates_[static_cast<std::size_t>(row)];
}
