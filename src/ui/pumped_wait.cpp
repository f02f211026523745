/*
 * Waits once, then empties the message queue.
 */
#include "ui/pumped_wait.h"

#include "ui/form.h"

namespace folivex::ui {

void WaitHandlingMessages(HANDLE handle, DWORD milliseconds) {
    // MWMO_INPUTAVAILABLE also wakes for input seen earlier but still queued.
    MsgWaitForMultipleObjectsEx(1, &handle, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    ProcessPendingMessages();
}

}  // namespace folivex::ui
