#include "form_harness.h"

#include <objbase.h>
#include <windowsx.h>

#include "ui/dpi.h"

namespace folivex::test {

FormHarness::~FormHarness() { Destroy(); }

TConfigForm& FormHarness::Start(std::vector<std::wstring> arguments) {
    // As in the program: COM for the accessible names, kept for the test program's life.
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
    form_ = std::make_unique<TConfigForm>(dialogs_, TConfigFormInputs{dir_.Path(), std::move(arguments)});
    form_->Show();
    ui::ProcessPendingMessages();
    return *form_;
}

void FormHarness::Destroy() {
    form_.reset();
    ui::ProcessPendingMessages();
}

void ClickListItem(ui::ListBox& list, int index) {
    RECT item{};
    SendMessageW(list.Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageW(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list.Handle(), WM_LBUTTONUP, 0, at);
    ui::ProcessPendingMessages();
}

void ChooseDropDownItem(ui::DropDownList& list, int index) {
    SendMessageW(list.Handle(), CB_SETCURSEL, index, 0);
    SendMessageW(GetParent(list.Handle()), WM_COMMAND, MAKEWPARAM(list.Id(), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list.Handle()));
    ui::ProcessPendingMessages();
}

void MouseDown(ui::Control& control, ui::MouseButton button) {
    const UINT down = button == ui::MouseButton::Left    ? WM_LBUTTONDOWN
                      : button == ui::MouseButton::Right ? WM_RBUTTONDOWN
                                                         : WM_MBUTTONDOWN;
    SendMessageW(control.Handle(), down, 0, MAKELPARAM(3, 3));
    ReleaseCapture();
    ui::ProcessPendingMessages();
}

void PressKey(UINT virtualKey) {
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, virtualKey, 1);
    PostMessageW(focus, WM_KEYUP, virtualKey, 0xC0000001);
    ui::ProcessPendingMessages();
}

RECT PhysicalBounds(const ui::Control& control) {
    RECT rc{};
    GetWindowRect(control.Handle(), &rc);
    MapWindowPoints(HWND_DESKTOP, GetParent(control.Handle()), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

RECT ScaledBounds(int left, int top, int width, int height, int dpi) {
    const int l = ui::Scale(left, dpi), t = ui::Scale(top, dpi);
    return RECT{l, t, l + ui::Scale(width, dpi), t + ui::Scale(height, dpi)};
}

std::string Describe(const RECT& rect) {
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", w " +
           std::to_string(rect.right - rect.left) + ", h " + std::to_string(rect.bottom - rect.top) + ")";
}

void BuildEveryPage(const TConfigForm& form) {
    (void)form.Template();
    (void)form.Import();
    (void)form.Plugins();
}

}  // namespace folivex::test
