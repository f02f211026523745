#pragma once
#include <windows.h>

namespace folivex::ui {

// One action at a time. While a wait keeps the messages flowing (a held file, a scan, a
// check, a question to a plugin), nothing the user does reaches the windows of this thread:
// keys, access keys, the mouse and clicks posted or sent from outside are dropped, as a
// disabled window drops them. Painting, timers and the wait's own messages go on. A close is
// kept and posted again once the outermost hold ends, so it is taken after the action.
class InputHold {
public:
    // `window` (none: the input is held alone) is disabled meanwhile, shows the busy cursor,
    // and gets its focus back afterwards.
    explicit InputHold(HWND window = nullptr);
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // True while any hold of this thread lasts.
    static bool Active();
    // A close came during the hold and waits for its end: a wait that can stop early does.
    static bool CloseKept();

private:
    HWND window_;
    HWND focus_ = nullptr;
    HCURSOR cursor_ = nullptr;
    bool disabled_ = false;
};

// What the message loops ask of every message they take: true when a hold took it (dropped,
// or kept for later), or when it is input for a window that is disabled, as the owner of an
// open box is (the system gives such a window none; nor may a posted key or click act there);
// false when it goes on as usual.
bool TakenByHold(const MSG& msg);

}  // namespace folivex::ui
