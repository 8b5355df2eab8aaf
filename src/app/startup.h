// Program start: the display check and the creation of the two windows.
#pragma once

#include <functional>

class QApplication;

// Whether Qt can open a window: an X or Wayland display, or a platform
// chosen explicitly (QT_QPA_PLATFORM or -platform). `env` reads a variable.
bool DisplayAvailable(const std::function<const char*(const char*)>& env, int argc, char** argv);

// The one line printed when there is nowhere to show the window.
const char* NoDisplayMessage();

// Application name, Qt's texts in Czech, and the desktop details (icon, id).
void SetUpApplication(QApplication& app);

// Creates the main window, then the parameter dialog (which reads what the main window loaded), in this order.
void CreateWindows();
// Destroys both windows.
void DestroyWindows();
