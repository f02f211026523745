#pragma once
// The start-up floor: the windows a built TConfigForm shows, recorded from the real window
// (so that the floor never drifts from it) and made again with nothing but CreateWindowExW and
// the messages that give them their content.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace folivex::bench {

struct RecordedWindow {
    std::wstring className;    // a class of this program's own is made from a plain class
    bool ownClass = false;
    DWORD style = 0, exStyle = 0;
    int parent = -1;           // index of the parent in the tree; -1 for the top-level window
    RECT place{};              // in the parent's client area (on the screen for the top level)
    int id = 0;
    std::wstring text;
    int font = -1;             // index into the tree's fonts
    std::vector<std::wstring> items;  // list, drop-down or tab strip entries
    int selected = -1;         // selected entry, or the check state of a check box
    bool hasVerticalBar = false, hasHorizontalBar = false;
    SCROLLINFO vertical{}, horizontal{};
};

struct RecordedTool {
    int window = -1;  // the window the tip is for
    int parent = -1;
    std::wstring text;
};

struct WindowTree {
    std::vector<RecordedWindow> windows;  // parents before children, siblings in Z order
    std::vector<LOGFONTW> fonts;
    DWORD toolTipStyle = 0, toolTipExStyle = 0;
    bool hasToolTip = false;
    std::vector<RecordedTool> tools;
    int focus = -1;
};

// Records a shown top-level window: its windows that `ours` says the program made (a
// control's own inner windows, such as a drop-down's edit, are made again by the control),
// with their content, and the tooltip window's tools.
WindowTree RecordWindowTree(HWND top, HWND toolTip, const std::function<bool(HWND)>& ours);

bool SaveWindowTree(const WindowTree& tree, const std::wstring& path);
bool LoadWindowTree(WindowTree& tree, const std::wstring& path);

// The windows made again: the top level hidden, its children as recorded.
struct Replayed {
    std::vector<HWND> windows;
    std::vector<HFONT> fonts;
    HWND toolTip = nullptr;
    HWND Top() const { return windows.empty() ? nullptr : windows.front(); }
};
// Tells `mark` where making the top-level window ends, as the window's own mark does.
Replayed ReplayWindowTree(const WindowTree& tree, void (*mark)(const char* stage) = nullptr);
// Shows the replayed window, gives the focus where the real one has it, and handles messages
// until the queue is empty; tells `mark` where showing and painting end, as the window's
// own marks do.
void ShowReplayed(const WindowTree& tree, const Replayed& replayed, void (*mark)(const char* stage) = nullptr);
void DestroyReplayed(Replayed& replayed);

}  // namespace folivex::bench
