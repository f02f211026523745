#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace folivex::ui {

// Opens a document in the program the user's shell opens it with (a page in the browser): 0,
// or the system's error code when the shell could not. Goes through the opener in place,
// which tests replace.
DWORD OpenWithShell(HWND owner, const std::wstring& path);

using ShellOpener = std::function<DWORD(HWND owner, const std::wstring& path)>;
// Puts an opener in place of the shell's; returns the one it replaces.
ShellOpener ReplaceShellOpener(ShellOpener opener);

}  // namespace folivex::ui
