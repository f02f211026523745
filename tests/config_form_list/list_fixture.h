#pragma once
// Keyboard input for the scheme list's tests, as the message loop receives it.
#include <string>

#include "template_fixture.h"

namespace folivex::test {

// Characters typed into the focused control (a backspace as "\b").
void TypeKeys(const std::wstring& text);
// A key pressed with Ctrl (or Shift) held.
void PressWithCtrl(UINT key);
void PressShiftF10();
// The context-menu key, then the key of a menu item, queued together: the menu takes the
// second while it is open.
void MenuKeyThen(wchar_t accessKey, bool byShiftF10 = false);
// Whether the list's selected entry stands in its visible part.
bool SelectionInView(const ui::ListBox& list);

}  // namespace folivex::test
