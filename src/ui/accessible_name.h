#pragma once
#include <windows.h>

namespace folivex::ui {

// Answers WM_GETOBJECT for the client area of a control of this layer that has a name or a
// description of its own: the system's accessible object for the window, except that the name
// and the description come from the control, read at each call, so a retranslation or a new
// hint is heard without telling anyone. The object finds the control through its window on
// every call; once the window is gone it answers as the system's object does. Returns 0 where
// the system's accessibility library cannot make the object (the request then goes on to the
// window's default handling).
LRESULT AnswerAccessibleObjectRequest(HWND hwnd, WPARAM flags);

}  // namespace folivex::ui
