// The program entry of the window program.
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "app/main_window.h"
#include "app/startup.h"

// Checks for a display first, since QApplication aborts without one, then runs the windows until
// the event loop ends.
int main(int argc, char** argv) {
    if (!DisplayAvailable(std::getenv, argc, argv)) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage());
        return 1;
    }
    QApplication app(argc, argv);
    SetUpApplication(app);
    CreateWindows();
    mainWindow->show();
    const int result = app.exec();
    // Widgets must not outlive the QApplication.
    DestroyWindows();
    return result;
}
