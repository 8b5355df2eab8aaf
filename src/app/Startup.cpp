/*
 * Holds the steps main runs around the event loop: the display check before QApplication exists,
 * the application's set-up, then the making and deleting of the two global forms.
 */
#include "Startup.h"

#include <cstring>

#include <QApplication>

#include "Desktop.h"
#include "Messages.h"
#include "Unit1.h"
#include "Unit2.h"

bool DisplayAvailable(const std::function<const char*(const char*)>& env, int argc, char** argv) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = env(name);
        // A variable set to an empty string counts as unset; no connection is tried.
        if (value && *value) return true;
    }
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
    return false;
}

const char* NoDisplayMessage() {
    return "sifry: no display found (DISPLAY and WAYLAND_DISPLAY are not set); run it in a desktop session, "
           "under xvfb-run, or with QT_QPA_PLATFORM=offscreen";
}

void SetUpApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("sifry"));
    app.setApplicationDisplayName(messages::AppTitle());
    SetUpDesktop(app);
}

void CreateForms() {
    Form1 = new TForm1;
    // Form1 must exist first, since it is passed here as the parent.
    Form2 = new TForm2(Form1);
}

void DestroyForms() {
    delete Form1;  // owns Form2
    Form1 = nullptr;
    Form2 = nullptr;
}
