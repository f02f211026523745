// End to end: the built program started under the test display shows its window, and
// closing it writes nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include "test_support.h"

namespace folivex {
namespace {

std::wstring ProgramPath() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self);
    path = path.substr(0, path.find_last_of(L'\\'));           // build\tests
    return path.substr(0, path.find_last_of(L'\\')) + L"\\bin\\FolivexConfig.exe";
}

struct Found {
    DWORD process;
    HWND window = nullptr;
};

BOOL CALLBACK FindProcessWindow(HWND hwnd, LPARAM param) {
    auto* found = reinterpret_cast<Found*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == found->process && IsWindowVisible(hwnd)) {
        found->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

TEST(AppSmoke, TheProgramShowsItsWindowAndClosingItWritesNothing) {
    test::TempDir dir;
    const std::wstring settings = dir / L"Folivex.ini";
    const std::string content = "[Main]\r\nLanguage=English.lng\r\nRememberLast=0\r\n";
    test::WriteBytes(settings, content);

    std::wstring commandLine = L"\"" + ProgramPath() + L"\" \"" + settings + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process))
        << "cannot start " << test::Narrow(ProgramPath());
    WaitForInputIdle(process.hProcess, 30000);
    Found found{process.dwProcessId};
    for (int i = 0; i < 300 && !found.window; ++i) {
        EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&found));
        if (!found.window) Sleep(100);
    }
    ASSERT_NE(found.window, nullptr) << "no window appeared";
    wchar_t title[256]{};
    GetWindowTextW(found.window, title, 256);
    EXPECT_EQ(test::Narrow(title), test::Narrow(L"Folivex \u2013 Konfiguration"));

    PostMessageW(found.window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(test::ReadBytes(settings), content);
    EXPECT_EQ(test::CountEntries(dir.Path()), 1);
}

}  // namespace
}  // namespace folivex
