// The scan of a plugin folder: which files join the list, which are counted as skipped (the
// settings file or a field token cannot hold their names), hung or crashed, and that names
// already known are not added twice.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "test_support.h"
#include "wdx_host/wdx_folder_scan.h"
#include "wdx_test_plugins.h"

namespace folivex {
namespace {

TEST(FolderScan, AddsWhatThisBuildAcceptsAndCountsTheRest) {
    test::TempDir dir;
    const std::wstring ext = std::wstring(test::kThisProcessor) == L"x64" ? L".wdx64" : L".wdx";
    const std::pair<std::wstring, std::wstring> files[] = {
        {test::TestPluginPath(test::kThisProcessor, L"all_exports"), L"good" + ext},
        {test::TestPluginPath(test::kThisProcessor, L"all_exports"), L"Known" + ext},
        {test::TestPluginPath(test::kThisProcessor, L"all_exports"), L";old" + ext},  // the settings cannot hold it
        {test::TestPluginPath(test::kThisProcessor, L"all_exports"), L"p=q" + ext},   // nor this
        {test::TestPluginPath(test::kThisProcessor, L"all_exports"), L"\u03A9" + ext},  // nor this
        {test::TestPluginPath(test::kThisProcessor, L"all_exports"), L"a@b" + ext},   // a token cannot hold it
        {test::TestPluginPath(test::kThisProcessor, L"all_exports"), L"c;d" + ext},   // nor this
        {test::TestPluginPath(test::kThisProcessor, L"all_exports"), std::wstring(255 - ext.size(), L'L') + ext},
        {test::TestPluginPath(test::kOtherProcessor, L"all_exports"), L"foreign" + ext},
        {test::TestPluginPath(test::kThisProcessor, L"crash_in_defaults"), L"crash" + ext},
        {test::TestPluginPath(test::kThisProcessor, L"hang_in_attach"), L"hang" + ext},
    };
    for (const auto& [from, name] : files)
        ASSERT_TRUE(CopyFileW(from.c_str(), (L"\\\\?\\" + (dir / name)).c_str(), FALSE)) << test::Narrow(name);
    CreateDirectoryW((dir / (L"folder" + ext)).c_str(), nullptr);

    TPluginEntryArray list = {{L"KNOWN" + ext, L"elsewhere"}};
    const WdxFolderScan scan = AppendWdxPluginsOfFolder(dir.Path(), dir / L"Folivex.ini", list);
    EXPECT_EQ(scan.added, 2);
    EXPECT_EQ(scan.unstorable, 3);
    std::vector<std::wstring> untokenable = scan.untokenable;
    std::sort(untokenable.begin(), untokenable.end());
    EXPECT_EQ(untokenable, (std::vector<std::wstring>{L"a@b" + ext, L"c;d" + ext}));
    EXPECT_EQ(scan.hung, std::vector<std::wstring>{L"hang" + ext});
    EXPECT_EQ(scan.crashed, std::vector<std::wstring>{L"crash" + ext});
    ASSERT_EQ(list.size(), 3u);
    std::sort(list.begin() + 1, list.end(), [](const TPluginEntry& a, const TPluginEntry& b) { return a.Name.size() < b.Name.size(); });
    EXPECT_EQ(list[1].Name, L"good" + ext);
    EXPECT_EQ(list[1].Path, dir / (L"good" + ext));
    EXPECT_EQ(list[2].Name.size(), 255u);  // a token holds a name of any length

    // A folder without plugins adds nothing; a missing one neither.
    test::TempDir empty;
    EXPECT_EQ(AppendWdxPluginsOfFolder(empty.Path(), empty / L"Folivex.ini", list).added, 0);
    EXPECT_EQ(AppendWdxPluginsOfFolder(empty / L"missing", empty / L"Folivex.ini", list).added, 0);
    EXPECT_EQ(list.size(), 3u);
}

}  // namespace
}  // namespace folivex
