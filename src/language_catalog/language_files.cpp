/*
 * Lists the language files of a folder and finds the one a setting names. The index returned
 * refers to the very list passed in, so both must be used together.
 */
#include "language_catalog/language_files.h"

#include <windows.h>

#include "config_model/owned_handle.h"

namespace folivex {
namespace {

// Equal as the file system compares names: code by code, case aside, whatever the locale.
bool SameTextOrdinalIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace

std::vector<std::wstring> ListLanguageFiles(const std::wstring& folder) {
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW found{};
    const FindHandle search(FindFirstFileW((folder + L"\\*.lng").c_str(), &found));
    if (!search.Valid()) return files;
    // FindFirstFileW has already filled in the first entry, so it is handled before the next is
    // asked for.
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(found.cFileName);
    } while (FindNextFileW(search.Get(), &found));
    return files;
}

int LanguageFileIndex(const std::vector<std::wstring>& files, const std::wstring& setting) {
    // The file-name part: "English.lng" for "D:\lng\English.lng".
    const size_t slash = setting.find_last_of(L"\\/");
    const std::wstring wanted = slash == std::wstring::npos ? setting : setting.substr(slash + 1);
    for (size_t i = 0; i < files.size(); ++i) {
        if (SameTextOrdinalIgnoringCase(files[i], wanted))
            return static_cast<int>(i);
    }
    // With "Deutsch.lng" and "English.lng" listed, "D:\x\ENGLISH.LNG" gives 1, while "French.lng"
    // or a setting ending in a backslash gives 0.
    return files.empty() ? -1 : 0;
}

}  // namespace folivex
