#pragma once
#include <string>
#include <vector>

namespace folivex {

// The language files of a folder: the names ("English.lng") of the files matching "*.lng",
// in the order the file system lists them; folders are left out. None for a missing folder.
std::vector<std::wstring> ListLanguageFiles(const std::wstring& folder);

// The index of the file a setting names (its file-name part, compared without regard to
// case); the first file when none matches, -1 when there is none.
int LanguageFileIndex(const std::vector<std::wstring>& files, const std::wstring& setting);

}  // namespace folivex
