/*
 * Asks windows for their accessible name and description from a worker thread that owns a COM
 * apartment. The public calls hand a lambda to Run, which wakes the worker and handles this
 * thread's messages until the job is done; without that, a call back into a window of this thread
 * could not be answered. Jobs run one at a time and may therefore capture the caller's locals by
 * reference. The kept object is used and released on the worker only.
 */
#include "screen_reader.h"

#include <initguid.h>
#include <oleacc.h>

#include "ui/pumped_wait.h"

namespace folivex::test {
namespace {

VARIANT Self() {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// The text a getter gave; empty where it gave none.
std::wstring Take(HRESULT hr, BSTR text) {
    // Only S_OK counts: S_FALSE, a success code too, gives an empty text.
    std::wstring taken = hr == S_OK && text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return taken;
}

}  // namespace

ScreenReader::ScreenReader()
    : wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)), done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    thread_ = std::thread([this] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        for (;;) {
            WaitForSingleObject(wake_, INFINITE);
            job_();
            // On quitting, done_ is not set here but after the kept object is released, so the
            // destructor's Run goes on handling messages for that release.
            if (quit_) break;
            SetEvent(done_);
        }
        if (held_) held_->Release();
        CoUninitialize();
        SetEvent(done_);
    });
}

ScreenReader::~ScreenReader() {
    // Letting go of a kept object still calls into this thread's apartment.
    Run([this] { quit_ = true; });
    thread_.join();
    CloseHandle(wake_);
    CloseHandle(done_);
}

void ScreenReader::Run(std::function<void()> job) {
    job_ = std::move(job);
    // Reset before the wake-up: done_ is a manual-reset event still set by the previous job, and
    // Run would return before the new one ran.
    ResetEvent(done_);
    SetEvent(wake_);
    while (WaitForSingleObject(done_, 0) == WAIT_TIMEOUT) ui::WaitHandlingMessages(done_, 100);
}

ScreenReader::Heard ScreenReader::Read(HWND hwnd) {
    Heard heard;
    Run([&] {
        IAccessible* object = nullptr;
        heard.result = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                  reinterpret_cast<void**>(&object));
        if (FAILED(heard.result) || !object) return;
        BSTR text = nullptr;
        HRESULT hr = object->get_accName(Self(), &text);
        heard.name = Take(hr, text);
        text = nullptr;
        hr = object->get_accDescription(Self(), &text);
        heard.description = Take(hr, text);
        object->Release();
    });
    return heard;
}

void ScreenReader::Hold(HWND hwnd) {
    Run([&] {
        if (held_) held_->Release();
        held_ = nullptr;
        AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&held_));
    });
}

std::pair<HRESULT, std::wstring> ScreenReader::HeldName() {
    // E_POINTER stays the answer when Hold got no object.
    std::pair<HRESULT, std::wstring> answer{E_POINTER, L""};
    Run([&] {
        if (!held_) return;
        BSTR text = nullptr;
        answer.first = held_->get_accName(Self(), &text);
        answer.second = Take(answer.first, text);
    });
    return answer;
}

}  // namespace folivex::test
