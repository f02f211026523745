#include "config_form/close_guard.h"

#include <utility>

namespace folivex {

bool CloseGuard::HoldClose() {
    // Assigned, not only set: the reposted close arrives at depth 0 and clears the flag, which
    // until then keeps GoesOn false.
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

// A box keeps the window waiting; its answer is the user's (see Answered).
template <typename Show>
auto CloseGuard::Boxed(Show&& show) {
    Wait wait(*this);
    auto answer = show();
    Answered();
    return answer;
}

ui::Answer CloseGuard::ShowMessage(HWND owner, ui::MessageKind kind, ui::MessageButtons buttons,
                                   const std::wstring& text) {
    return Boxed([&] { return inner_.ShowMessage(owner, kind, buttons, text); });
}

ui::Answer CloseGuard::Ask(HWND owner, const ui::Question& question) {
    return Boxed([&] { return inner_.Ask(owner, question); });
}

std::optional<std::wstring> CloseGuard::InputBox(HWND owner, const ui::InputRequest& request) {
    return Boxed([&] { return inner_.InputBox(owner, request); });
}

std::optional<ui::FieldChoice> CloseGuard::FieldBox(HWND owner, const ui::FieldRequest& request) {
    return Boxed([&] { return inner_.FieldBox(owner, request); });
}

std::optional<std::wstring> CloseGuard::OpenFile(HWND owner, const std::wstring& filter,
                                                 const std::wstring& initialFile) {
    return Boxed([&] { return inner_.OpenFile(owner, filter, initialFile); });
}

std::optional<std::wstring> CloseGuard::SelectFolder(HWND owner, const std::wstring& initialFolder) {
    return Boxed([&] { return inner_.SelectFolder(owner, initialFolder); });
}

}  // namespace folivex
