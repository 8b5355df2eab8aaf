#include "app/Unit2.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Setup.h"
#include "app/SpinEdit.h"

bool DialogOK = false;
TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Nastavení šifry"));

    Label1 = new QLabel(QStringLiteral("Počet vložených znaků:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SpinEdit1 = new TSpinEdit(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setMinValue(1);
    SpinEdit1->setMaxValue(100);
    SpinEdit1->setValue(1);
    Label1->setBuddy(SpinEdit1);
    CheckBox2 = new QCheckBox(QStringLiteral("Vypouštět mezerzy a prázdné znaky"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    Button1 = makeButton(QStringLiteral("OK"), &TForm2::Button1Click);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = makeButton(QStringLiteral("Zrušit"), &TForm2::Button2Click);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(SpinEdit1, 0, 1);
    fields->addWidget(CheckBox2, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addLayout(fields);
    layout->addSpacing(20);
    layout->addLayout(buttons);
    FormCreate();
}

QPushButton* TForm2::makeButton(const QString& caption, void (TForm2::*handler)()) {
    auto* button = new QPushButton(caption, this);
    button->setAutoDefault(false);
    button->setDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void TForm2::FormCreate() {
    SpinEdit1->setValue(Setup.Count);
    CheckBox2->setChecked(Setup.SkipBlanks);
    DialogOK = false;
}

void TForm2::Button1Click() {
    // No clamp of its own: a click takes the focus from the count field, and
    // that pulls the field into range. A count left from a command with a
    // larger maximum reaches the next one when the field was never entered.
    DialogOK = true;
    close();
}

void TForm2::Button2Click() {
    DialogOK = false;
    close();
}

void TForm2::showEvent(QShowEvent* event) {
    setFixedSize(sizeHint());  // the label changes from command to command
    QDialog::showEvent(event);
    // The first showing starts in the count field; later ones keep the focus
    // where the user left it, which Qt restores when the window is activated.
    if (shownBefore_) return;
    shownBefore_ = true;
    SpinEdit1->setFocus(Qt::OtherFocusReason);
    SpinEdit1->selectAll();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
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
