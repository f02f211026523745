// package_start_check <program.exe> <settings.ini>: starts the program on the settings file
// (the demo configuration), waits for its window, presses its "Abbrechen" button and requires a clean end. Whether
// anything was written is for the caller to compare; this program only drives the window.
#include <windows.h>

#include <cstdio>
#include <string>

#include "test_support.h"

namespace {

int Fail(const char* what, PROCESS_INFORMATION* process = nullptr) {
    std::fprintf(stderr, "package_start_check: %s\n", what);
    if (process && process->hProcess) TerminateProcess(process->hProcess, 1);
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return Fail("usage: package_start_check <program.exe> <settings.ini>");
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\" \"" + argv[2] + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return Fail("the program does not start");

    const HWND window = folivex::test::WaitForProcessWindow(process.dwProcessId, 900);
    if (!window) return Fail("no window appeared", &process);
    wchar_t title[256]{};
    GetWindowTextW(window, title, 256);
    // The demo configuration chooses German; another title would be a message box instead.
    if (lstrcmpW(title, L"Folivex \u2013 Konfiguration") != 0) {
        std::fprintf(stderr, "package_start_check: the window shown is \"%s\"\n", folivex::test::Narrow(title).c_str());
        return Fail("not the program's window", &process);
    }

    const HWND cancel = folivex::test::FindChildByCaption(window, L"Abbrechen");
    if (!cancel) return Fail("the window has no button \"Abbrechen\"", &process);
    // Posted, so that a box the click might open cannot block this program.
    PostMessageW(cancel, BM_CLICK, 0, 0);
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0)
        return Fail("the program did not end after \"Abbrechen\"", &process);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (exitCode != 0) return Fail("the program ended with an error");
    std::printf("package_start_check: the window appeared; \"Abbrechen\" ended the program cleanly\n");
    return 0;
}
