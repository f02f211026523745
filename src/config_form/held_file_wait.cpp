/*
 * Waits out a pause on the calling thread while still handling its messages, under one BusyScope.
 */
#include "config_form/held_file_wait.h"

#include "config_form/busy_scope.h"
#include "ui/form.h"

namespace folivex {

HeldFileWait::HeldFileWait(HWND window, CloseGuard& guard)
    : window_(window), guard_(guard), pause_([this](unsigned milliseconds) { Pause(milliseconds); }) {}

void HeldFileWait::Pause(unsigned milliseconds) {
    const BusyScope busy(guard_, window_);
    const ULONGLONG end = GetTickCount64() + milliseconds;
    // A message ends the wait early: woken after 50 of 200 ms, the loop waits the remaining 150.
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        ui::ProcessPendingMessages();
    }
}

}  // namespace folivex
