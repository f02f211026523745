// The language files of a folder and the one a setting names.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "language_catalog/language_files.h"
#include "test_support.h"

namespace folivex {
namespace {

// The near misses matter: "English.lng.bak" holds the extension only in the middle, and
// "Folder.lng" has the right ending but is a folder.
TEST(LanguageFiles, ListsTheLngFilesOfTheFolderOnly) {
    test::TempDir dir;
    for (const wchar_t* name : {L"English.lng", L"Deutsch.lng", L"notes.txt", L"English.lng.bak"})
        test::WriteBytes(dir / name, "[Translation]\r\n");
    CreateDirectoryW((dir / L"Folder.lng").c_str(), nullptr);
    std::vector<std::wstring> files = ListLanguageFiles(dir.Path());
    // Sorted so that the test does not depend on the order in which the folder is listed.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::wstring>{L"Deutsch.lng", L"English.lng"}));
    EXPECT_TRUE(ListLanguageFiles(dir / L"missing").empty());
}

// Only the part after the last slash or backslash is compared. An unknown or empty name falls back
// to index 0, so -1 is left for an empty list, where 0 would point at nothing.
TEST(LanguageFiles, TheSettingPicksByFileNameWithoutRegardToCase) {
    const std::vector<std::wstring> files{L"Deutsch.lng", L"English.lng"};
    EXPECT_EQ(LanguageFileIndex(files, L"English.lng"), 1);
    EXPECT_EQ(LanguageFileIndex(files, L"D:\\lng\\ENGLISH.LNG"), 1);
    EXPECT_EQ(LanguageFileIndex(files, L"C:/x/deutsch.lng"), 0);
    EXPECT_EQ(LanguageFileIndex(files, L"Klingon.lng"), 0);  // none named: the first
    EXPECT_EQ(LanguageFileIndex(files, L""), 0);
    EXPECT_EQ(LanguageFileIndex({}, L"English.lng"), -1);
}

}  // namespace
}  // namespace folivex
