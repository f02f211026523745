/*
 * Builds a native menu from the items, runs it modally and destroys it before handing back the
 * choice.
 */
#include "ui/popup_menu.h"

namespace folivex::ui {

int ShowPopupMenu(HWND owner, const std::vector<MenuItem>& items, POINT screen) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return 0;
    for (const MenuItem& item : items)
        AppendMenuW(menu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(item.id),
                    item.text.c_str());
    // TPM_NONOTIFY keeps the owner from getting a WM_COMMAND, so this return value alone reports
    // the choice.
    const int chosen = static_cast<int>(
        TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, owner, nullptr));
    DestroyMenu(menu);
    return chosen;
}

}  // namespace folivex::ui
