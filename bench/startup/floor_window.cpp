// The whole-process floor of the start-up benchmark: a program that makes the windows a
// recorded TConfigForm shows (the file named on its command line), shows them and waits for
// input, and does nothing else. Built and started like FolivexConfig, with its icon; the
// benchmark ends it.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "window_tree.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    folivex::bench::WindowTree tree;
    if (count < 2 || !folivex::bench::LoadWindowTree(tree, arguments[1])) return 2;
    LocalFree(arguments);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES | ICC_LINK_CLASS | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const folivex::bench::Replayed window = folivex::bench::ReplayWindowTree(tree);
    const auto icon = [instance](int size) {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    };
    SendMessageW(window.Top(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon(GetSystemMetrics(SM_CXICON))));
    SendMessageW(window.Top(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon(GetSystemMetrics(SM_CXSMICON))));
    folivex::bench::ShowReplayed(tree, window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window.Top(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
