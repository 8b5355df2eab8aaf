// The program entry of the window program.
#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "app/Startup.h"
#include "app/Unit1.h"

int main(int argc, char** argv) {
    // QApplication ends the process itself when it cannot reach a display, so this check comes
    // before it and leaves with status 1.
    if (!DisplayAvailable(std::getenv, argc, argv)) {
        std::fprintf(stderr, "%s\n", NoDisplayMessage());
        return 1;
    }
    QApplication app(argc, argv);
    SetUpApplication(app);
    CreateForms();
    Form1->show();
    const int result = app.exec();
    DestroyForms();
    return result;
}
