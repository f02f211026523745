#pragma once
#include <windows.h>

namespace folivex::ui {

// A function of a system library that is loaded from the system folder when first needed,
// not at start: a start that never uses it never pays for loading it. Null when the library
// or the function is missing.
template <class Function>
Function SystemFunction(const wchar_t* library, const char* name) {
    HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace folivex::ui
