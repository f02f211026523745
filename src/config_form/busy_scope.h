#pragma once
#include <windows.h>

#include "config_form/close_guard.h"
#include "ui/input_hold.h"

namespace folivex {

// The one scope of every wait of the window that keeps messages flowing (a held file, a scan,
// a check, the spare child): no user input reaches the window or its dialogs meanwhile, and a
// close or a session end, posted or sent, waits for it as for a box and is taken once the
// wait is over. The action that waited then asks the guard's GoesOn() before it goes on.
class BusyScope {
public:
    BusyScope(CloseGuard& guard, HWND window) : wait_(guard), hold_(window) {}

private:
    CloseGuard::Wait wait_;  // left last: a close it held comes after those the hold kept
    ui::InputHold hold_;
};

}  // namespace folivex
