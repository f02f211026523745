#pragma once
// The real window on the test display, started in a scratch program folder with scripted
// dialogs, and real mouse and keyboard input for its controls.
#include <memory>
#include <string>
#include <vector>

#include "config_form/config_form.h"
#include "scripted_dialogs.h"
#include "test_support.h"

namespace folivex::test {

class FormHarness {
public:
    ~FormHarness();
    // Creates the window with that command line (program folder = Dir()), shows it and
    // handles the messages that showing queued.
    TConfigForm& Start(std::vector<std::wstring> arguments = {});
    // Closes and destroys the window (the destructor runs as at program end).
    void Destroy();

    const TempDir& Dir() const { return dir_; }
    // The settings file used without an argument: Folivex.ini in the program folder.
    std::wstring DefaultSettingsPath() const { return dir_.Path() + L"\\Folivex.ini"; }
    ScriptedDialogs& Dialogs() { return dialogs_; }
    TConfigForm& Form() { return *form_; }

private:
    TempDir dir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<TConfigForm> form_;  // destroyed before the dialogs and the folder
};

// Builds the pages not shown yet, as their features' accessors do (for walks over every page).
void BuildEveryPage(const TConfigForm& form);
// A left click on one entry of a list box, as the mouse gives it.
void ClickListItem(ui::ListBox& list, int index);
// Picks an entry of a drop-down list as the user does (the selection, then its notification).
void ChooseDropDownItem(ui::DropDownList& list, int index);
// Presses a mouse button over a control (the button-down message, which mouse-down events
// follow; no button-up, whose context menu of an edit would wait for the user).
void MouseDown(ui::Control& control, ui::MouseButton button);
// A key pressed on the focused control, handled by the message loop (keyboard navigation).
void PressKey(UINT virtualKey);

// The control's window rectangle in its parent's client coordinates, in physical pixels.
RECT PhysicalBounds(const ui::Control& control);
// Bounds given at 96 DPI scaled to a DPI, as the window layer scales them.
RECT ScaledBounds(int left, int top, int width, int height, int dpi);
std::string Describe(const RECT& rect);

}  // namespace folivex::test
