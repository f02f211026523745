#pragma once
#include <functional>

#include "ui/controls.h"

namespace folivex::ui {

// A list whose entries can be acted on as in a file window: Enter and a double click open the
// selected entry, Del deletes it, F2 renames it, and a context menu is asked for by a right
// click (which first selects the entry under the mouse), Shift+F10 or the context-menu key.
class ActionListBox : public ListBox {
public:
    using ListBox::ListBox;
    std::function<void()> onOpen;
    std::function<void()> onDelete;
    std::function<void()> onRename;
    // Where to show the menu, in screen pixels: at the mouse, or below the selected entry.
    std::function<void(POINT screen)> onContextMenu;
    // Brings the selected entry into the list's visible part.
    void ScrollSelectionIntoView();

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnCommand(WORD code) override;

private:
    void ShowMenuByKeyboard();
};

}  // namespace folivex::ui
