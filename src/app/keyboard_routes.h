// Keyboard routes into the main window's menus and commands that the menu
// items alone do not give: F10 opens the menu bar, and the file keys act on
// the panel the user is in.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QMenuBar;
class QWidget;

namespace sifry {

// F10 opens the first menu of the bar, from anywhere in its window.
void OpenMenuBarOnF10(QMenuBar& bar);

// Keys that belong to the panel with the focus: each key sits on the menu
// item of that panel, so the menu shows it where it acts; on the input
// panel's item when neither panel has the focus.
class PanelKeys : public QObject {
public:
    // `output` is the output panel inside `window`; anywhere else in the
    // window counts as the input panel.
    PanelKeys(QWidget* output, QWidget* window);

    // The platform's keys for `key` run `inputItem` or `outputItem`,
    // whichever panel the user is in.
    void add(QKeySequence::StandardKey key, QAction* inputItem, QAction* outputItem);

private:
    struct Route {
        QList<QKeySequence> keys;
        QAction* input;
        QAction* output;
    };

    void focusChanged(QWidget* now);
    void place(bool output);

    QWidget* output_;
    QWidget* window_;
    QList<Route> routes_;
    bool onOutput_ = false;
};

}  // namespace sifry
