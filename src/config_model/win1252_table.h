#pragma once
#include <string>

namespace folivex {

// Windows-1252 conversion from a table, giving the same bytes and characters as the system's
// conversion with default flags (best-fit look-alikes, else "?"). It lets the INI code run
// where there is no Win32 (the native fuzz build); a test holds it equal to the system call.
// A character beyond U+FFFF counts as the two UTF-16 units Windows would see: "??".
std::string ToWindows1252ByTable(const std::wstring& text);
std::wstring FromWindows1252ByTable(const std::string& bytes);

}  // namespace folivex
