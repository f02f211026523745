#include "config_form/close_guard.h"

namespace folivex {

bool CloseGuard::HoldClose() {
    closeWaiting_ = depth_ > 0;
    return closeWaiting_;
}

void CloseGuard::Leave() {
    if (--depth_ > 0 || !closeWaiting_) return;
    // Posted: the action that waited on the box ends first, then the close comes back.
    if (window_ && IsWindow(window_)) PostMessageW(window_, WM_CLOSE, 0, 0);
}

ui::Answer CloseGuard::ShowMessage(HWND owner, ui::MessageKind kind, ui::MessageButtons buttons,
                                   const std::wstring& text) {
    Wait wait(*this);
    return inner_.ShowMessage(owner, kind, buttons, text);
}

std::optional<std::wstring> CloseGuard::InputBox(HWND owner, const ui::InputRequest& request) {
    Wait wait(*this);
    return inner_.InputBox(owner, request);
}

std::optional<ui::FieldChoice> CloseGuard::FieldBox(HWND owner, const ui::FieldRequest& request) {
    Wait wait(*this);
    return inner_.FieldBox(owner, request);
}

std::optional<std::wstring> CloseGuard::OpenFile(HWND owner, const std::wstring& filter,
                                                 const std::wstring& initialFile) {
    Wait wait(*this);
    return inner_.OpenFile(owner, filter, initialFile);
}

std::optional<std::wstring> CloseGuard::SelectFolder(HWND owner, const std::wstring& initialFolder) {
    Wait wait(*this);
    return inner_.SelectFolder(owner, initialFolder);
}

}  // namespace folivex
