// The entry point of test programs that check plugins through a window or CheckPluginsInChild:
// like the program's, it serves the plugin-check child before anything else runs. Started with
// FOLIVEX_TEST_HOLD_CHILD naming a file, it is instead a window's process that holds one
// waiting child: it writes the file once the child waits, then waits itself until it is ended.
#include <gtest/gtest.h>
#include <windows.h>

#include "wdx_host/isolated_check.h"
#include "wdx_host/wdx_plugin.h"

int main(int argc, char** argv) {
    folivex::UseSystemFolderForDlls();
    if (const std::optional<int> code = folivex::ServePluginCheckChild()) return *code;
    wchar_t hold[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"FOLIVEX_TEST_HOLD_CHILD", hold, MAX_PATH)) {
        folivex::PluginCheckChild child;
        while (!child.Waiting()) Sleep(10);
        CloseHandle(CreateFileW(hold, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        Sleep(INFINITE);
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
