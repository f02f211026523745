#pragma once
// A window of the test's thread that answers messages only while the thread handles them.
#include <windows.h>

#include <atomic>
#include <thread>

namespace folivex::test {

// A window of this thread that a second thread sends messages to while the plugin is asked:
// every message must be answered within the send's time-out.
class Prober {
public:
    Prober() {
        window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        thread_ = std::thread([this] {
            while (!stop_) {
                DWORD_PTR ignored = 0;
                if (SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored))
                    ++answered_;
                else
                    ++missed_;
                Sleep(20);
            }
            finished_ = true;
        });
    }
    ~Prober() {
        Stop();
        DestroyWindow(window_);
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) {
            // The last send may still wait for this thread's answer.
            while (!finished_) {
                MSG msg;
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
                Sleep(10);
            }
            thread_.join();
        }
    }
    int Answered() const { return answered_; }
    int Missed() const { return missed_; }
    // The wait a window would use: its messages are handled while the child works.
    static void Wait(HANDLE process, DWORD milliseconds) {
        MsgWaitForMultipleObjectsEx(1, &process, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }

private:
    HWND window_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false}, finished_{false};
    std::atomic<int> answered_{0}, missed_{0};
};

}  // namespace folivex::test
