// The cipher parameter dialog: one count and the skip-blanks choice, shown
// modally by the commands that need them.
#pragma once

#include <optional>

#include <QDialog>

#include "ciphers/commands.h"

class QCheckBox;
class QLabel;
class QPushButton;
class CountField;

namespace sifry {
class Dialogs;
}

class ParameterDialog : public QDialog {
    Q_OBJECT

public:
    explicit ParameterDialog(QWidget* parent = nullptr);

    // Sets the dialog up for a command and shows it through `dialogs`: the
    // count, and the check box where `settings` shows it (otherwise
    // skipBlanks keeps its default); none when it was not confirmed.
    std::optional<sifry::CommandParams> ask(sifry::Dialogs& dialogs, const sifry::DialogSettings& settings);

    // Whether the last button pressed was "OK". Only the two buttons change
    // it; closing the dialog through its frame leaves it as it is, so that
    // the dialog then counts as answered the way it was last time.
    bool okPressedLast() const { return okPressedLast_; }

    QLabel* countLabel;
    CountField* countField;
    QCheckBox* skipBlanksBox;
    QPushButton* okButton;
    QPushButton* cancelButton;

public slots:
    void restoreSavedChoices();
    void pressOk();
    void pressCancel();

protected:
    // The first time the dialog opens, the count field has the focus with its
    // text selected; afterwards the focus stays where the user left it.
    void showEvent(QShowEvent* event) override;
    // Neither Enter nor Escape presses a button; Escape does not close the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* makeButton(const QString& caption, void (ParameterDialog::*handler)());

    bool shownBefore_ = false;
    bool okPressedLast_ = false;
};

extern ParameterDialog* parameterDialog;
