#pragma once
#include <windows.h>

namespace folivex::ui {

// Positions in the code are written at 96 DPI; the layer scales them once, here.
inline int Scale(int value, int dpi) { return MulDiv(value, dpi, USER_DEFAULT_SCREEN_DPI); }
inline int Unscale(int value, int dpi) { return MulDiv(value, USER_DEFAULT_SCREEN_DPI, dpi); }

// The DPI a new window starts with: the override when one is set, else the window's own
// DPI (per-monitor aware builds), else the system's.
int InitialDpi(HWND hwnd);

// Lets a test (or a diagnostic run) start windows at a chosen DPI; 0 removes the override.
void SetDpiOverride(int dpi);

// The outer size of a window whose client area has the given size in physical pixels: the
// frame the system draws for the window at its own DPI added (AdjustWindowRectExForDpi where the
// system has it, else AdjustWindowRectEx, whose system DPI is then every window's).
SIZE WindowSizeForClient(HWND hwnd, int width, int height);

// The system message font (NONCLIENTMETRICS.lfMessageFont) at the given DPI, optionally bold.
// The caller owns the font.
HFONT CreateMessageFont(int dpi, bool bold);

}  // namespace folivex::ui
