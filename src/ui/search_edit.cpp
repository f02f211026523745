/*
 * An edit with a cue text: Escape clears what it holds, Down calls onDown if set, and other keys
 * go to Edit.
 */
#include "ui/search_edit.h"

#include <commctrl.h>

namespace folivex::ui {

SearchEdit::SearchEdit(Container& parent, int left, int top, int width, int height)
    : Edit(parent, left, top, width, height) {}

void SearchEdit::SetCue(const std::wstring& cue) {
    // Kept for WindowMade, which sends nothing while there is no window.
    cue_ = cue;
    WindowMade();
}

void SearchEdit::WindowMade() {
    // Shown also while the edit has the focus: that is when the user looks for what to type.
    if (hwnd_) SendMessageW(hwnd_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(cue_.c_str()));
}

LRESULT SearchEdit::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    auto holdsText = [this] { return GetWindowTextLengthW(hwnd_) > 0; };
    if (msg == WM_GETDLGCODE) {
        LRESULT code = Edit::HandleMessage(msg, wp, lp);
        const auto* key = reinterpret_cast<const MSG*>(lp);
        // Claims Escape from the dialog manager, which would otherwise take it as Cancel; an empty
        // edit adds no claim.
        if (key && key->message == WM_KEYDOWN && key->wParam == VK_ESCAPE && holdsText()) code |= DLGC_WANTMESSAGE;
        return code;
    }
    if (msg == WM_KEYDOWN && wp == VK_ESCAPE && holdsText()) {
        escapeTaken_ = true;
        SetText(L"");
        return 0;
    }
    // The WM_CHAR of that Escape comes once the text is gone, so the flag, not holdsText,
    // recognises it.
    if (msg == WM_CHAR && wp == 0x1B && escapeTaken_) {
        escapeTaken_ = false;
        return 0;
    }
    if (msg == WM_KEYDOWN && wp == VK_DOWN && onDown) {
        onDown();
        return 0;
    }
    return Edit::HandleMessage(msg, wp, lp);
}

}  // namespace folivex::ui
