#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "ui/dialogs.h"

namespace folivex {

// What the window is doing beyond answering the user: asking the close's own question, or
// closing because "OK" wrote everything.
enum class WindowStep : unsigned char { Idle, AskingToClose, ClosingByOk };

// Every box of the window goes through here, so the window knows when one is open. A close
// that arrives meanwhile waits for the box; the action that waited on the box then asks
// GoesOn() and stops without writing, and the close goes on as any close does.
class CloseGuard final : public ui::Dialogs {
public:
    explicit CloseGuard(ui::Dialogs& inner) : inner_(inner) {}

    // The window whose closes are held back while a box is open.
    void Watch(HWND window) { window_ = window; }

    // The window's step, entered for one scope and left however the scope ends (an exception
    // included): no failure leaves the window asking or closing, so it can always be closed.
    WindowStep Step() const { return step_; }
    class During {
    public:
        During(CloseGuard& guard, WindowStep step) : guard_(guard), previous_(guard.step_) { guard_.step_ = step; }
        ~During() { guard_.step_ = previous_; }
        During(const During&) = delete;
        During& operator=(const During&) = delete;

    private:
        CloseGuard& guard_;
        WindowStep previous_;
    };

    // An action may go on after a box or a wait: the window lives and no close is on the way.
    bool GoesOn() const { return window_ && IsWindow(window_) && !closeWaiting_ && !closing_ && !sessionEnded_; }
    bool BoxOpen() const { return depth_ > 0; }

    // A close arrived: true when it must wait for the open box (it is then held back and
    // sent again once the box is gone); false when it can be handled now.
    bool HoldClose();
    // The close goes through now: nothing may write from here on.
    void Closing() { closing_ = true; }
    // The system session ends (true) or its end was called off (false). While it ends, nothing
    // may write: the process may be ended at any moment. A process that is still there
    // afterwards was not ended, and the window is as it was before: an answer to a box given
    // after the end is the user's, and once no box or wait is open (SessionGoesOn, posted to
    // the window as kSessionGoesOn) the end is over. An action that was waiting when the end
    // came still stops.
    void SessionEnds(bool ends);
    void SessionGoesOn();
    static constexpr UINT kSessionGoesOn = WM_APP + 60;

    // Something that is not a box keeps the window waiting (a plugin check in a child
    // process) and lets its messages through meanwhile.
    class Wait {
    public:
        explicit Wait(CloseGuard& guard) : guard_(guard) { guard_.Enter(); }
        ~Wait() { guard_.Leave(); }
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;

    private:
        CloseGuard& guard_;
    };

    using ui::Dialogs::InputBox;
    ui::Answer ShowMessage(HWND owner, ui::MessageKind kind, ui::MessageButtons buttons,
                           const std::wstring& text) override;
    ui::Answer Ask(HWND owner, const ui::Question& question) override;
    void SetAnswerWords(std::function<ui::AnswerWords()> words) override { inner_.SetAnswerWords(std::move(words)); }
    std::optional<std::wstring> InputBox(HWND owner, const ui::InputRequest& request) override;
    std::optional<ui::FieldChoice> FieldBox(HWND owner, const ui::FieldRequest& request) override;
    std::optional<std::wstring> OpenFile(HWND owner, const std::wstring& filter,
                                         const std::wstring& initialFile) override;
    std::optional<std::wstring> SelectFolder(HWND owner, const std::wstring& initialFolder) override;

private:
    void Enter() { ++depth_; }
    void Leave();
    void Answered();
    template <typename Show>
    auto Boxed(Show&& show);

    ui::Dialogs& inner_;
    HWND window_ = nullptr;
    WindowStep step_ = WindowStep::Idle;
    int depth_ = 0;
    bool closeWaiting_ = false;
    bool closing_ = false;
    bool sessionEnded_ = false;
    bool goesOnWaiting_ = false;  // the end is over once the open boxes and waits are
};

}  // namespace folivex
