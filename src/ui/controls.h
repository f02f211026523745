#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/combo_box.h"
#include "ui/control.h"

namespace folivex::ui {

// The two system colours the window uses for editors (GetSysColor indexes).
enum class SystemColor : int { ButtonFace = COLOR_BTNFACE, WindowBackground = COLOR_WINDOW };

enum class MouseButton { Left, Right, Middle };

// A fixed-size text (STATIC); no word wrap unless asked for.
class Label : public Control {
public:
    Label(Container& parent, const std::wstring& caption, int left, int top, int width, int height);
    void SetWordWrap(bool wrap);
    bool WordWrap() const;
    void SetBold(bool bold);
    bool IsBold() const { return bold_; }
    // Lets the caption show an access key ("&"); its key moves the focus to the input after
    // the label. A label that shows data never does.
    void ShowAccessKey();
    // Reports mouse clicks to onClick (and lets its tooltip show).
    void NotifyClicks() { ChangeStyle(SS_NOTIFY, 0); }
    std::function<void()> onClick;
    wchar_t AccessKey() const override;
    void PressAccessKey() override;
    void SetText(const std::wstring& text) override;
    // A one-line label shows no more than its text, however wide it is.
    int ExtentWidth() const override;
    int NeededWidth() const override;
    int NeededHeight(int width) const override;
    bool ShowsTextOnly() const override { return !WordWrap(); }
    int TextLine(int /*height*/) const override { return 0; }
    void ApplyDpi() override;
    // Its text changed (a layout makes room for it, or takes the room back).
    std::function<void()> onTextChange;

protected:
    bool Bold() const override { return bold_; }
    void OnCommand(WORD code) override {
        if (code == STN_CLICKED && onClick) onClick();
    }

private:
    bool bold_ = false;
    mutable int textWidth_ = -1;  // 96 DPI; -1 until measured
};

// A one-line edit (EDIT).
class Edit : public Control {
public:
    // Longer texts are held, not edited: the system's edit control (Wine's above all) lays
    // out a long line in time that grows with its square, and a user cannot type more
    // than about 30,000 characters into it anyway. A held text shows its start, read-only,
    // and Text() gives it back whole until another text is set.
    static constexpr size_t kLongestEditedText = 10'000;
    static constexpr size_t kHeldTextShown = 1'000;

    Edit(Container& parent, int left, int top, int width, int height);
    void SetText(const std::wstring& text) override;
    // Replaces the whole text as typing would: Ctrl+Z in the edit brings the old text back
    // (a text too long to edit is only set).
    void ReplaceUndoably(const std::wstring& text);
    // Shown, selectable and copied, never typed into.
    void SetReadOnly(bool readOnly);
    std::wstring Text() const override;
    bool HoldsText() const { return held_.has_value(); }
    // The background colour, as a system colour index; the window background until set.
    void SetColor(SystemColor color);
    SystemColor Color() const { return color_.value_or(SystemColor::WindowBackground); }

