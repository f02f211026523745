/* The call log of the test plugins: one line appended to the file FOLIVEX_WDX_LOG names
   (nothing when it is unset). Opened per line, so several plugins and processes can share it. */
#include <windows.h>

static void AppendLogLine(const char* line, int len) {
    wchar_t path[2048];
    DWORD n = GetEnvironmentVariableW(L"FOLIVEX_WDX_LOG", path, 2048);
    if (n == 0 || n >= 2048) return;
    HANDLE f = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD written;
    WriteFile(f, line, (DWORD)len, &written, NULL);
    CloseHandle(f);
}
