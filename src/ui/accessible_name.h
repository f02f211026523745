#pragma once
#include <windows.h>

#include <string>

namespace folivex::ui {

// Gives a window the name screen readers announce for it (Dynamic Annotation's name
// property). Needs COM on the thread; without it, or where the system lacks the service,
// the window keeps the name Windows finds by itself.
void AnnounceName(HWND hwnd, const std::wstring& name);
// Likewise the description a screen reader reads after the name; empty takes it away.
void AnnounceDescription(HWND hwnd, const std::wstring& description);

}  // namespace folivex::ui
