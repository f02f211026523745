#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/control.h"
#include "ui/dialogs.h"
#include "ui/keyboard_policy.h"  // the loop that serves forms

namespace folivex::ui {

// A resizable window, or a dialog of fixed size.
enum class FormStyle { Window, Dialog };

class PageControl;

// How a window first appears: its caption, and its size at 96 DPI centred on the screen (none:
// the system places it, without size, until the owner sizes it).
struct FormOpening {
    std::wstring caption;
    int width = 0, height = 0;
};

// A top-level window that owns its controls. Sizes are the outer window size at
// 96 DPI; the form scales them, its minimum size and every control by its own DPI, and
// re-lays itself out when the DPI changes. Modal dialogs and the error display go through
// the Dialogs it was given. A dialog has an owner window and runs modal to it.
class Form : public Container {
public:
    explicit Form(Dialogs& dialogs, HWND owner = nullptr, FormStyle style = FormStyle::Window,
                  const FormOpening& opening = {});
    ~Form() override;

    // Creates a control owned by the form: Make<Button>(parent, ...).
    template <typename T, typename... Args>
    T* Make(Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = control.get();
        owned_.push_back(std::move(control));
        return raw;
    }

    void SetSize(int width, int height) { SetBounds(left_, top_, width, height); }
    // Sizes the window so that its client area has this size at 96 DPI, the frame added as the
    // system draws it; kept so through changes of DPI.
    void SetClientSize(int width, int height);
    // The minimum size at 96 DPI; on a monitor whose work area is smaller, the work area is
    // the limit.
    void SetMinimumSize(int width, int height);
    int MinimumWidth() const { return minWidth_; }
    int MinimumHeight() const { return minHeight_; }
    void SetIcon(HICON big, HICON small);
    // Posts WM_QUIT when the window is closed, ending the message loop. A close then leaves the
    // window standing (IsClosed is true): the program's window goes with its process.
    void SetQuitOnClose(bool quit) { quitOnClose_ = quit; }

    void Show();
    void Close();
    // Shows the form centred over its owner, which it disables, and handles messages until
    // the form is closed. A WM_QUIT met on the way ends the run and is posted again, so the
    // loop that called the run ends too.
    void RunModal();
    bool IsClosed() const { return closed_; }

    int CurrentDpi() const { return dpi_; }
    HFONT Font(bool bold) const { return bold ? boldFont_ : font_; }
    // The height of a line of text in that font, in pixels at the form's DPI.
    int LineHeight(bool bold) const;
    Dialogs& GetDialogs() const { return dialogs_; }

    // Modal message boxes owned by this window.
    void Inform(const std::wstring& text);
    void Warn(const std::wstring& text);
    bool Confirm(const std::wstring& text);  // Yes/No; true on Yes
    // Yes/No with buttons that name the action and its refusal; true on `yes`.
    bool Confirm(const std::wstring& text, const std::wstring& yes, const std::wstring& no);

    // Sets the text of the form and of every keyed control it owns, in creation order, to
    // what lookup gives for its key; from a given control on (a count of controls made before
    // it) only those made since, the form's own text kept.
    void Retranslate(const std::function<std::wstring(const TextKey&)>& lookup, size_t first = 0);
    // The texts keyed controls are made with, when the language is known before they are
    // made (a translation then changes no caption); unset, they are made with built captions.
    std::function<std::wstring(const TextKey&)> captions;
    // How many controls the form owns: where the next one made will stand.
    size_t ControlCount() const { return owned_.size(); }

    // Shows the next (step 1) or previous (step -1) page of the form's page control and
    // focuses its first control; false when the form has no page control.
    bool SwitchPage(int step);
    // The form's page control, or null.
    PageControl* Pages() const;
    // Tab or Shift+Tab (by the Shift key's state) from a window onto or off the page
    // control's tab strip; false when the dialog manager's order applies.
    bool MoveTabFocus(HWND from);

    // Gives the keyboard focus to a window of the form. While the form is not the active
    // window the focus is kept and given back when the form is activated.
    void FocusWindow(HWND target);
    // A window that may hold the focus: a visible, enabled window of this form whose parents
    // are visible and enabled too. Keys for any other window are never handled.
    bool CanHoldFocus(HWND hwnd) const;

    // Runs a step of the start-up; when it fails, the window still opens and then shows the
    // lead text and the error's words in an error message box. Both are worded when shown, in
    // the language the start-up selected.
    void RunStartStep(std::function<std::wstring()> lead, const std::function<void()>& step);

    // The default error display: the error's words in an error message box.
    void ReportError(std::exception_ptr error) noexcept;
    // The words for an error; ErrorText when not set.
    std::function<std::wstring(std::exception_ptr)> errorWords;

    // Presses the access key of a control the user can see: a tab of the page control, a
    // button, check box or radio button, or a label (whose input then takes the focus); false
    // when none of them has the key.
    bool PressAccessKey(wchar_t key);
    // Shows a hint as the control's tooltip (the form's one tooltip window tells them all).
    void SetToolTip(const Control& control, const std::wstring& hint);
    HWND ToolTipWindow() const { return toolTip_; }

    std::function<void()> onShow;
    // F1 anywhere in the form.
    std::function<void()> onHelp;
    // A key pressed with Ctrl alone (its virtual-key code), wherever the focus is; true when used.
    std::function<bool(WPARAM key)> onControlKey;
    // Enter (IDOK) and Escape (IDCANCEL) in a dialog, as the keyboard navigation sends them.
    std::function<void(int id)> onDialogKey;
    std::function<void()> onResize;

    int NextControlId() { return nextId_++; }

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Place() override;

private:
    // Sizes the window (96 DPI), shrunk to its monitor's work area where it is larger, and
    // centres it there (a taskbar then covers nothing of it): one move.
    void CenterOnScreen(int width, int height);
    void ChangeDpi(int dpi, const RECT* suggested);
    // The focus after activation: the saved window while it can hold the focus, else the
    // first tab stop of the page in front (of the form when it has no pages).
    void RestoreFocus();
    HWND FirstTabStop() const;
    RECT WorkArea() const;

    HWND savedFocus_ = nullptr;
    HWND toolTip_ = nullptr;
    struct StartError {
        std::function<std::wstring()> lead;
        std::exception_ptr error;
    };
    std::wstring WordsFor(std::exception_ptr error) const;
    std::vector<StartError> startErrors_;  // shown once the window is on screen

    Dialogs& dialogs_;
    HWND owner_ = nullptr;
    bool modal_ = false;
    std::vector<std::unique_ptr<Control>> owned_;
    HFONT font_ = nullptr;
    HFONT boldFont_ = nullptr;
    mutable int lineHeights_[2] = {};  // measured when first asked, per font; 0: not yet
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    int minWidth_ = 0, minHeight_ = 0;
    SIZE clientSize_{0, 0};  // 96 DPI, when set by SetClientSize
    SIZE laidOut_{-1, -1};             // the client size of the latest WM_SIZE laid out
    WPARAM laidOutAs_ = ~WPARAM{0};    // and its kind (restored, maximised, ...)
    int nextId_ = 100;  // clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Escape
    bool closed_ = false;
    bool quitOnClose_ = false;
};

// The message text of an exception: folivex::Error and std::exception carry UTF-8 in what().
std::wstring ErrorText(std::exception_ptr error);

}  // namespace folivex::ui
