#pragma once
#include <string>

namespace folivex {

// Text at the INI file boundary: Windows-1252 bytes <-> UTF-16, with the system's
// best-fit look-alikes (else "?") for characters that code page 1252 lacks.
std::string ToWindows1252(const std::wstring& text);
std::wstring FromWindows1252(const std::string& bytes);

}  // namespace folivex
