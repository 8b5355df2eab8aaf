/*
 * Lays the handout out again whenever a choice changes, shows it page by page, and prints or saves
 * that same sheet. Relayout is the hub: it turns the widgets into options, stores the result in
 * sheet_ or empties it on failure, and ends in ShowPage, which renders the current page.
 * PrintSheet and SaveSheet do no layout of their own, so they put out what the preview was made
 * from, and return at once when there is no sheet. BuildControls must run before the first
 * Relayout, which reads and writes the widgets.
 */
#include "app/handout_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "app/documents/dialogs.h"
#include "handout/cairo_render.h"
#include "handout/handout_file.h"

namespace sifry {

namespace {

// The preview's width on the screen, in pixels.
constexpr int kPreviewWidth = 520;
// Printers get the page as an image at most this fine: sharp on paper,
// small enough for any printer's memory.
constexpr double kMaxPrintDpi = 300;

QImage ToQImage(handout::PageImage image) {
    // The QImage copies the pixels, which then leave with `image`.
    return QImage(image.pixels.data(), image.width, image.height, image.stride, QImage::Format_RGB32).copy();
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

HandoutDialog::HandoutDialog(HandoutSource source, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), source_(std::move(source)), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Tisk zadání"));
    setObjectName(QStringLiteral("handoutDialog"));
    BuildControls();
    Relayout();
}

void HandoutDialog::BuildControls() {
    title_ = new QLineEdit(source_.title);
    title_->setObjectName(QStringLiteral("handoutTitle"));
    instructions_ = new QLineEdit;
    instructions_->setObjectName(QStringLiteral("handoutInstructions"));
    instructions_->setPlaceholderText(QStringLiteral("např. Rozluštěte zprávu a přineste heslo."));
    answerKey_ = new QComboBox;
    answerKey_->setObjectName(QStringLiteral("handoutAnswerKey"));
    // The order of these items is a contract: Options casts the index straight to
    // handout::AnswerKey, so both must change together.
    answerKey_->addItems({QStringLiteral("bez řešení"), QStringLiteral("na zvláštní stránce"),
                          QStringLiteral("proužek k přehnutí dozadu")});
    copies_ = new QComboBox;
    copies_->setObjectName(QStringLiteral("handoutCopies"));
    // Options parses the chosen text as a number, so the items must stay bare integers.
    copies_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
    paper_ = new QComboBox;
    paper_->setObjectName(QStringLiteral("handoutPaper"));
    // Index 1 means Letter both in Options and in PrintSheet.
    paper_->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});
    groups_ = new QCheckBox(QStringLiteral("Text ve skupinách po pěti písmenech"));
    groups_->setObjectName(QStringLiteral("handoutGroups"));
    groups_->setVisible(source_.kind == OutputKind::RunningText);

    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("&Nadpis:"), title_);
    choices->addRow(QStringLiteral("&Pokyny:"), instructions_);
    auto* row = new QHBoxLayout;
    row->addWidget(answerKey_);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Kopií na list:")));
    row->addWidget(copies_);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("Papír:")));
    row->addWidget(paper_);
    row->addStretch();
    choices->addRow(QStringLiteral("Řešení:"), row);
    choices->addRow(QString(), groups_);

    preview_ = new QLabel;
    preview_->setObjectName(QStringLiteral("handoutPreview"));
    preview_->setAlignment(Qt::AlignCenter);
    auto* scroll = new QScrollArea;
    scroll->setWidget(preview_);
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(kPreviewWidth + 30, 480);
    scroll->setBackgroundRole(QPalette::Dark);

    previous_ = new QToolButton;
    previous_->setArrowType(Qt::LeftArrow);
    previous_->setToolTip(QStringLiteral("Předchozí strana"));
    next_ = new QToolButton;
    next_->setArrowType(Qt::RightArrow);
    next_->setToolTip(QStringLiteral("Další strana"));
    pageLabel_ = new QLabel;
    pageLabel_->setObjectName(QStringLiteral("handoutPage"));
    auto* pages = new QHBoxLayout;
    pages->addStretch();
    pages->addWidget(previous_);
    pages->addWidget(pageLabel_);
    pages->addWidget(next_);
    pages->addStretch();

    notes_ = new QLabel;
    notes_->setObjectName(QStringLiteral("handoutNotes"));
    notes_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox;
    // Buttons with ActionRole do not close the dialog, so the sheet can be printed and saved
    // several times in one visit. Only the RejectRole button leads to reject().
    print_ = buttons->addButton(QStringLiteral("&Tisknout..."), QDialogButtonBox::ActionRole);
    print_->setObjectName(QStringLiteral("handoutPrint"));
    save_ = buttons->addButton(QStringLiteral("&Uložit..."), QDialogButtonBox::ActionRole);
    save_->setObjectName(QStringLiteral("handoutSave"));
    buttons->addButton(QStringLiteral("Zavřít"), QDialogButtonBox::RejectRole);

    // The widgets above were created without a parent. Placing them in the dialog's own layout
    // makes the dialog their owner, and they are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(scroll, 1);
    layout->addLayout(pages);
    layout->addWidget(notes_);
    layout->addWidget(buttons);

    // The signals are connected last on purpose: filling a combo box moves its index from -1 to 0,
    // and an earlier connection would run Relayout while later widgets are still null.
    connect(title_, &QLineEdit::textChanged, this, &HandoutDialog::Relayout);
    connect(instructions_, &QLineEdit::textChanged, this, &HandoutDialog::Relayout);
    for (QComboBox* box : {answerKey_, copies_, paper_})
        connect(box, &QComboBox::currentIndexChanged, this, &HandoutDialog::Relayout);
    connect(groups_, &QCheckBox::toggled, this, &HandoutDialog::Relayout);
    // Both arrows may ask for a page out of range; ShowPage clamps the number.
    connect(previous_, &QToolButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(print_, &QPushButton::clicked, this, &HandoutDialog::PrintSheet);
    connect(save_, &QPushButton::clicked, this, &HandoutDialog::SaveSheet);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Reads the widgets afresh on each call. Title and instructions are trimmed, so a field holding
// only blanks counts as empty.
handout::SheetOptions HandoutDialog::Options() const {
    handout::SheetOptions options;
    options.title = Utf8(title_->text().trimmed());
    options.instructions = Utf8(instructions_->text().trimmed());
    options.answerKey = static_cast<handout::AnswerKey>(answerKey_->currentIndex());
    options.copies = copies_->currentText().toInt();
    options.paper = paper_->currentIndex() == 1 ? handout::Paper::Letter : handout::Paper::A4;
    options.fiveLetterGroups = groups_->isVisible() && groups_->isChecked();
    return options;
}

void HandoutDialog::Relayout() {
    Outcome<handout::Sheet> laid =
        handout::LayOutHandout({.kind = source_.kind, .output = source_.output, .answer = source_.answer}, Options());
    QStringList notes;
    if (laid) {
        sheet_ = std::move(laid).value();
        for (const std::string& note : sheet_->notes) notes << QString::fromStdString(note);
    } else {
        // Dropping the previous sheet keeps printing and saving from putting out pages that no
        // longer match the choices. The reason takes the place of the notes under the preview.
        sheet_.reset();
        notes << QString::fromStdString(laid.failure().reason);
    }
    notes_->setText(notes.join(QLatin1Char('\n')));
    notes_->setVisible(!notes.isEmpty());
    print_->setEnabled(sheet_.has_value());
    save_->setEnabled(sheet_.has_value());
    // Stays on the current page where it can: index 2 is kept if the new sheet has three pages,
    // and falls back to 0 if it has one. A failed layout also returns to page 0.
    ShowPage(page_);
}

void HandoutDialog::ShowPage(int page) {
    const int count = sheet_ ? static_cast<int>(sheet_->pages.size()) : 0;
    // The inner max matters with no pages: count - 1 would be -1, and std::clamp needs an upper
    // bound not below the lower one.
    page_ = std::clamp(page, 0, std::max(0, count - 1));
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < count);
    pageLabel_->setText(count > 0 ? QStringLiteral("Strana %1 z %2").arg(page_ + 1).arg(count) : QString());
    if (count == 0) {
        preview_->setPixmap(QPixmap());
        return;
    }
    // The sheet's width is in points, 72 to the inch, and the page should come out kPreviewWidth
    // pixels wide. For a width of 595 that is about 63 dpi, or about 126 on a screen with a pixel
    // ratio of 2.
    const double dpi = 72.0 * kPreviewWidth / sheet_->width * devicePixelRatioF();
    Outcome<handout::PageImage> image = handout::PageRaster(*sheet_, static_cast<std::size_t>(page_), dpi);
    if (!image) {
        // The text replaces the picture in the label, so no stale page stays on view.
        preview_->setText(QString::fromStdString(image.failure().reason));
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(ToQImage(std::move(image).value()));
    // Tells Qt that the extra pixels are detail, not size: at a ratio of 2, an image 1040 pixels
    // wide still takes up 520.
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    preview_->setPixmap(pixmap);
}

void HandoutDialog::PrintSheet() {
    if (!sheet_) return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so it starts from the paper the sheet was laid out for.
    printer.setPageSize(paper_->currentIndex() == 1 ? QPageSize(QPageSize::Letter) : QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Puts the painter's origin at the corner of the paper instead of the printable area, to match
    // the paper rectangle drawn into below.
    printer.setFullPage(true);
    printer.setDocName(title_->text().trimmed().isEmpty() ? QStringLiteral("Zadání") : title_->text().trimmed());
    if (!dialogs_.Print(this, printer)) return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs_.Error(this, QStringLiteral("Tiskárna zadání nepřijala."));
        return;
    }
    // The sheet's own margins keep it clear of what the printer cannot reach.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    // A printer of 1200 dpi gets a 300 dpi image, one of 96 dpi gets 96. drawImage stretches the
    // image over the whole paper, so the cap changes sharpness but not size.
    const double dpi = std::min<double>(printer.resolution(), kMaxPrintDpi);
    for (std::size_t page = 0; page < sheet_->pages.size(); ++page) {
        // Called only between pages; a call after each one would leave a blank sheet at the end.
        if (page > 0) printer.newPage();
        Outcome<handout::PageImage> image = handout::PageRaster(*sheet_, page, dpi);
        if (!image) {
            painter.end();
            dialogs_.Error(this, QString::fromStdString(image.failure().reason));
            return;
        }
        painter.drawImage(paper, ToQImage(std::move(image).value()));
    }
    painter.end();
}

void HandoutDialog::SaveSheet() {
    if (!sheet_) return;
    const FileDialogSetup setup{
        .fileName = QStringLiteral("Zadani.pdf"),
        .filter = QStringLiteral("PDF (*.pdf);;SVG (*.svg);;Obrázek PNG (*.png)"),
    };
    std::optional<QString> chosen = dialogs_.SaveFileName(this, setup);
    if (!chosen) return;
    QString path = *chosen;
    // A name without one of the three endings is saved as PDF.
    if (!handout::FormatOfPath(Utf8(path))) path += QStringLiteral(".pdf");
    // The path goes out in the system's file name encoding, while the title passed below is UTF-8.
    // The ending ensured above is what gives FormatOfPath a value to dereference.
    const std::string file = QFile::encodeName(path).toStdString();
    const auto written =
        handout::WriteHandout(*sheet_, file, *handout::FormatOfPath(file), Utf8(title_->text().trimmed()));
    if (!written) dialogs_.Error(this, QString::fromStdString(written.failure().reason));
}

}  // namespace sifry
