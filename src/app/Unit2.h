// The cipher parameter dialog: one count and the skip-blanks choice, shown
// modally by the commands that need them.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TSpinEdit;

// True when the last button pressed in the dialog was "OK". Only the two
// buttons change it; closing the dialog through its frame leaves it as it is.
extern bool DialogOK;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    QLabel* Label1;
    TSpinEdit* SpinEdit1;
    QCheckBox* CheckBox2;
    QPushButton* Button1;
    QPushButton* Button2;

public slots:
    void FormCreate();
    void Button1Click();
    void Button2Click();

protected:
    // The first time the dialog opens, the count field has the focus with its
    // text selected; afterwards the focus stays where the user left it.
    void showEvent(QShowEvent* event) override;
    // Neither Enter nor Escape presses a button; Escape does not close the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* makeButton(const QString& caption, void (TForm2::*handler)());

    bool shownBefore_ = false;
};

extern TForm2* Form2;
