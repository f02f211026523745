#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace folivex::ui {

struct MenuItem {
    int id;             // above 0
    std::wstring text;  // with its access key marked by "&"
    bool enabled = true;
};

// Shows a context menu at that point of the screen until the user chooses or leaves it;
// the chosen item's id, 0 for none.
int ShowPopupMenu(HWND owner, const std::vector<MenuItem>& items, POINT screen);

}  // namespace folivex::ui
