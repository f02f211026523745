#pragma once
#include <string>

namespace folivex {

// Conversion between UTF-16 and a code page's bytes with the system's default behaviour
// (no flags): characters the code page lacks become best-fit look-alikes, else "?".
std::string ToCodePage(const std::wstring& text, unsigned codePage);
std::wstring FromCodePage(const std::string& bytes, unsigned codePage);

// Text at the INI file boundary: Windows-1252 bytes <-> UTF-16.
inline std::string ToWindows1252(const std::wstring& text) { return ToCodePage(text, 1252); }
inline std::wstring FromWindows1252(const std::string& bytes) { return FromCodePage(bytes, 1252); }

}  // namespace folivex
