#pragma once
// What a screen reader hears of a window: its client area's accessible object, asked for with
// AccessibleObjectFromWindow from a thread of its own in the multi-threaded apartment, so that
// every call crosses to the window's thread through COM's marshalling as it does from another
// process. While a call runs, this thread handles its messages as the program's loop would.
#include <windows.h>

#include <functional>
#include <string>
#include <thread>

struct IAccessible;

namespace folivex::test {

class ScreenReader {
public:
    struct Heard {
        HRESULT result = E_FAIL;  // of AccessibleObjectFromWindow
        std::wstring name, description;
    };

    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    Heard Read(HWND hwnd);
    std::wstring Name(HWND hwnd) { return Read(hwnd).name; }
    // Keeps the window's object, as a client may keep it beyond the window's life; HeldName
    // asks it for its name then (the call's result and the name).
    void Hold(HWND hwnd);
    std::pair<HRESULT, std::wstring> HeldName();

private:
    void Run(std::function<void()> job);

    HANDLE wake_, done_;
    std::function<void()> job_;
    bool quit_ = false;
    IAccessible* held_ = nullptr;
    std::thread thread_;
};

}  // namespace folivex::test
