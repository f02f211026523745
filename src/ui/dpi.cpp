/*
 * Finds the DPI a window works at and derives frame sizes and message fonts from it. The system
 * calls that take a DPI are looked up in user32.dll by name, and where one is absent or fails, an
 * older call takes over. The override feeds InitialDpi alone: window sizes go by the DPI the
 * system reports, fonts by the value the caller passes.
 */
#include "ui/dpi.h"

namespace folivex::ui {
namespace {

int g_dpiOverride = 0;

// Functions that older systems lack are looked up at run time.
template <typename F>
F User32Function(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

int SystemDpi() {
    HDC dc = GetDC(nullptr);
    int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : USER_DEFAULT_SCREEN_DPI;
    if (dc) ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// The DPI the system gives the window (0 where it cannot say).
UINT WindowDpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // The static keeps the result of the first lookup, a null one included.
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    return getDpiForWindow && hwnd ? getDpiForWindow(hwnd) : 0;
}

}  // namespace

void SetDpiOverride(int dpi) { g_dpiOverride = dpi; }

int InitialDpi(HWND hwnd) {
    if (g_dpiOverride > 0) return g_dpiOverride;
    if (UINT dpi = WindowDpi(hwnd)) return static_cast<int>(dpi);
    return SystemDpi();
}

SIZE WindowSizeForClient(HWND hwnd, int width, int height) {
    RECT rc{0, 0, width, height};
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    using ForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto forDpi = User32Function<ForDpiFn>("AdjustWindowRectExForDpi");
    const UINT dpi = WindowDpi(hwnd);
    if (!forDpi || !dpi || !forDpi(&rc, style, FALSE, exStyle, dpi)) AdjustWindowRectEx(&rc, style, FALSE, exStyle);
    // Adjusting moves left and top below zero, so the outer size is the difference: -8 to 428
    // makes 436.
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

HFONT CreateMessageFont(int dpi, bool bold) {
    using ForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
    static const auto forDpi = User32Function<ForDpiFn>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    bool got = forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
    // A height of -12 at a system DPI of 96 becomes -18 for 144.
    if (!got && SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        // The system answers at its own DPI: bring the height to the window's.
        metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, SystemDpi());
        got = true;
    }
    LOGFONTW font = got ? metrics.lfMessageFont : LOGFONTW{};
    if (!got) {
        // Nine points at 72 to the inch: 96 DPI gives -12, 144 gives -18; the minus sign asks for
        // character height, not cell height.
        font.lfHeight = -MulDiv(9, dpi, 72);
        lstrcpynW(font.lfFaceName, L"Segoe UI", LF_FACESIZE);
    }
    if (bold) font.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&font);
}

}  // namespace folivex::ui
