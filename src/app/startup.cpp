#include "app/startup.h"

#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QApplication>

#include "app/desktop.h"
#include "app/main_window.h"
#include "app/parameter_dialog.h"
#include "app/translations.h"

bool DisplayAvailable(const std::function<const char*(const char*)>& env, int argc, char** argv) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = env(name);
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
#if defined(__GLIBC__)
    // Texts of many megabytes come and go with every command. A fixed
    // threshold keeps each big buffer in a mapping of its own, given back to
    // the system when freed; left to itself, glibc raises the threshold after
    // the first big free and keeps the following ones in the heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    app.setApplicationName(QStringLiteral("sifry"));
    // No application display name: Qt would append it to every window title
    // but the main window's, and each window shows its caption exactly.
    UseCzech(app);
    SetUpDesktop(app);
}

void CreateWindows() {
    mainWindow = new MainWindow;
    parameterDialog = new ParameterDialog(mainWindow);
}

void DestroyWindows() {
    delete mainWindow;  // owns parameterDialog
    mainWindow = nullptr;
    parameterDialog = nullptr;
}
