// The solver's dialog ("Rozluštit..."): what the solver found, as a Czech
// sentence at the top, and the ranked readings of the input panel's text,
// best first, each with its recipe, how well it reads next to the best, and
// the start of its text; the whole reading under the list. Arrow keys move
// through them, Enter (or a double click, or "Použít") chooses one, Escape
// closes the dialog.
#pragma once

#include <optional>

#include <QDialog>
#include <QString>

#include "solver/solver.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// The recipe as the window names it: the decoders' menu captions, with the
// count in brackets, a chain joined by an arrow.
QString RecipeCaption(const sifry::Recipe& recipe);

// The sentences that say what the solver found, one a line; none for a
// decoding that is sure.
QString VerdictText(const sifry::SolveResult& result);

// Runs the solver on `text` beside the window's event loop, so that the
// window goes on painting. A run that takes a while shows its progress in a
// modal window with "Zrušit" (Escape): the run then stops, and gives none.
std::optional<sifry::SolveResult> SolveWithProgress(QWidget* parent, const sifry::Text& text);

class SolverDialog : public QDialog {
    Q_OBJECT

public:
    // `cipherText` is the text the result was found in: a reading kept only
    // in part is decoded again from it when chosen.
    SolverDialog(sifry::SolveResult result, sifry::Text cipherText, QWidget* parent = nullptr);

    QTreeWidget* candidateList() const { return list_; }
    QPushButton* useButton() const { return use_; }
    QLabel* verdictLabel() const { return verdict_; }
    QPlainTextEdit* readingView() const { return reading_; }
    // The candidate chosen when the dialog was accepted, else none.
    const sifry::Candidate* chosen() const;
    // The chosen candidate's whole text, else none.
    std::optional<sifry::Text> chosenText() const;

private:
    void showReading(int row);

    sifry::SolveResult result_;
    sifry::Text cipherText_;
    QLabel* verdict_;
    QTreeWidget* list_;
    QPlainTextEdit* reading_;
    QPushButton* use_;
};
