/*
 * Forwards each request unchanged and returns the answer as it came, so an empty optional reaches
 * the caller as such.
 */
#include "app/WindowDocumentDialogs.h"

#include "app/DialogHost.h"

std::optional<QString> WindowDocumentDialogs::GetOpenFileName(QWidget* parent, const sifry::FileDialogSetup& setup) {
    return qt_.GetOpenFileName(parent, setup);
}

std::optional<QString> WindowDocumentDialogs::GetSaveFileName(QWidget* parent, const sifry::FileDialogSetup& setup) {
    return qt_.GetSaveFileName(parent, setup);
}

bool WindowDocumentDialogs::ExecPrintDialog(QWidget* parent, QPrinter& printer) {
    return qt_.ExecPrintDialog(parent, printer);
}

std::optional<QColor> WindowDocumentDialogs::GetColor(QWidget* parent, const QColor& initial) {
    // `host_` must hold a callable, as an empty std::function throws when called; the reference is
    // used at once and not kept.
    return host_().chooseColor(parent, initial);
}

std::optional<QFont> WindowDocumentDialogs::RunFontDialog(QWidget* parent, const QFont& initial) {
    return host_().chooseFont(parent, initial);
}
