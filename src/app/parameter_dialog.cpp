#include "app/parameter_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/count_field.h"
#include "app/documents/dialogs.h"
#include "app/settings_record.h"

ParameterDialog* parameterDialog = nullptr;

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
    okButton = makeButton(QStringLiteral("OK"), &ParameterDialog::pressOk);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = makeButton(QStringLiteral("Zrušit"), &ParameterDialog::pressCancel);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    auto* fields = new QGridLayout;
    fields->addWidget(countLabel, 0, 0);
    fields->addWidget(countField, 0, 1);
    fields->addWidget(skipBlanksBox, 1, 0, 1, 2);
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
    okPressedLast_ = false;
}

std::optional<sifry::CommandParams> ParameterDialog::ask(sifry::Dialogs& dialogs,
                                                         const sifry::DialogSettings& settings) {
    countField->setMaxValue(settings.maxValue);
    countLabel->setText(QString::fromUtf8(settings.label));
    skipBlanksBox->setVisible(settings.checkBoxShown);
    dialogs.ShowModal(*this);
    if (!okPressedLast_) return std::nullopt;
    sifry::CommandParams params;
    params.count = countField->Value();
    if (settings.checkBoxShown) params.skipBlanks = skipBlanksBox->isChecked();
    return params;
}

void ParameterDialog::pressOk() {
    // No clamp of its own: a click takes the focus from the count field, and
    // that pulls the field into range. A count left from a command with a
    // larger maximum reaches the next one when the field was never entered.
    okPressedLast_ = true;
    close();
}

void ParameterDialog::pressCancel() {
    okPressedLast_ = false;
    close();
}

void ParameterDialog::showEvent(QShowEvent* event) {
    setFixedSize(sizeHint());  // the label changes from command to command
    QDialog::showEvent(event);
    // The first showing starts in the count field; later ones keep the focus
    // where the user left it, which Qt restores when the window is activated.
    if (shownBefore_) return;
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
