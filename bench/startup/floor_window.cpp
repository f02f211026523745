// The whole-process floor of the start-up benchmark: a program that makes the windows a
// recorded TConfigForm shows (the file named on its command line), shows them and waits for
// input, and does nothing else; a close ends it. Built and started like FolivexConfig, with its
// icon.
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
    // A close ends the program, which takes its windows with it: the least a close needs.
    static WNDPROC made = nullptr;
    made = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window.Top(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
            if (msg != WM_CLOSE) return CallWindowProcW(made, hwnd, msg, wp, lp);
            PostQuitMessage(0);
            return 0;
        })));
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window.Top(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
