// The cipher parameter dialog: one count and the skip-blanks choice, and a
// key word for the commands that take one, shown modally by the commands
// that need them.
#pragma once

#include <optional>

#include <QDialog>

#include "ciphers/commands.h"

class QCheckBox;
class QLabel;
class QLineEdit;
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
    // count where there are `settings`, the check box where they show it
    // (otherwise skipBlanks keeps its default), and the key where `command`
    // takes one; none when it was not confirmed. "OK" with a key that does
    // not do for `command` tells why and keeps the dialog open; closed
    // through its frame as confirmed with such a key, it tells why and none.
    std::optional<sifry::CommandParams> ask(sifry::Dialogs& dialogs,
                                            const std::optional<sifry::DialogSettings>& settings,
                                            const sifry::CipherCommand& command);

    // The key field's text in code page 1250; none when it holds a character
    // the code page lacks.
    std::optional<sifry::Text> typedKey() const;

    // Whether the last button pressed was "OK". Only the two buttons change
    // it; closing the dialog through its frame leaves it as it is, so that
    // the dialog then counts as answered the way it was last time.
    bool okPressedLast() const { return okPressedLast_; }

    QLabel* countLabel;
    CountField* countField;
    QCheckBox* skipBlanksBox;
    QLabel* keyLabel;
    QLineEdit* keyField;
    QPushButton* okButton;
    QPushButton* cancelButton;

public slots:
    void restoreSavedChoices();
    void pressOk();
    void pressCancel();

protected:
    // The first time the dialog opens, the count field has the focus with its
    // text selected; afterwards the focus stays where the user left it. Where
    // the key field is shown it takes the focus, its text selected, each time.
    void showEvent(QShowEvent* event) override;
    // Neither Enter nor Escape presses a button; Escape does not close the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* makeButton(const QString& caption, void (ParameterDialog::*handler)());
    // Whether the key field's text does for the command being asked about;
    // when not, the person is told why and is back in the field.
    bool keyAccepted();

    bool shownBefore_ = false;
    bool okPressedLast_ = false;
    // While ask() runs: whom to tell about a wrong key, and the command whose
    // key is asked for (none when the key field is hidden).
    sifry::Dialogs* dialogs_ = nullptr;
    const sifry::CipherCommand* keyCommand_ = nullptr;
};

extern ParameterDialog* parameterDialog;

// The key typed for `command` as it reaches the command, in code page 1250:
// or why it does not do (CheckKey's reason, or the character the code page
// lacks, with its place among the characters typed).
sifry::Outcome<sifry::Text> KeyForCommand(const QString& typed, const sifry::CipherCommand& command);
