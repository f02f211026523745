/*
 * Derives the help page's path from the language file's name; the disk is asked only whether that
 * language has a page.
 */
#include "config_form/help_page.h"

#include "config_model/paths.h"

namespace folivex {

std::wstring HelpPagePath(const std::wstring& programFolder, const std::wstring& languageFile) {
    std::wstring folder = programFolder;
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    folder += L"help\\";
    std::wstring name = languageFile.substr(languageFile.find_last_of(L"\\/") + 1);  // npos + 1 is 0
    // Only the last extension goes: "a.b.lng" looks for "a.b.html".
    if (const size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos) name.resize(dot);
    if (!name.empty() && IsExistingFile(folder + name + L".html")) return folder + name + L".html";
    return folder + L"English.html";
}

}  // namespace folivex
