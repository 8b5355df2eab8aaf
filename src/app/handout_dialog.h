// "Tisk zadání...": the output panel as a handout for the teams, previewed
// with the sheet's choices above it, then printed or saved as PDF, SVG or PNG.
#pragma once

#include <QDialog>
#include <QString>

#include <optional>

#include "ciphers/commands.h"
#include "ciphers/text.h"
#include "handout/layout.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace sifry {

class Dialogs;

// What the handout is made of: both panels' texts (code page 1250) and the
// kind of output the last command wrote into the output panel.
struct HandoutSource {
    OutputKind kind = OutputKind::RunningText;
    Text output;
    Text answer;
    QString title;  // the command's caption without "..."; empty: none
};

class HandoutDialog final : public QDialog {
    Q_OBJECT

public:
    HandoutDialog(HandoutSource source, Dialogs& dialogs, QWidget* parent = nullptr);

    handout::SheetOptions Options() const;
    // The sheet as the preview shows it, or none when it cannot be made.
    const std::optional<handout::Sheet>& sheet() const { return sheet_; }
    int shownPage() const { return page_; }

    // The buttons' work, callable from tests.
    void PrintSheet();
    void SaveSheet();

private:
    void BuildControls();
    void Relayout();
    void ShowPage(int page);

    HandoutSource source_;
    Dialogs& dialogs_;
    std::optional<handout::Sheet> sheet_;
    int page_ = 0;

    QLineEdit* title_ = nullptr;
    QLineEdit* instructions_ = nullptr;
    QComboBox* answerKey_ = nullptr;
    QComboBox* copies_ = nullptr;
    QComboBox* paper_ = nullptr;
    QCheckBox* groups_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QLabel* notes_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace sifry
