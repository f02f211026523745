// Settings and scheme files that are symbolic links into another folder (a synced folder, a
// dotfiles repository): every save writes into the file the link names, and the link stays.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "config_model/main_config.h"
#include "config_model/scheme_store.h"
#include "test_support.h"

using namespace folivex;
using folivex::test::CountEntries;
using folivex::test::ReadBytes;
using folivex::test::TempDir;
using folivex::test::WriteBytes;

namespace {

struct Links {
    std::wstring folder;  // holds Folivex.ini and Scheme.ini, links into folder\real
    std::wstring real;
};

// Whether path reads as target: a link to it, not a copy (writing the target shows through).
bool Follows(const std::wstring& path, const std::wstring& target) {
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    WriteBytes(target, "[Probe]\r\nx=1\r\n");
    const bool follows = ReadBytes(path) == "[Probe]\r\nx=1\r\n";
    WriteBytes(target, "");
    return follows;
}

bool LinksIn(const std::wstring& folder, const std::wstring& real) {
    for (const wchar_t* name : {L"Folivex.ini", L"Scheme.ini"})
        if (!Follows(folder + L"\\" + name, real + L"\\" + name)) return false;
    return true;
}

// Links the system makes for this program where it lets it; else those made before the run
// beside the test program (tests/links, see make_links.cmake), as under Wine.
bool FindLinks(const TempDir& dir, Links& links) {
    links = {dir.Path(), dir / L"real"};
    CreateDirectoryW(links.real.c_str(), nullptr);
    for (const wchar_t* name : {L"Folivex.ini", L"Scheme.ini"}) {
        WriteBytes(links.real + L"\\" + name, "");
        CreateSymbolicLinkW((links.folder + L"\\" + name).c_str(), (links.real + L"\\" + name).c_str(),
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    }
    if (LinksIn(links.folder, links.real)) return true;
    wchar_t self[MAX_PATH];
    const std::wstring program(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
    links.folder = program.substr(0, program.find_last_of(L'\\')) + L"\\links";
    links.real = links.folder + L"\\real";
    return LinksIn(links.folder, links.real);
}

}  // namespace

// What the window does to the two files: a scheme saved, a scheme deleted, and "OK" (the
// editors saved as RunTemp, then the settings written). Both links still lead to their files,
// which hold every change, and nothing is left in either folder.
TEST(Links, SavesWriteThroughLinksAndTheLinksStay) {
    TempDir dir;
    Links links;
    if (!FindLinks(dir, links)) GTEST_SKIP() << "no symbolic links can be made or found here";
    const std::wstring settingsLink = links.folder + L"\\Folivex.ini", schemeLink = links.folder + L"\\Scheme.ini";
    const std::wstring settingsFile = links.real + L"\\Folivex.ini", schemeFile = links.real + L"\\Scheme.ini";
    WriteBytes(settingsFile, "[Main]\r\nLanguage=English.lng\r\n");
    WriteBytes(schemeFile, "[Old]\r\nUse=a\r\n");
    const int entries = CountEntries(links.folder), realEntries = CountEntries(links.real);

    TMainConfig settings;
    settings.LoadFromFile(settingsLink);
    const TSchemeStore store(settings.SchemeFilePath());  // Scheme.ini beside the settings link
    TSchemeConfig r;
    r.Header = L"new";
    store.SaveScheme(L"New", r);
    store.DeleteScheme(L"Old");
    store.SaveScheme(L"RunTemp", r);
    settings.Run = true;
    settings.LastScheme = L"New";
    settings.SaveToFile();

    EXPECT_EQ(ReadBytes(schemeFile), ReadBytes(schemeLink));
    EXPECT_EQ(TSchemeStore(schemeFile).ListSchemes(), (std::vector<std::wstring>{L"New", L"RunTemp"}));
    TMainConfig saved;
    saved.LoadFromFile(settingsFile);
    EXPECT_TRUE(saved.Run);
    EXPECT_EQ(saved.LastScheme, L"New");
    EXPECT_EQ(saved.Language, L"English.lng");
    EXPECT_TRUE(LinksIn(links.folder, links.real)) << "a link was replaced by a file";
    EXPECT_EQ(CountEntries(links.folder), entries);
    EXPECT_EQ(CountEntries(links.real), realEntries);
}
