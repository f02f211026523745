#pragma once
#include <objbase.h>

namespace folivex::ui {

// COM on this thread for one call of something that needs it (a shell dialog, the shell's
// open): the program initialises it nowhere else, so that a start that never asks pays nothing.
struct ComScope {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    ComScope() = default;
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope() {
        if (SUCCEEDED(hr)) CoUninitialize();
    }
};

}  // namespace folivex::ui
