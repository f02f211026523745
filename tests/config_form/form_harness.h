#pragma once
// The real window on the test display, started in a scratch program folder with scripted
// dialogs, and real mouse and keyboard input for its controls.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "config_form/config_form.h"
#include "language_catalog/translation_keys.h"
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
// Every control below a container, depth first.
std::vector<ui::Control*> ControlsOf(const ui::Container& parent);
// Gives the window a shipped language file (copied from beside the test programs into the
// program folder) and a settings file that selects it, with more settings lines after it.
void UseShippedLanguage(const FormHarness& h, const wchar_t* name, const std::string& moreSettings = "");
// Gives the window a pseudo-translation made from the shipped English.lng, as translators'
// tools make one to find cut captions: each text 40 % longer and its letters accented, its
// access key, placeholders and a closing ":" kept. Selected by a settings file, as above.
void UsePseudoTranslation(const FormHarness& h, const std::string& moreSettings = "");
// The pseudo-translation of one text of a language file (Windows-1252 bytes).
std::string PseudoText(const std::string& text);
// The pixels of a window as they are on the screen (its part on the screen), row by row.
std::vector<DWORD> ScreenPixels(HWND hwnd, int* rowLength = nullptr);
// With FOLIVEX_SHOTS naming a folder, saves the window as it is on the screen there, as
// name.bmp, for a person to look at; does nothing without it.
void SaveShot(HWND hwnd, const std::string& name);
// A left click on one entry of a list box, as the mouse gives it.
void ClickListItem(ui::ListBox& list, int index);
// Picks an entry of a drop-down list as the user does (the selection, then its notification).
void ChooseDropDownItem(ui::DropDownList& list, int index);
// Presses a mouse button over a control (the button-down message, which mouse-down events
// follow; no button-up, whose context menu of an edit would wait for the user).
void MouseDown(ui::Control& control, ui::MouseButton button);
// A key pressed on the focused control, handled by the message loop (keyboard navigation).
void PressKey(UINT virtualKey);
// Holds keys down for the message loop's GetKeyState while it lives.
struct HeldKeys {
    explicit HeldKeys(std::initializer_list<int> keys) {
        BYTE state[256]{};
        GetKeyboardState(state);
        for (int key : keys) state[key] = 0x80;
        SetKeyboardState(state);
    }
    ~HeldKeys() {
        BYTE state[256]{};
        SetKeyboardState(state);
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
};

// The control's window rectangle in its parent's client coordinates, in physical pixels.
RECT PhysicalBounds(const ui::Control& control);
// Bounds given at 96 DPI scaled to a DPI, as the window layer scales them.
RECT ScaledBounds(int left, int top, int width, int height, int dpi);
std::string Describe(const RECT& rect);

// A control's place at 96 DPI, named for the failure message. A drop-down list's window
// includes its list: height 0 leaves its bottom unchecked.
struct ExpectedBounds {
    std::wstring name;
    const ui::Control* control;
    int left, top, width, height;
};
// Checks every control of the table at its bounds scaled to the DPI; `where` says in which
// state (a window width, a DPI) when a test checks several.
void ExpectBounds(const std::vector<ExpectedBounds>& table, int dpi, const std::string& where = "");

// The direct child of a container whose text is translated by the key; null when none is.
ui::Control* ChildByKey(const ui::Container& parent, const TranslationKey& key);
// Every control at any depth below the container (the container included) whose text is
// translated by the key.
std::vector<ui::Control*> ControlsByKey(ui::Container& root, const TranslationKey& key);
// The same, checked to show the key's German default (as the window does without a language file).
ui::Control* GermanChildByKey(const ui::Container& parent, const TranslationKey& key);

// A language file that gives each key the text marker(key), each section once (a section
// that came twice would be read from its first copy only), after a [Translation] section
// holding `translation` (lines ending in CR LF).
std::string MarkerLanguageFile(const std::vector<TranslationKey>& keys,
                               const std::function<std::wstring(const TranslationKey&)>& marker,
                               const std::string& translation);

}  // namespace folivex::test
