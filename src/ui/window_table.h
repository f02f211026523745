#pragma once
#include <windows.h>

namespace folivex::ui {

// The object of each window of ours, found by its handle in one table for the whole process
// (every window of ours is made and used on the program's one window thread, so it needs no
// lock). Kept here, not in the window's user data or properties: setting those costs a
// wineserver round trip per window under Wine. An entry holds its object's type, so a window is never taken for one of
// another kind; it is to be dropped when its window is destroyed.
namespace window_table {
void Set(HWND hwnd, void* object, const void* kind);
void* Get(HWND hwnd, const void* kind);
template <class T>
inline const char kind = 0;
}  // namespace window_table

template <class T>
void SetWindowObject(HWND hwnd, T* object) {
    window_table::Set(hwnd, object, &window_table::kind<T>);
}
void ForgetWindowObject(HWND hwnd);
// Null for a window with no entry of this type.
template <class T>
T* WindowObject(HWND hwnd) {
    return static_cast<T*>(window_table::Get(hwnd, &window_table::kind<T>));
}

}  // namespace folivex::ui
