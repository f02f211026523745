#include "language_catalog/language_files.h"

#include <windows.h>

namespace folivex {

std::vector<std::wstring> ListLanguageFiles(const std::wstring& folder) {
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\*.lng").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

int LanguageFileIndex(const std::vector<std::wstring>& files, const std::wstring& setting) {
    // The file-name part: "English.lng" for "D:\lng\English.lng".
    const size_t slash = setting.find_last_of(L"\\/");
    const std::wstring wanted = slash == std::wstring::npos ? setting : setting.substr(slash + 1);
    for (size_t i = 0; i < files.size(); ++i) {
        if (CompareStringOrdinal(files[i].c_str(), static_cast<int>(files[i].size()), wanted.c_str(),
                                 static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL)
            return static_cast<int>(i);
    }
    return files.empty() ? -1 : 0;
}

}  // namespace folivex
