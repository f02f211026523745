// The built program while it scans a folder of plugins that all hang: closing its window ends
// the check and its child, and the process ends soon after the window. A click on "OK" meanwhile
// is input during a wait: it does nothing, and a close after it still ends all soon.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "test_support.h"
#include "wdx_test_plugins.h"

namespace folivex {
namespace {

TEST(ProgramEnd, ClosingOrOkDuringAScanOfHangingPluginsEndsTheProcessSoonAfterTheWindow) {
    test::TempDir dir;
    const std::wstring plugins = dir / L"plugins";
    CreateDirectoryW(plugins.c_str(), nullptr);
    const std::wstring suffix = test::PluginExtension(test::kThisProcessor);
    for (int i = 0; i < 12; ++i) {
        const std::wstring copy = plugins + L"\\hang" + std::to_wstring(i) + suffix;
        ASSERT_TRUE(CopyFileW(test::TestPluginPath(test::kThisProcessor, L"hang_in_attach").c_str(), copy.c_str(), FALSE));
    }
    for (const wchar_t* how : {L"close", L"OK"}) {
        SCOPED_TRACE(test::Narrow(how));
        const std::wstring settings = dir / L"Folivex.ini";
        test::WriteBytes(settings, "[Main]\r\nLanguage=Deutsch.lng\r\nRememberLast=0\r\nWdxFolder=" + test::Narrow(plugins) + "\r\n");
        std::wstring commandLine = L"\"" + test::BuildPath(L"bin\\FolivexConfig.exe") + L"\" \"" + settings + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process));
        // Whatever fails below, the program does not outlive the test.
        struct Ender {
            HANDLE process;
            ~Ender() {
                if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) TerminateProcess(process, 1);
                CloseHandle(process);
            }
        } ender{process.hProcess};
        WaitForInputIdle(process.hProcess, 30000);
        HWND window = test::WaitForProcessWindow(process.dwProcessId, 300);
        ASSERT_NE(window, nullptr);
        HWND scan = test::FindChildByCaption(window, L"Jetzt einlesen!");
        HWND ok = test::FindChildByCaption(window, L"OK");
        ASSERT_TRUE(scan && ok);
        PostMessageW(scan, BM_CLICK, 0, 0);
        Sleep(2000);  // the scan is at its first hanging plugin (10 s each)
        if (std::wstring(how) == L"OK") {
            PostMessageW(ok, BM_CLICK, 0, 0);
            Sleep(1000);
            EXPECT_TRUE(IsWindow(window)) << "a click acted inside the scan";
        }
        PostMessageW(window, WM_CLOSE, 0, 0);
        while (IsWindow(window)) Sleep(10);
        const DWORD gone = GetTickCount();
        const DWORD waited = WaitForSingleObject(process.hProcess, 60000);
        const DWORD after = GetTickCount() - gone;
        std::printf("process ended %lu ms after its window\n", static_cast<unsigned long>(after));
        EXPECT_EQ(waited, WAIT_OBJECT_0);
        // Before, the scan went on without its window, one child per plugin: 12 x 10 s.
        EXPECT_LT(after, 10000u);
        CloseHandle(process.hThread);
    }
}

}  // namespace
}  // namespace folivex
