#include "ui/action_list_box.h"

#include <windowsx.h>

#include <algorithm>

namespace folivex::ui {

void ActionListBox::ScrollSelectionIntoView() {
    const int index = ItemIndex();
    if (index < 0) return;
    const int top = static_cast<int>(SendMessageW(hwnd_, LB_GETTOPINDEX, 0, 0));
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int itemHeight = static_cast<int>(SendMessageW(hwnd_, LB_GETITEMHEIGHT, 0, 0));
    const int visible = itemHeight > 0 ? std::max(1, static_cast<int>(client.bottom / itemHeight)) : 1;
    if (index < top)
        SendMessageW(hwnd_, LB_SETTOPINDEX, index, 0);
    else if (index >= top + visible)
        SendMessageW(hwnd_, LB_SETTOPINDEX, index - visible + 1, 0);
}

void ActionListBox::ShowMenuByKeyboard() {
    if (!onContextMenu) return;
    RECT place{};
    if (ItemIndex() < 0 || SendMessageW(hwnd_, LB_GETITEMRECT, ItemIndex(), reinterpret_cast<LPARAM>(&place)) == LB_ERR)
        GetClientRect(hwnd_, &place);
    RECT client{};
    GetClientRect(hwnd_, &client);
    POINT at{place.left + (place.bottom - place.top) / 2, std::clamp(place.bottom, client.top, client.bottom)};
    ClientToScreen(hwnd_, &at);
    onContextMenu(at);
}

LRESULT ActionListBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_GETDLGCODE: {
        LRESULT code = ListBox::HandleMessage(msg, wp, lp);
        // Enter acts on the entry instead of going to the window.
        const auto* key = reinterpret_cast<const MSG*>(lp);
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN && onOpen) code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        if (wp == VK_RETURN && onOpen) return onOpen(), 0;
        if (wp == VK_DELETE && onDelete) return onDelete(), 0;
        if (wp == VK_F2 && onRename) return onRename(), 0;
        if (wp == VK_APPS && onContextMenu) return 0;  // the menu comes at the key's release
        break;
    case WM_KEYUP:
        if (wp == VK_APPS && onContextMenu) return ShowMenuByKeyboard(), 0;
        break;
    case WM_CHAR:
        if (wp == L'\r' && onOpen) return 0;
        break;
    // Taken here: the default handling would also enter the window's menu at F10's release.
    case WM_SYSKEYDOWN:
        if (wp == VK_F10 && GetKeyState(VK_SHIFT) < 0 && onContextMenu) return ShowMenuByKeyboard(), 0;
        break;
    case WM_SYSKEYUP:
        if (wp == VK_F10 && onContextMenu) return 0;
        break;
    case WM_CONTEXTMENU:
        if (!onContextMenu) break;
        if (lp == -1) return ShowMenuByKeyboard(), 0;
        {
            POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, inList = at;
            ScreenToClient(hwnd_, &inList);
            const LRESULT hit = SendMessageW(hwnd_, LB_ITEMFROMPOINT, 0, MAKELPARAM(inList.x, inList.y));
            // The entry under the mouse is chosen first, as a left click would choose it.
            if (HIWORD(hit) == 0 && static_cast<int>(LOWORD(hit)) != ItemIndex()) {
                SetItemIndex(LOWORD(hit));
                if (onClick) onClick();
            }
            onContextMenu(at);
        }
        return 0;
    default:
        break;
    }
    return ListBox::HandleMessage(msg, wp, lp);
}

void ActionListBox::OnCommand(WORD code) {
    if (code == LBN_DBLCLK && onOpen) {
        onOpen();
        return;
    }
    ListBox::OnCommand(code);
}

}  // namespace folivex::ui
