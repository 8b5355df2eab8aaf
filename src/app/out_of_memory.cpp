#include "app/out_of_memory.h"

#include <new>

#include "app/documents/dialogs.h"

namespace sifry {

QString OutOfMemoryMessage() {
    return QStringLiteral("Na tuto operaci nestačí paměť počítače. Text v obou panelech zůstal, jak byl.");
}

bool RunWithinMemory(Dialogs& dialogs, QWidget* parent, const std::function<void()>& work,
                     const std::function<void()>& restore) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        // What failed has been unwound and freed by now, so putting the old
        // text back and showing the box have the memory they need.
    }
    if (restore) {
        try {
            restore();
        } catch (const std::bad_alloc&) {
            // The message below still tells the user what happened.
        }
    }
    dialogs.Error(parent, OutOfMemoryMessage());
    return false;
}

}  // namespace sifry
