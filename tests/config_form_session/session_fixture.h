#pragma once
// The window on two schemes and a host file with one column set, and the user's ways of
// changing the editors and of closing the window.
#include <string>

#include "template_fixture.h"

namespace folivex::test {

// Alpha and Beta; Alpha's first line is "Head", line 5 holds one field token.
extern const std::string kTwoSchemes;

class SessionWindow : public TemplateWindow {
public:
    // The settings "[Main]" with TCIni naming a host file of one column set "Cols", the given
    // lines after it, and kTwoSchemes.
    TConfigForm& StartOn(const std::string& mainLines);
    TConfigForm& Form() { return harness.Form(); }
    // The settings and scheme files as they are now.
    std::string Files() const;
};

// A close from outside (the taskbar, a session end, a closing tool): WM_CLOSE posted to the
// window and handled.
void CloseFromOutside(TConfigForm& f);
// Text typed at the end of an editor, as the keyboard gives it (the edit reports the change).
void TypeInto(ui::Edit& edit, const std::wstring& text);
std::wstring Caption(const TConfigForm& f);
// The question before unsaved edits are replaced, naming the scheme.
std::wstring UnsavedQuestion(const std::wstring& name);
// The boxes of "+" with one known plugin "a.wdx": the field's name is asked for.
void ScriptFieldInsertion(ScriptedDialogs& dialogs, const std::wstring& field);

}  // namespace folivex::test
