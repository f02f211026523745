#pragma once
#include <windows.h>

#include "config_form/close_guard.h"
#include "config_model/file_io.h"

namespace folivex {

// While the model waits out a file another program holds for a moment, the window keeps
// painting and its timers run, but it takes no input: a busy scope lasts for every pause, so
// no second action starts inside the save, and a close or a session end is taken once the
// save is over.
class HeldFileWait {
public:
    HeldFileWait(HWND window, CloseGuard& guard);

private:
    void Pause(unsigned milliseconds);

    HWND window_;
    CloseGuard& guard_;
    PauseForHolds pause_;
};

}  // namespace folivex
