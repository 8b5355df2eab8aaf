#include "app/parameter_dialog.h"

#include <string>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/count_field.h"
#include "app/documents/dialogs.h"
#include "app/settings_record.h"
#include "ciphers/cp1250.h"

ParameterDialog* parameterDialog = nullptr;

namespace {

QString FromCp1250(std::string_view bytes) { return QString::fromStdString(sifry::Cp1250ToUtf8(bytes)); }

// A character as the key's messages quote it: „x“, or its code when it
// cannot be seen.
std::string QuotedTyped(char32_t c) {
    if (c == 0 || !QChar::isPrint(c)) return "znak s kódem " + std::to_string(static_cast<std::uint32_t>(c));
    std::string utf8;
    sifry::AppendUtf8(utf8, c);
    return "„" + utf8 + "“";
}

}  // namespace

sifry::Outcome<sifry::Text> KeyForCommand(const QString& typed, const sifry::CipherCommand& command) {
    sifry::Utf8Error error;
    std::optional<sifry::Text> key = sifry::Utf8ToCp1250(typed.toStdString(), &error);
    if (!key) {
        // The same sentence as for any other character that is no letter.
        return sifry::Failure{"Klíč smí obsahovat jen písmena: " + QuotedTyped(error.character) + " na " +
                                  std::to_string(error.column) + ". místě klíče mezi ně nepatří.",
                              std::nullopt};
    }
    sifry::CommandParams params;
    params.key = std::move(*key);
    if (sifry::Status checked = sifry::CheckKey(command, params); !checked) return checked.failure();
    return std::move(params.key);
}

ParameterDialog::ParameterDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("parameterDialog"));
    setWindowTitle(QStringLiteral("Nastavení šifry"));

    countLabel = new QLabel(QStringLiteral("Počet vložených znaků:"), this);
    countLabel->setObjectName(QStringLiteral("countLabel"));
    countField = new CountField(this);
    countField->setObjectName(QStringLiteral("countField"));
    countField->setMinValue(1);
    countField->setMaxValue(100);
    countField->setValue(1);
    countLabel->setBuddy(countField);
    skipBlanksBox = new QCheckBox(QStringLiteral("Vypouštět mezerzy a prázdné znaky"), this);
    skipBlanksBox->setObjectName(QStringLiteral("skipBlanksBox"));
    skipBlanksBox->setChecked(true);
    keyLabel = new QLabel(QStringLiteral("Klíč:"), this);
    keyLabel->setObjectName(QStringLiteral("keyLabel"));
    keyField = new QLineEdit(this);
    keyField->setObjectName(QStringLiteral("keyField"));
    keyField->setMaxLength(static_cast<int>(kMaxSavedKeySize));
    // Room for a key phrase, not only a word: about as wide as the count's row.
    keyField->setMinimumWidth(keyField->fontMetrics().averageCharWidth() * 32);
    keyLabel->setBuddy(keyField);
    keyLabel->hide();  // shown only for the commands that take a key
    keyField->hide();
    okButton = makeButton(QStringLiteral("OK"), &ParameterDialog::pressOk);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = makeButton(QStringLiteral("Zrušit"), &ParameterDialog::pressCancel);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* fields = new QGridLayout;
    fields->addWidget(countLabel, 0, 0);
    fields->addWidget(countField, 0, 1);
    fields->addWidget(skipBlanksBox, 1, 0, 1, 2);
    fields->addWidget(keyLabel, 2, 0);
    fields->addWidget(keyField, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addLayout(fields);
    layout->addSpacing(20);
    layout->addLayout(buttons);
    restoreSavedChoices();
}

