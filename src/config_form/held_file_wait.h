#pragma once
#include <windows.h>

#include "config_form/close_guard.h"
#include "config_model/file_io.h"

namespace folivex {

// While the model waits out a file another program holds for a moment, the window keeps
// painting and answering: the busy cursor shows, the user's input waits (the window is
// disabled), a close from outside waits for the save to end, and every other message flows.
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
