/*
 * Supplies a pause that keeps handling messages while the window is disabled and the wait cursor
 * shows.
 */
#include "config_form/held_file_wait.h"

#include "ui/form.h"

namespace folivex {

HeldFileWait::HeldFileWait(HWND window, CloseGuard& guard)
    : window_(window), guard_(guard), pause_([this](unsigned milliseconds) { Pause(milliseconds); }) {}

void HeldFileWait::Pause(unsigned milliseconds) {
    const CloseGuard::Wait wait(guard_);
    const HWND focus = GetFocus();
    // A window that was already disabled is left so afterwards.
    const bool enabled = IsWindow(window_) && IsWindowEnabled(window_);
    if (enabled) EnableWindow(window_, FALSE);
    const HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        // Returns early when a message arrives, so the loop works out the remaining time anew.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        ui::ProcessPendingMessages();
    }
    SetCursor(previous);
    // Messages handled during the pause may have destroyed the window.
    if (!enabled || !IsWindow(window_)) return;
    EnableWindow(window_, TRUE);
    if (focus && IsWindow(focus)) SetFocus(focus);
}

}  // namespace folivex
