// The seam through which the window shows its modal dialogs and message
// boxes, so that tests can stand in for the person in front of it.
#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QString>

class QDialog;
class QWidget;

class DialogHost {
public:
    virtual ~DialogHost() = default;

    // Shows the dialog modally and returns when it has closed.
    virtual void showModal(QDialog& dialog);
    // A plain message box titled "Šifry" with one "OK" button.
    virtual void message(QWidget* parent, const QString& text);
    // An error box titled "Šifry" with one "OK" button.
    virtual void error(QWidget* parent, const QString& text);
    // The font and colour dialogs; nothing when cancelled. The window asks
    // them through its document dialogs (WindowDocumentDialogs), which add
    // each panel's own last font.
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial);
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial);

    // The Qt implementation every window starts with.
    static DialogHost& standard();
};
