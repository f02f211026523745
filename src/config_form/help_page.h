#pragma once
#include <string>

namespace folivex {

// The help page for the selected language file: help\<the file's name without ".lng">.html
// in the program's folder (Deutsch.lng: help\Deutsch.html) where that page exists, else the
// English page, help\English.html.
std::wstring HelpPagePath(const std::wstring& programFolder, const std::wstring& languageFile);

}  // namespace folivex