    std::function<void(MouseButton button, int x, int y)> onMouseDown;
    // The context menu asked for by keyboard (Shift+F10, the context-menu key); while set, the
    // edit's own menu never shows, for a mouse that asked for it neither.
    std::function<void()> onContextMenu;
    std::function<void()> onChange;
    int TextLine(int height) const override;

protected:
    Edit(Container& parent, int left, int top, int width, int height, DWORD style);
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnCommand(WORD code) override;
    HBRUSH OnColor(HDC dc) override;

private:
    std::optional<SystemColor> color_;
    std::optional<std::wstring> held_;
    bool menuByKey_ = false;  // the latest context menu was asked for by a key
    bool readOnly_ = false;
};

// A multi-line edit with word wrap whose vertical scroll bar shows only when the text is
// taller than the edit. Enter starts a new line; Tab and Escape go to the window.
class Memo : public Edit {
public:
    Memo(Container& parent, int left, int top, int width, int height);
    void SetText(const std::wstring& text) override;
    bool ScrollBarShown() const;
    // From now on it holds one line that it wraps: Enter and Ctrl+Enter insert nothing, and a
    // line break that comes in (pasted or set) shows as one blank, as a stored value holds it.
    void HoldOneLine();

protected:
    bool WantsWheel() const override { return ScrollBarShown(); }
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnCommand(WORD code) override;

private:
    void UpdateScrollBar();
    bool updating_ = false;
    bool oneLine_ = false;
};

// A BUTTON-class control: Click() clicks it as the mouse would (BM_CLICK), onClick reports clicks.
class ClickableControl : public Control {
public:
    void Click();
    std::function<void()> onClick;
    // Its access key focuses and clicks it, as a click of the mouse does.
    wchar_t AccessKey() const override;
    void PressAccessKey() override;
    void SetText(const std::wstring& text) override;
    // A check box or radio button shows no more than its box and caption, however wide it is.
    int ExtentWidth() const override;
    int NeededWidth() const override;
    bool ShowsTextOnly() const override;
    int TextLine(int height) const override;
    bool CentresText() const override { return ShowsTextOnly(); }
    void ApplyDpi() override;

protected:
    ClickableControl(Container& parent, const std::wstring& caption, DWORD style, int left, int top, int width,
                     int height);
    void OnCommand(WORD code) override;

private:
    mutable int captionWidth_ = -1;  // 96 DPI; -1 until measured
    mutable int neededWidth_ = -1;   // likewise
};

// A push button; never the window's default button. Enter presses it while it has the focus,
// and it shows the default frame just as long.
class Button : public ClickableControl {
public:
    Button(Container& parent, const std::wstring& caption, int left, int top, int width, int height);

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

// A text styled as a link (SysLink) that is a tab stop; a click, Enter or Space runs onClick.
// Its caption reads without an access-key mark.
class Link : public Control {
public:
    Link(Container& parent, const std::wstring& caption, int left, int top, int width, int height);
    std::wstring Text() const override { return caption_; }
    void SetText(const std::wstring& text) override;
    int NeededWidth() const override { return MeasureText(caption_, DT_SINGLELINE | DT_NOPREFIX).cx + 2; }
    void Click();
    std::function<void()> onClick;

protected:
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    std::wstring caption_;
};

class CheckBox : public ClickableControl {
public:
    CheckBox(Container& parent, const std::wstring& caption, int left, int top, int width, int height);
    bool Checked() const;
    void SetChecked(bool checked);
};

// Radio buttons of one parent form a group that starts at the one created with
// firstOfGroup; checking one unchecks the others.
class RadioButton : public ClickableControl {
public:
    RadioButton(Container& parent, const std::wstring& caption, int left, int top, int width, int height,
                bool firstOfGroup);
    bool Checked() const;
    void SetChecked(bool checked);
};

// A framed group with a caption that holds controls of its own. It paints itself: the frame as
// the theme draws it (or etched, without visual styles) and the caption in the system's colours,
// which a theme's own caption colour could hide on a dark button face.
class GroupBox : public Container {
public:
    GroupBox(Container& parent, const std::wstring& caption, int left, int top, int width, int height);

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void Paint(HDC dc);
};

// A single-selection list (LISTBOX), never sorted. onClick follows a change of the
// selection by mouse or keyboard, not one made in code.
class ListBox : public Control {
public:
    ListBox(Container& parent, int left, int top, int width, int height);
    void Clear();
    void Add(std::wstring text);
    int Count() const;
    std::wstring Item(int index) const;
    void SetItem(int index, const std::wstring& text);
    int ItemIndex() const;  // -1 for none
    void SetItemIndex(int index);
    // Replaces every item at once, the one at `selected` selected (-1: none): the list's
    // storage is set ahead and it is redrawn once, the selection with it.
    void SetItems(std::vector<std::wstring> items, int selected = -1);
    const std::vector<std::wstring>& Items() const { return items_; }
    // Suspends redrawing while the list is refilled.
    void BeginUpdate();
    void EndUpdate();
    std::function<void()> onClick;

protected:
    void OnCommand(WORD code) override;
    bool WantsWheel() const override { return true; }

private:
    // The items as the list holds them, so reading them back (a search of thousands of
    // names) asks the window nothing. Only these methods change the items.
    std::vector<std::wstring> items_;
};

// A drop-down list without free text (COMBOBOX, CBS_DROPDOWNLIST).
class DropDownList : public ComboWindow {
public:
    DropDownList(Container& parent, int left, int top, int width, int height);
    void Clear();
    void Add(const std::wstring& text);
    int Count() const;
    std::wstring Item(int index) const;
    int ItemIndex() const;  // -1 for none
    void SetItemIndex(int index);
    std::function<void()> onChange;

protected:
    void OnCommand(WORD code) override;
};

}  // namespace folivex::ui
