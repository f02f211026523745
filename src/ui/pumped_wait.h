#pragma once
#include <windows.h>

namespace folivex::ui {

// Waits at most `milliseconds` for the handle, and handles the thread's messages as the loop
// would meanwhile: a window that waits this way keeps painting and answering. It returns once
// the handle is signalled, messages came, or the time is up; the caller looks again.
void WaitHandlingMessages(HANDLE handle, DWORD milliseconds);

}  // namespace folivex::ui