QPushButton* ParameterDialog::makeButton(const QString& caption, void (ParameterDialog::*handler)()) {
    auto* button = new QPushButton(caption, this);
    button->setAutoDefault(false);
    button->setDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void ParameterDialog::restoreSavedChoices() {
    countField->setValue(savedSettings.count);
    skipBlanksBox->setChecked(savedSettings.skipBlanks);
    keyField->setText(FromCp1250(savedSettings.key));
    okPressedLast_ = false;
}

std::optional<sifry::Text> ParameterDialog::typedKey() const {
    return sifry::Utf8ToCp1250(keyField->text().toStdString());
}

std::optional<sifry::CommandParams> ParameterDialog::ask(sifry::Dialogs& dialogs,
                                                         const std::optional<sifry::DialogSettings>& settings,
                                                         const sifry::CipherCommand& command) {
    if (settings) {
        countField->setMaxValue(settings->maxValue);
        countLabel->setText(QString::fromUtf8(settings->label));
    }
    const bool keyed = command.keyWord != sifry::KeyWord::None;
    countLabel->setVisible(settings.has_value());
    countField->setVisible(settings.has_value());
    skipBlanksBox->setVisible(settings && settings->checkBoxShown);
    keyLabel->setVisible(keyed);
    keyField->setVisible(keyed);
    keyField->setPlaceholderText(command.keyWord == sifry::KeyWord::Optional ? QStringLiteral("nepovinný") : QString());
    keyCommand_ = keyed ? &command : nullptr;
    dialogs_ = &dialogs;
    dialogs.ShowModal(*this);
    dialogs_ = nullptr;
    keyCommand_ = nullptr;
    if (!okPressedLast_) return std::nullopt;

    sifry::CommandParams params;
    if (settings) params.count = countField->Value();
    if (settings && settings->checkBoxShown) params.skipBlanks = skipBlanksBox->isChecked();
    if (keyed) {
        // "OK" lets no such key through; closed through its frame after an
        // earlier "OK", the dialog may still hold one: then nothing runs.
        sifry::Outcome<sifry::Text> key = KeyForCommand(keyField->text(), command);
        if (!key) {
            dialogs.Error(parentWidget(), QString::fromStdString(key.failure().reason));
            return std::nullopt;
        }
        params.key = std::move(key).value();
    }
    return params;
}

bool ParameterDialog::keyAccepted() {
    if (keyCommand_ == nullptr) return true;
    const sifry::Outcome<sifry::Text> key = KeyForCommand(keyField->text(), *keyCommand_);
    if (key) return true;
    if (dialogs_ != nullptr) dialogs_->Error(this, QString::fromStdString(key.failure().reason));
    // Back in the field with the text as it was typed, to be mended.
    activateWindow();
    keyField->setFocus(Qt::OtherFocusReason);
    return false;
}

void ParameterDialog::pressOk() {
    // No clamp of its own: a click takes the focus from the count field, and
    // that pulls the field into range. A count left from a command with a
    // larger maximum reaches the next one when the field was never entered.
    if (!keyAccepted()) {
        okPressedLast_ = false;  // this press did not answer the dialog
        return;
    }
    okPressedLast_ = true;
    close();
}

void ParameterDialog::pressCancel() {
    okPressedLast_ = false;
    close();
}

void ParameterDialog::showEvent(QShowEvent* event) {
    setFixedSize(sizeHint());  // the label and the fields shown change from command to command
    QDialog::showEvent(event);
    // A key is typed anew more often than kept: its field starts with the key
    // selected, so typing replaces it and "OK" keeps it.
    if (keyField->isVisibleTo(this)) {
        keyField->setFocus(Qt::OtherFocusReason);
        keyField->selectAll();
        return;
    }
    // The first showing starts in the count field; later ones keep the focus
    // where the user left it, which Qt restores when the window is activated,
    // unless that was the key field, now hidden.
    const QWidget* focused = focusWidget();
    if (shownBefore_ && focused != nullptr && focused->isVisibleTo(this)) return;
    shownBefore_ = true;
    countField->setFocus(Qt::OtherFocusReason);
    countField->selectAll();
}

void ParameterDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Enter:
        case Qt::Key_Return:
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}
