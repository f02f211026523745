#include "ui/input_hold.h"

#include <vector>

namespace folivex::ui {
namespace {

// The thread's holds and the closes they keep; every window of the program lives on one thread.
thread_local int depth = 0;
thread_local std::vector<MSG> keptCloses;

bool IsClose(const MSG& msg) {
    return msg.message == WM_CLOSE || (msg.message == WM_SYSCOMMAND && (msg.wParam & 0xFFF0) == SC_CLOSE);
}

// What the user does, and what a tool posts in the user's place.
bool IsUserInput(UINT message) {
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST) return true;
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) return true;
    if (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) return true;
    switch (message) {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_NOTIFY:
    case WM_CONTEXTMENU:
    case WM_APPCOMMAND:
    case WM_HOTKEY:
    case WM_HELP:
    case BM_CLICK:
    case WM_NCMOUSEHOVER:
    case WM_NCMOUSELEAVE:
    case WM_MOUSEHOVER:
    case WM_MOUSELEAVE: return true;
    default: return false;
    }
}

}  // namespace

InputHold::InputHold(HWND window) : window_(window) {
    ++depth;
    if (!window_ || !IsWindow(window_)) return;
    focus_ = GetFocus();
    disabled_ = IsWindowEnabled(window_) != FALSE;
    if (disabled_) EnableWindow(window_, FALSE);
    cursor_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

InputHold::~InputHold() {
    if (window_) SetCursor(cursor_);
    if (disabled_ && IsWindow(window_)) {
        EnableWindow(window_, TRUE);
        if (focus_ && IsWindow(focus_)) SetFocus(focus_);
    }
    if (--depth > 0) return;
    // Posted: the action that waited ends first, then the close comes back.
    std::vector<MSG> closes;
    closes.swap(keptCloses);
    for (const MSG& close : closes)
        if (IsWindow(close.hwnd)) PostMessageW(close.hwnd, close.message, close.wParam, close.lParam);
}

bool InputHold::Active() { return depth > 0; }

bool InputHold::CloseKept() { return !keptCloses.empty(); }

bool TakenByHold(const MSG& msg) {
    if (depth == 0) {
        if (!msg.hwnd || IsClose(msg) || !IsUserInput(msg.message)) return false;
        const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
        return root && !IsWindowEnabled(root);
    }
    if (IsClose(msg)) {
        // One close per window is enough to come back.
        for (const MSG& kept : keptCloses)
            if (kept.hwnd == msg.hwnd && kept.message == msg.message) return true;
        keptCloses.push_back(msg);
        return true;
    }
    return IsUserInput(msg.message);
}

}  // namespace folivex::ui
