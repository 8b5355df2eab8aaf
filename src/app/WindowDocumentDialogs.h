// The document dialogs the window starts with: Qt's file and print dialogs,
// and the font and colour dialogs of the window's DialogHost, so that one
// seam answers every font and colour question the window asks.
#pragma once

#include <functional>

#include "app/documents/document_dialogs.h"

class DialogHost;

class WindowDocumentDialogs final : public sifry::DocumentDialogs {
public:
    // `host` is asked each time, so a host put in later is used.
    explicit WindowDocumentDialogs(std::function<DialogHost&()> host) : host_(std::move(host)) {}

    std::optional<QString> GetOpenFileName(QWidget* parent, const sifry::FileDialogSetup& setup) override;
    std::optional<QString> GetSaveFileName(QWidget* parent, const sifry::FileDialogSetup& setup) override;
    bool ExecPrintDialog(QWidget* parent, QPrinter& printer) override;
    std::optional<QColor> GetColor(QWidget* parent, const QColor& initial) override;

protected:
    std::optional<QFont> RunFontDialog(QWidget* parent, const QFont& initial) override;

private:
    std::function<DialogHost&()> host_;
    sifry::QtDocumentDialogs qt_;
};
