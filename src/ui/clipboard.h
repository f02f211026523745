#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace folivex::ui {

// The clipboard's text; nullopt when it holds none or cannot be opened.
std::optional<std::wstring> ClipboardText(HWND owner);
// Puts a text on the clipboard; false when the clipboard cannot be opened or written.
bool CopyToClipboard(HWND owner, const std::wstring& text);

}  // namespace folivex::ui
