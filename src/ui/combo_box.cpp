#include "ui/combo_box.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/dpi.h"

namespace folivex::ui {

// The window height of a combo box includes its drop-down list.
int ComboWindow::PhysicalHeight() const { return Scale(height_ + 250, Dpi()); }

// The closed box shows its text in the middle of its selection field.
int ComboWindow::TextLine(int /*height*/) const {
    COMBOBOXINFO info{sizeof(info)};
    if (!hwnd_ || !GetComboBoxInfo(hwnd_, &info)) return GetSystemMetrics(SM_CYEDGE) + 2;  // about there
    // A pixel below the field's top at least, where the field is hardly taller than the text.
    const int field = info.rcItem.bottom - info.rcItem.top;
    return info.rcItem.top + std::max(1, (field - FontLineHeight()) / 2);
}

bool ComboWindow::StandsAt(const RECT& place) const {
    RECT rc = PlaceInParent(hwnd_);
    rc.bottom = rc.top + askedHeight_;
    return EqualRect(&rc, &place) != FALSE;
}

ComboBox::ComboBox(Container& parent, int left, int top, int width, int height)
    : ComboWindow(&parent, parent.OwnerForm()) {
    CreateHandle(WC_COMBOBOXW, L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 0, left, top,
                 width, height);
}

void ComboBox::Clear() {
    const std::wstring text = Text();  // the system empties the edit too
    SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
    SetText(text);
}

void ComboBox::Add(const std::wstring& text) {
    SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int ComboBox::Count() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }

std::wstring ComboBox::Item(int index) const {
    const auto length = SendMessageW(hwnd_, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessageW(hwnd_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

void ComboBox::Choose(int index) {
    SendMessageW(hwnd_, CB_SETCURSEL, index, 0);
    SendMessageW(GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(id_, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hwnd_));
}

// On the edit inside: not every system's combo box passes the cue on.
HWND ComboBox::EditWindow() const {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    return GetComboBoxInfo(hwnd_, &info) ? info.hwndItem : nullptr;
}

void ComboBox::SetCue(const std::wstring& text) {
    SendMessageW(EditWindow(), EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring ComboBox::Cue() const {
    wchar_t cue[256] = {};
    SendMessageW(EditWindow(), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 256);
    return cue;
}

bool ComboBox::Dropped() const { return SendMessageW(hwnd_, CB_GETDROPPEDSTATE, 0, 0) != 0; }

void ComboBox::OnCommand(WORD code) {
    // Closed again once it has opened; closing it from within the notice would not hold.
    if (code == CBN_DROPDOWN && Count() == 0) PostMessageW(hwnd_, CB_SHOWDROPDOWN, FALSE, 0);
    if (!onChange) return;
    if (code == CBN_EDITCHANGE) onChange(Text());
    if (code == CBN_SELCHANGE) {
        const auto index = static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
        if (index >= 0) onChange(Item(index));
    }
}

}  // namespace folivex::ui
