// End to end: the built program started under the test display shows its window, and
// closing it writes nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "folivex_version.h"
#include "test_support.h"

namespace folivex {
namespace {

// Resolved from the test program's own place, so the tests run the program of the same build.
std::wstring ProgramPath() { return test::BuildPath(L"bin\\FolivexConfig.exe"); }

TEST(AppSmoke, TheProgramShowsItsWindowAndClosingItWritesNothing) {
    test::TempDir dir;
    const std::wstring settings = dir / L"Folivex.ini";
    const std::string content = "[Main]\r\nLanguage=English.lng\r\nRememberLast=0\r\n";
    test::WriteBytes(settings, content);

    // CreateProcessW may write into the command line, so this is a mutable string passed by
    // data(). Both paths are quoted because either may hold spaces.
    std::wstring commandLine = L"\"" + ProgramPath() + L"\" \"" + settings + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process))
        << "cannot start " << test::Narrow(ProgramPath());
    // Returning from here does not prove that a window is visible, so the next step polls for one:
    // 300 tries, 100 ms apart, give it about 30 seconds.
    WaitForInputIdle(process.hProcess, 30000);
    HWND window = test::WaitForProcessWindow(process.dwProcessId, 300);
    ASSERT_NE(window, nullptr) << "no window appeared";
    wchar_t title[256]{};
    GetWindowTextW(window, title, 256);
    EXPECT_EQ(test::Narrow(title), test::Narrow(L"Folivex \u2013 Configuration"));  // English.lng

    // Posted, not sent: the call returns at once and the program closes through its own message
    // loop, which leaves the wait below to limit a hang to 30 seconds.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    // Starts at 1 so that a failed query cannot pass for a clean exit.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Compared only after the process has ended, so anything written during shutdown is caught
    // too. The count of 1 is the settings file itself; any further file left in the folder would
    // make it 2.
    EXPECT_EQ(test::ReadBytes(settings), content);
    EXPECT_EQ(test::CountEntries(dir.Path()), 1);
}

// The resources the program carries: the project's version, the manifest and the icon's four sizes.
TEST(AppResources, VersionManifestAndIcon) {
    const std::wstring exe = ProgramPath();
    DWORD ignored = 0;
    // The size is 0 when the program has no version resource; the vector is then empty and the
    // next check stops the test.
    std::vector<char> version(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
    ASSERT_FALSE(version.empty());
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // VerQueryValueW hands back pointers into the version buffer, so fixed and text are valid only
    // while that vector lives unchanged.
    ASSERT_TRUE(VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first, hence minor before major: version 2.5 gives 0x00020005.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(FOLIVEX_VERSION_MINOR, FOLIVEX_VERSION_MAJOR));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(FOLIVEX_VERSION_TWEAK, FOLIVEX_VERSION_PATCH));
    wchar_t* text = nullptr;
    ASSERT_TRUE(VerQueryValueW(version.data(), L"\\StringFileInfo\\040704B0\\ProductVersion",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_EQ(std::wstring(text), FOLIVEX_VERSION_WTEXT);

    // Mapped as data: the program's code does not run, and only its resources are read.
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    HRSRC manifestInfo = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_NE(manifestInfo, nullptr);
    // The length is passed explicitly because resource data carries no terminating null.
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, manifestInfo))),
                               SizeofResource(module, manifestInfo));
    for (const char* part : {"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
                             ">PerMonitorV2, PerMonitor</dpiAwareness>", ">true</longPathAware>",
                             "level=\"asInvoker\""})
        EXPECT_NE(manifest.find(part), std::string::npos) << part;

    // The icon group lists its images; their widths are one byte each (0 stands for 256).
    HRSRC groupInfo = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_NE(groupInfo, nullptr);
    const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(module, groupInfo)));
    // The count is the third WORD of the 6-byte group header. Entries of 14 bytes follow, each
    // starting with its width, so the entry with index 2 has its width at 6 + 14 * 2 = 34.
    const WORD count = *reinterpret_cast<const WORD*>(group + 4);
    std::vector<int> widths;
    for (WORD i = 0; i < count; ++i) widths.push_back(group[6 + 14 * i] == 0 ? 256 : group[6 + 14 * i]);
    // Sorted so that the order of the images in the group does not matter.
    std::sort(widths.begin(), widths.end());
    EXPECT_EQ(widths, (std::vector<int>{16, 32, 48, 256}));
    FreeLibrary(module);
}

}  // namespace
}  // namespace folivex
