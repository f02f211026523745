#include "config_form/close_guard.h"

#include <utility>

namespace folivex {

bool CloseGuard::HoldClose() {
    closeWaiting_ = depth_ > 0;
    return closeWaiting_;
}

void CloseGuard::Leave() {
    if (--depth_ > 0) return;
    // Posted: the action that waited ends first (and stops), then the end is over.
    if (std::exchange(goesOnWaiting_, false) && window_ && IsWindow(window_))
        PostMessageW(window_, kSessionGoesOn, 0, 0);
    if (!closeWaiting_) return;
    // Posted: the action that waited on the box ends first, then the close comes back.
    if (window_ && IsWindow(window_)) PostMessageW(window_, WM_CLOSE, 0, 0);
}

void CloseGuard::SessionEnds(bool ends) {
    sessionEnded_ = ends;
    goesOnWaiting_ = false;
    if (ends && window_ && IsWindow(window_)) PostMessageW(window_, kSessionGoesOn, 0, 0);
}

void CloseGuard::SessionGoesOn() {
    if (!sessionEnded_) return;
    if (depth_ > 0)
        goesOnWaiting_ = true;
    else
        sessionEnded_ = false;
}

// A box that comes back after the session's end was answered by the user of a process that
// goes on: the end did not happen.
void CloseGuard::Answered() {
    sessionEnded_ = false;
    goesOnWaiting_ = false;
}

ui::Answer CloseGuard::ShowMessage(HWND owner, ui::MessageKind kind, ui::MessageButtons buttons,
                                   const std::wstring& text) {
    Wait wait(*this);
    const ui::Answer answer = inner_.ShowMessage(owner, kind, buttons, text);
    Answered();
    return answer;
}

ui::Answer CloseGuard::Ask(HWND owner, const ui::Question& question) {
    Wait wait(*this);
    const ui::Answer answer = inner_.Ask(owner, question);
    Answered();
    return answer;
}

std::wstring CloseGuard::InputBox(HWND owner, const ui::InputRequest& request) {
    Wait wait(*this);
    std::wstring answer = inner_.InputBox(owner, request);
    Answered();
    return answer;
}

std::optional<ui::FieldChoice> CloseGuard::FieldBox(HWND owner, const ui::FieldRequest& request) {
    Wait wait(*this);
    std::optional<ui::FieldChoice> answer = inner_.FieldBox(owner, request);
    Answered();
    return answer;
}

std::optional<std::wstring> CloseGuard::OpenFile(HWND owner, const std::wstring& filter,
                                                 const std::wstring& initialFile) {
    Wait wait(*this);
    std::optional<std::wstring> answer = inner_.OpenFile(owner, filter, initialFile);
    Answered();
    return answer;
}

std::optional<std::wstring> CloseGuard::SelectFolder(HWND owner, const std::wstring& initialFolder) {
    Wait wait(*this);
    std::optional<std::wstring> answer = inner_.SelectFolder(owner, initialFolder);
    Answered();
    return answer;
}

}  // namespace folivex
