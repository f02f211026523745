/*
 * Sends keyboard input to the control that has the focus and tells whether a list box shows its
 * selection. Keys are posted to the window GetFocus returns and then processed, so the intended
 * control must be focused first.
 */
#include "list_fixture.h"

#include <cwctype>

#include "ui/form.h"

namespace folivex::test {

void TypeKeys(const std::wstring& text) {
    for (wchar_t c : text) {
        PostMessageW(GetFocus(), WM_CHAR, c, 1);
        ui::ProcessPendingMessages();
    }
}

void PressWithCtrl(UINT key) {
    HeldKeys ctrl{VK_CONTROL};
    PressKey(key);
}

namespace {

void PostMenuRequest(bool byShiftF10) {
    HWND focus = GetFocus();
    if (byShiftF10) {
        PostMessageW(focus, WM_SYSKEYDOWN, VK_F10, 1);
        PostMessageW(focus, WM_SYSKEYUP, VK_F10, 0xC0000001);
    } else {
        PostMessageW(focus, WM_KEYDOWN, VK_APPS, 1);
        PostMessageW(focus, WM_KEYUP, VK_APPS, 0xC0000001);
    }
}

}  // namespace

void PressShiftF10() {
    HeldKeys shift{VK_SHIFT};
    PostMenuRequest(true);
    ui::ProcessPendingMessages();
}

void MenuKeyThen(wchar_t accessKey, bool byShiftF10) {
    BYTE state[256]{};
    if (byShiftF10) state[VK_SHIFT] = 0x80;
    SetKeyboardState(state);
    // All keys are posted before any is processed: an open menu runs its own message loop, so the
    // access key must already be waiting in the queue.
    PostMenuRequest(byShiftF10);
    // The key alone: the menu makes its character itself.
    HWND focus = GetFocus();
    const UINT vk = static_cast<UINT>(towupper(accessKey));
    PostMessageW(focus, WM_KEYDOWN, vk, 1);
    PostMessageW(focus, WM_KEYUP, vk, 0xC0000001);
    ui::ProcessPendingMessages();
    BYTE none[256]{};
    SetKeyboardState(none);
}

bool SelectionInView(const ui::ListBox& list) {
    const int selected = list.ItemIndex();
    const int top = static_cast<int>(SendMessageW(list.Handle(), LB_GETTOPINDEX, 0, 0));
    RECT client{};
    GetClientRect(list.Handle(), &client);
    const int itemHeight = static_cast<int>(SendMessageW(list.Handle(), LB_GETITEMHEIGHT, 0, 0));
    // Counts whole rows only: 100 pixels at 16 per row give 6. A row cut off at the bottom is not
    // in view.
    const int visible = itemHeight > 0 ? client.bottom / itemHeight : 0;
    return selected >= top && selected < top + visible;
}

}  // namespace folivex::test
