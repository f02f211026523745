#pragma once
#include <windows.h>

namespace folivex::ui {

// The message loop's keyboard policy for the layer's windows: what a key does before the
// dialog manager sees it (help, Ctrl keys, Enter on a button, access keys, Ctrl+Tab between
// pages, the tab strip as a tab stop), keys for windows the user cannot see, and the dialog
// manager's navigation in every window that is a control parent.

// Handles one message as the loop does; false on WM_QUIT, which it leaves alone.
bool DispatchWithKeyboard(MSG& msg);

// Runs the message loop with keyboard navigation until WM_QUIT; returns its exit code.
int RunMessageLoop();
// Handles every message waiting in the queue, as the loop would (tests use it).
void ProcessPendingMessages();

}  // namespace folivex::ui
