#include "ui/keyboard_policy.h"

#include <commctrl.h>

#include "ui/access_keys.h"
#include "ui/containers.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/input_hold.h"

namespace folivex::ui {
namespace {

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

bool Pressed(int key) { return GetKeyState(key) < 0; }

// A typed character that a focused button, check box or tab strip does not take itself acts as
// an access key there, as in dialogs; edits and lists take characters.
bool TypedAccessKey(const MSG& msg) {
    if (msg.message != WM_CHAR || msg.wParam < L' ' || Pressed(VK_CONTROL)) return false;
    const auto code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    return !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_HASSETSEL));
}

// Keys the form handles before the dialog manager: F1 for help, Enter and Space on a focused
// button or link, access keys. True when the key was used.
bool HandleFormKey(Form& form, const MSG& msg) {
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && form.onHelp && !Pressed(VK_CONTROL) && !Pressed(VK_SHIFT)) {
        form.onHelp();
        return true;
    }
    if (msg.message == WM_KEYDOWN && Pressed(VK_CONTROL) && !Pressed(VK_SHIFT) && !Pressed(VK_MENU) &&
        form.onControlKey && form.onControlKey(msg.wParam))
        return true;
    // No default button: Enter presses the focused push button only (Space already does).
    if (msg.message == WM_KEYDOWN && !Pressed(VK_CONTROL) && !Pressed(VK_SHIFT)) {
        Control* focused = Control::FromHandle(msg.hwnd);
        if (auto* button = dynamic_cast<Button*>(focused); button && msg.wParam == VK_RETURN) {
            button->Click();
            return true;
        }
        if (auto* link = dynamic_cast<Link*>(focused); link && (msg.wParam == VK_RETURN || msg.wParam == VK_SPACE)) {
            link->Click();
            return true;
        }
    }
    if (msg.message == WM_SYSCHAR || TypedAccessKey(msg)) return form.PressAccessKey(static_cast<wchar_t>(msg.wParam));
    return false;
}

}  // namespace

bool DispatchWithKeyboard(MSG& msg) {
    if (msg.message == WM_QUIT) return false;
    if (TakenByHold(msg)) return true;  // a wait is on: the user's input waits for no one
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    auto* form = root ? dynamic_cast<Form*>(Control::FromHandle(root)) : nullptr;
    if (form && IsKeyMessage(msg.message)) {
        // A key for a window the user cannot see (on a hidden page, say) is dropped and the
        // focus goes where it can be seen: the key would change a hidden field, and the dialog
        // manager's search for an access key, which only looks into visible windows, would
        // never come back to the focused window and never end.
        if (!form->CanHoldFocus(msg.hwnd)) {
            form->FocusWindow(nullptr);
            return true;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
            form->MoveTabFocus(msg.hwnd))
            return true;
        if (HandleFormKey(*form, msg)) return true;
        // The dialog manager's own access-key search cannot move the focus in a window that is
        // no dialog, and reads labels that show data: an unused Alt key goes to the window.
        if (msg.message == WM_SYSCHAR) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            return true;
        }
    }
    if (form && form->ToolTipWindow() && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
        SendMessageW(form->ToolTipWindow(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp switch pages, as in tabbed dialogs.
    if (form && msg.message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 &&
        (msg.wParam == VK_TAB || msg.wParam == VK_NEXT || msg.wParam == VK_PRIOR)) {
        const bool back = msg.wParam == VK_PRIOR || (msg.wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0);
        if (form->SwitchPage(back ? -1 : 1)) return true;
    }
    // Tab, Shift+Tab and the arrow keys move between the controls of a layer window.
    if (root && (GetWindowLongW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && IsDialogMessageW(root, &msg))
        return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

int RunMessageLoop() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchWithKeyboard(msg);
    return static_cast<int>(msg.wParam);
}

void ProcessPendingMessages() {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!DispatchWithKeyboard(msg)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
    }
}

// The form's part of the policy: the keys it finds a control for.

bool Form::PressAccessKey(wchar_t key) {
    const wchar_t wanted = UpperKey(key);
    if (PageControl* pages = Pages(); pages && CanHoldFocus(pages->Handle())) {
        for (int i = 0; i < pages->PageCount(); ++i) {
            Page* page = pages->GetPage(i);
            if (AccessKeyOf(page->Text()) != wanted) continue;
            pages->SetActivePage(page);
            return true;
        }
    }
    for (auto& control : owned_) {
        if (dynamic_cast<Page*>(control.get()) || control->AccessKey() != wanted || !CanHoldFocus(control->Handle()))
            continue;
        control->PressAccessKey();
        return true;
    }
    return false;
}

bool Form::SwitchPage(int step) {
    PageControl* pages = Pages();
    if (!pages || pages->PageCount() == 0) return false;
    const int count = pages->PageCount();
    pages->SetActivePage(pages->GetPage(((pages->ActivePageIndex() + step) % count + count) % count));
    return true;
}

// The page control's tab strip is a tab stop between the control before it and the page in
// front, as in property sheets. The dialog manager treats the strip as a container only, so
// the two steps that pass it are made here; every other step is the dialog manager's.
bool Form::MoveTabFocus(HWND from) {
    PageControl* pages = Pages();
    const Page* page = pages ? pages->ActivePage() : nullptr;
    if (!page || !IsWindowVisible(pages->Handle())) return false;
    HWND strip = pages->Handle();
    const bool back = GetKeyState(VK_SHIFT) < 0;
    HWND target = nullptr;
    if (from == strip) {
        if (!back) target = GetNextDlgTabItem(page->Handle(), nullptr, FALSE);
    } else {
        HWND next = GetNextDlgTabItem(hwnd_, from, back);
        const bool fromInside = IsChild(strip, from) != FALSE;
        const bool nextInside = next && IsChild(strip, next);
        if (back ? fromInside && !nextInside : !fromInside && nextInside) target = strip;
    }
    if (!target) return false;
    ::SetFocus(target);
    return true;
}

}  // namespace folivex::ui
