// The program of this build starts on the bundled demo configuration (a copy of it) and shows
// its window with the demo's last scheme chosen; closed, it ends cleanly. In the x86 build this
// runs the x86 program under the x86 runner.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "test_support.h"

namespace folivex {
namespace {

// Each control's text; a list box's is its chosen item.
BOOL CALLBACK CollectTexts(HWND hwnd, LPARAM param) {
    wchar_t text[512]{}, kind[64]{};
    GetClassNameW(hwnd, kind, 64);
    const LRESULT chosen = lstrcmpiW(kind, L"ListBox") == 0 ? SendMessageW(hwnd, LB_GETCURSEL, 0, 0) : LB_ERR;
    if (chosen != LB_ERR && SendMessageW(hwnd, LB_GETTEXTLEN, chosen, 0) < 512)
        SendMessageW(hwnd, LB_GETTEXT, chosen, reinterpret_cast<LPARAM>(text));
    else
        GetWindowTextW(hwnd, text, 512);
    *reinterpret_cast<std::wstring*>(param) += std::wstring(text) + L"\n";
    return TRUE;
}

TEST(DemoSmoke, TheProgramStartsOnTheDemoConfigurationAndEndsCleanly) {
    test::TempDir dir;
    for (const wchar_t* file : {L"Folivex.ini", L"Scheme.ini"})
        ASSERT_TRUE(CopyFileW(test::BuildPath(std::wstring(L"tests\\demo\\") + file).c_str(), (dir / file).c_str(), FALSE))
            << test::Narrow(file);

    const std::wstring program = test::BuildPath(L"bin\\FolivexConfig.exe");
    std::wstring commandLine = L"\"" + program + L"\" \"" + (dir / L"Folivex.ini") + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process))
        << "cannot start " << test::Narrow(program);
    const HWND window = test::WaitForProcessWindow(process.dwProcessId, 600);
    EXPECT_NE(window, nullptr) << "no window appeared";
    if (window) {
        wchar_t title[256]{};
        GetWindowTextW(window, title, 256);
        EXPECT_EQ(test::Narrow(title), test::Narrow(L"Folivex \u2013 Konfiguration"));
        std::wstring texts;
        EnumChildWindows(window, CollectTexts, reinterpret_cast<LPARAM>(&texts));
        EXPECT_NE(texts.find(L"CSV mit Gr\u00f6\u00dfe und Datum\n"), std::wstring::npos) << test::Narrow(texts);
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    const DWORD waited = WaitForSingleObject(process.hProcess, 30000);
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace
}  // namespace folivex
