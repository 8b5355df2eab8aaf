/*
 * Lets one set of standard keys serve two panels. Each key is registered with a pair of menu
 * actions, and PanelKeys gives it to the action of the panel the user is in, switching as the
 * application reports focus changes. A separate helper makes F10 open the first menu.
 */
#include "app/keyboard_routes.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QShortcut>

namespace sifry {

void OpenMenuBarOnF10(QMenuBar& bar) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F10), bar.window());
    key->setObjectName(QStringLiteral("OpenMenuBar"));
    QObject::connect(key, &QShortcut::activated, &bar, [&bar] {
        const QList<QAction*> menus = bar.actions();
        if (!menus.isEmpty()) bar.setActiveAction(menus.first());
    });
}

PanelKeys::PanelKeys(QWidget* output, QWidget* window) : QObject(window), output_(output), window_(window) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
}

void PanelKeys::add(QKeySequence::StandardKey key, QAction* inputItem, QAction* outputItem) {
    routes_.append(Route{QKeySequence::keyBindings(key), inputItem, outputItem});
    // Places all routes again, so the new pair has its keys at once and not only after the next
    // focus change.
    place(onOutput_);
}

void PanelKeys::focusChanged(QWidget* now) {
    // Focus leaving for a dialog, the menus or another program changes
    // nothing: the keys stay where the user was.
    if (now ? now->window() != window_ : QApplication::activeWindow() != window_) return;
    if (qobject_cast<QMenuBar*>(now)) return;
    const bool output = now && (now == output_ || output_->isAncestorOf(now));
    if (output != onOutput_) place(output);
}

void PanelKeys::place(bool output) {
    onOutput_ = output;
    // One action of each pair is cleared before the other gets the keys, since Qt treats a
    // shortcut held by two active actions as ambiguous and triggers neither.
    for (const Route& route : routes_) {
        (output ? route.input : route.output)->setShortcuts({});
        (output ? route.output : route.input)->setShortcuts(route.keys);
    }
}

}  // namespace sifry
