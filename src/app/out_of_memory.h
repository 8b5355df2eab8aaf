// Running out of memory in a command of the window ends that command with a
// message box; the program and both panels stay as they were.
#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace sifry {

class Dialogs;

// "Na tuto operaci nestačí paměť počítače. …"
QString OutOfMemoryMessage();

// Runs `work`. When memory runs out on the way (std::bad_alloc), `restore`
// puts back what `work` had already changed, and the message is shown through
// `dialogs` as an error. Returns whether `work` completed.
bool RunWithinMemory(Dialogs& dialogs, QWidget* parent, const std::function<void()>& work,
                     const std::function<void()>& restore = {});

}  // namespace sifry
