// The solver's dialog ("Rozluštit..."): the ranked readings of the input
// panel's text, best first, each with its recipe, score and the start of its
// text. Arrow keys move through them, Enter (or a double click, or "Použít")
// chooses one, Escape closes the dialog.
#pragma once

#include <optional>
#include <vector>

#include <QDialog>
#include <QString>

#include "solver/solver.h"

class QPushButton;
class QTreeWidget;

// The recipe as the window names it: the decoders' menu captions, with the
// count in brackets, a chain joined by an arrow.
QString RecipeCaption(const sifry::Recipe& recipe);

class SolverDialog : public QDialog {
    Q_OBJECT

public:
    explicit SolverDialog(std::vector<sifry::Candidate> candidates, QWidget* parent = nullptr);

    QTreeWidget* candidateList() const { return list_; }
    QPushButton* useButton() const { return use_; }
    // The candidate chosen when the dialog was accepted, else none.
    const sifry::Candidate* chosen() const;

private:
    std::vector<sifry::Candidate> candidates_;
    QTreeWidget* list_;
    QPushButton* use_;
};
