#include "ui/controls.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "ui/access_keys.h"
#include "ui/clipboard.h"
#include "ui/dpi.h"
#include "ui/form.h"
#include "ui/input_hold.h"

namespace folivex::ui {
namespace {

// Every control but a following radio button starts a group, so arrow keys stay inside.
constexpr DWORD kTabStop = WS_TABSTOP | WS_GROUP;

// Each line break (CR LF, a lone CR, a lone LF) as one blank: what a stored value holds.
std::wstring BreaksAsBlanks(const std::wstring& text) {
    // In "a\r\nb\rc" the CR at index 1 is skipped because an LF follows, the LF gives the blank,
    // and the lone CR gives another: "a b c". A pair thus never becomes two blanks.
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        out += text[i] == L'\r' || text[i] == L'\n' ? L' ' : text[i];
    }
    return out;
}

}  // namespace

// --- Label ----------------------------------------------------------------------------

Label::Label(Container& parent, const std::wstring& caption, int left, int top, int width, int height)
    : Control(&parent, parent.OwnerForm()) {
    // SS_NOPREFIX makes "&" an ordinary character until ShowAccessKey() clears it. Without
    // WS_TABSTOP the label is also passed over when PressAccessKey() of another label looks for
    // its input.
    CreateHandle(WC_STATICW, caption, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, left, top, width, height);
}

// SS_LEFT is zero, so wrapping comes from clearing the type bits; the mask is as necessary as the
// new style.
void Label::SetWordWrap(bool wrap) { ChangeStyle(wrap ? SS_LEFT : SS_LEFTNOWORDWRAP, SS_TYPEMASK); }

void Label::ShowAccessKey() {
    ChangeStyle(0, SS_NOPREFIX);
    textWidth_ = -1;  // the mark takes no room now
}

// A label that still has SS_NOPREFIX reports no key, so an "&" inside shown data cannot become a
// shortcut.
wchar_t Label::AccessKey() const { return Style() & SS_NOPREFIX ? 0 : AccessKeyOf(Text()); }

// The input the label names is the tab stop that follows it; one that cannot take the focus
// now (a disabled edit) is left alone rather than passed for the next one.
void Label::PressAccessKey() {
    // The search runs in the order of the parent's Children(), so an input must come after its
    // label there. Everything up to and including this label is skipped, as are later siblings
    // without a window or tab stop.
    const auto& siblings = parent_->Children();
    bool after = false;
    for (Control* sibling : siblings) {
        if (sibling == this) {
            after = true;
        } else if (after && sibling->Handle() && (GetWindowLongW(sibling->Handle(), GWL_STYLE) & WS_TABSTOP)) {
            if (form_->CanHoldFocus(sibling->Handle())) form_->FocusWindow(sibling->Handle());
            return;
        }
    }
}

bool Label::WordWrap() const { return (Style() & SS_TYPEMASK) == SS_LEFT; }

void Label::SetBold(bool bold) {
    // Set before ApplyFont(), since Bold() answers from this field. The cached width goes too,
    // because it was measured in the other weight.
    bold_ = bold;
    textWidth_ = -1;
    ApplyFont();
    TellParentPlaced();
}

void Label::SetText(const std::wstring& text) {
    Control::SetText(text);
    textWidth_ = -1;
    TellParentPlaced();
    if (onTextChange) onTextChange();
}

void Label::ApplyDpi() {
    textWidth_ = -1;
    Control::ApplyDpi();
}

// --- Edit -----------------------------------------------------------------------------

Edit::Edit(Container& parent, int left, int top, int width, int height)
    : Edit(parent, left, top, width, height, ES_AUTOHSCROLL) {}

// Also the base for Memo, which passes its own edit styles; the tab stop and the sunken border are
// common to both.
Edit::Edit(Container& parent, int left, int top, int width, int height, DWORD style)
    : Control(&parent, parent.OwnerForm()) {
    CreateHandle(WC_EDITW, L"", style | kTabStop, WS_EX_CLIENTEDGE, left, top, width, height);
}

void Edit::SetText(const std::wstring& text) {
    const bool hold = text.size() > kLongestEditedText;
    if (hold != held_.has_value()) SendMessageW(hwnd_, EM_SETREADONLY, hold || readOnly_, 0);
    if (hold) {
        held_ = text;
        Control::SetText(text.substr(0, kHeldTextShown) + L" \u2026");
    } else {
        held_.reset();
        Control::SetText(text);
    }
}

void Edit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    SendMessageW(hwnd_, EM_SETREADONLY, readOnly_ || held_.has_value(), 0);
}

void Edit::ReplaceUndoably(const std::wstring& text) {
    if (held_ || text.size() > kLongestEditedText) return SetText(text);
    if (Control::Text() == text) return;
    SendMessageW(hwnd_, EM_SETSEL, 0, -1);
    SendMessageW(hwnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// The window of a held text contains only the shortened form, so reading it directly would lose
// the rest.
std::wstring Edit::Text() const { return held_ ? *held_ : Control::Text(); }

void Edit::SetColor(SystemColor color) {
    color_ = color;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

// Text and background both from the system's colours: the window text, or the grey text of a
// disabled editor, on the chosen background.
HBRUSH Edit::OnColor(HDC dc) {
    // Null means that no colour was chosen. Otherwise SetBkColor covers the cells behind the
    // characters and the returned brush the rest, so both must use the same index. The brush
    // belongs to the system and must not be deleted.
    if (!color_) return nullptr;
    const int index = static_cast<int>(*color_);
    SetTextColor(dc, GetSysColor(Enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(index));
    return GetSysColorBrush(index);
}

LRESULT Edit::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (onContextMenu) {
        // The keys are taken here, before the default handling: Wine's would also enter the
        // window's menu at F10's release, Shift or not.
        const bool shiftF10 = msg == WM_SYSKEYDOWN && wp == VK_F10 && GetKeyState(VK_SHIFT) < 0;
        const bool menuKey = msg == WM_KEYUP && wp == VK_APPS;
        if (shiftF10 || menuKey) {
            menuByKey_ = true;
            onContextMenu();
            return 0;
        }
        if ((msg == WM_SYSKEYUP && wp == VK_F10) || (msg == WM_KEYDOWN && wp == VK_APPS)) return 0;
        if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) menuByKey_ = false;
        if (msg == WM_CONTEXTMENU) {
            // -1 for a menu asked for by keyboard; a right click already had its button-down.
            // One key, one menu: the system's message for a key already taken asks for none.
            if (lp == -1 && !std::exchange(menuByKey_, false)) onContextMenu();
            return 0;
        }
    }
    if ((msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) && onMouseDown) {
        const MouseButton button = msg == WM_LBUTTONDOWN   ? MouseButton::Left
                                   : msg == WM_RBUTTONDOWN ? MouseButton::Right
                                                           : MouseButton::Middle;
        onMouseDown(button, Unscale(GET_X_LPARAM(lp), Dpi()), Unscale(GET_Y_LPARAM(lp), Dpi()));
    }
    return Control::HandleMessage(msg, wp, lp);
}

void Edit::OnCommand(WORD code) {
    if (code == EN_CHANGE && onChange) onChange();
}

// --- Memo -----------------------------------------------------------------------------

Memo::Memo(Container& parent, int left, int top, int width, int height)
    : Edit(parent, left, top, width, height, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL) {
    // The window is created with the bar, which an empty text does not need. The base constructor
    // cannot do this: while it runs, virtual calls do not reach Memo yet.
    UpdateScrollBar();
}

void Memo::SetText(const std::wstring& text) {
    Edit::SetText(oneLine_ ? BreaksAsBlanks(text) : text);
    UpdateScrollBar();  // a multi-line edit sends no EN_CHANGE for WM_SETTEXT
}

void Memo::HoldOneLine() {
    // Set before SetText(), which reads it to decide on the replacement. A text without breaks is
    // left untouched, so the caret stays where it is.
    oneLine_ = true;
    if (const std::wstring text = Text(); text.find_first_of(L"\r\n") != std::wstring::npos) SetText(text);
}

bool Memo::ScrollBarShown() const { return (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VSCROLL) != 0; }

void Memo::UpdateScrollBar() {
    if (updating_ || !hwnd_) return;
    updating_ = true;
    auto textTaller = [this] {
        const auto lines = static_cast<int>(SendMessageW(hwnd_, EM_GETLINECOUNT, 0, 0));
        RECT area{};
        SendMessageW(hwnd_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
        return lines > (area.bottom - area.top) / FontLineHeight();
    };
    // Showing the bar narrows the text (more lines), hiding it widens it (fewer lines), so
    // one decision taken in the current state stays right after the change.
    const bool needed = textTaller();
    if (needed != ScrollBarShown()) ShowScrollBar(hwnd_, SB_VERT, needed);
    updating_ = false;
}

LRESULT Memo::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_GETDLGCODE) {
        LRESULT code = Edit::HandleMessage(msg, wp, lp);
        // The message may be absent, when the dialog manager asks in general; the edit's answer
        // then stands. For Tab and Escape the claims on the key are removed, so the window handles
        // them, while Enter still reaches the memo.
        const auto* key = reinterpret_cast<const MSG*>(lp);
        if (key && key->message == WM_KEYDOWN && (key->wParam == VK_TAB || key->wParam == VK_ESCAPE))
            code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
        return code;
    }
    if (oneLine_ && msg == WM_CHAR && (wp == L'\r' || wp == L'\n')) return 0;  // Enter, Ctrl+Enter
    if (oneLine_ && msg == WM_PASTE) {
        // EM_REPLACESEL works on a read-only edit too, so the style is checked here. Otherwise a
        // paste would alter the shortened display of a held text.
        if (GetWindowLongW(hwnd_, GWL_STYLE) & ES_READONLY) return 0;
        // TRUE lets the user undo the paste. The converted string is a temporary that lives until
        // SendMessageW has returned. With no text on the clipboard nothing is replaced.
        if (const auto pasted = ClipboardText(hwnd_))
            SendMessageW(hwnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(BreaksAsBlanks(*pasted).c_str()));
        return 0;
    }
    LRESULT result = Edit::HandleMessage(msg, wp, lp);
    // Only after the edit has processed the message do its text area and font give the right line
    // count.
    if (msg == WM_SIZE || msg == WM_SETFONT) UpdateScrollBar();
    return result;
}

void Memo::OnCommand(WORD code) {
    // Comes before the base call, so onChange finds the bar already matching the text.
    if (code == EN_CHANGE) UpdateScrollBar();
    Edit::OnCommand(code);
}

// --- Buttons --------------------------------------------------------------------------

ClickableControl::ClickableControl(Container& parent, const std::wstring& caption, DWORD style, int left, int top,
                                   int width, int height)
    : Control(&parent, parent.OwnerForm()) {
    CreateHandle(WC_BUTTONW, caption, style, 0, left, top, width, height);
}

void ClickableControl::Click() {
    // BM_CLICK makes the button send BN_CLICKED, so a click from code arrives at onClick through
    // OnCommand() just like one by mouse, and a check box also changes its state.
    if (Enabled()) SendMessageW(hwnd_, BM_CLICK, 0, 0);
}

wchar_t ClickableControl::AccessKey() const { return AccessKeyOf(Text()); }

void ClickableControl::PressAccessKey() {
    // Focus first: whatever the control losing it does on leaving is done before onClick runs.
    form_->FocusWindow(hwnd_);
    Click();
}

void ClickableControl::SetText(const std::wstring& text) {
    Control::SetText(text);
    captionWidth_ = -1;
    neededWidth_ = -1;
    TellParentPlaced();
}

void ClickableControl::ApplyDpi() {
    captionWidth_ = -1;
    neededWidth_ = -1;
    Control::ApplyDpi();
}

void ClickableControl::OnCommand(WORD code) {
    // A click sent from outside while a wait is on acts no more than a posted one.
    if (code == BN_CLICKED && onClick && !InputHold::Active()) onClick();
}

Button::Button(Container& parent, const std::wstring& caption, int left, int top, int width, int height)
    : ClickableControl(parent, caption, BS_PUSHBUTTON | kTabStop, left, top, width, height) {}

// The frame says which button Enter presses: the focused one, and none while the focus is
// elsewhere (the window has no default button). The dialog manager also sets the style as it
// moves the focus, after the button took it: whoever sets it, the frame follows the focus.
LRESULT Button::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // Only the type bits are replaced. A request for the default frame while the focus is
    // elsewhere becomes BS_PUSHBUTTON, and a request for the plain one while this button has the
    // focus becomes BS_DEFPUSHBUTTON.
    if (msg == BM_SETSTYLE) wp = (wp & ~WPARAM{BS_TYPEMASK}) | (GetFocus() == hwnd_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    // The style passed here does not matter, since the line above rewrites it from the actual
    // focus when the message comes back in. TRUE asks for a redraw.
    if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) SendMessageW(hwnd_, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    return ClickableControl::HandleMessage(msg, wp, lp);
}

Link::Link(Container& parent, const std::wstring& caption, int left, int top, int width, int height)
    : Control(&parent, parent.OwnerForm()) {
    // Created empty, because the caption must go through SetText() to be stored and wrapped in
    // link markup.
    CreateHandle(WC_LINK, L"", kTabStop, 0, left, top, width, height);
    SetText(caption);
}

void Link::SetText(const std::wstring& text) {
    // The caption is kept as given because the window holds markup: for "&Help" the window gets
    // "<a>Help</a>" while Text() still returns "&Help".
    caption_ = text;
    Control::SetText(L"<a>" + WithoutAccessKey(text) + L"</a>");
}

void Link::Click() {
    if (Enabled() && onClick && !InputHold::Active()) onClick();
}

bool Link::OnNotify(const NMHDR& header, LRESULT& result) {
    // SysLink reports the mouse and the keyboard with different codes; both end in Click(), and
    // false leaves other notifications unhandled.
    if (header.code != NM_CLICK && header.code != NM_RETURN) return false;
    Click();
    result = 0;
    return true;
}

// The automatic style flips the check mark before BN_CLICKED is sent, so Checked() already gives
// the new state inside onClick.
CheckBox::CheckBox(Container& parent, const std::wstring& caption, int left, int top, int width, int height)
    : ClickableControl(parent, caption, BS_AUTOCHECKBOX | kTabStop, left, top, width, height) {}

bool CheckBox::Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// BM_SETCHECK sends no BN_CLICKED, so setting the state in code does not run onClick.
void CheckBox::SetChecked(bool checked) { SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0); }

RadioButton::RadioButton(Container& parent, const std::wstring& caption, int left, int top, int width, int height,
                         bool firstOfGroup)
    : ClickableControl(parent, caption, BS_AUTORADIOBUTTON | WS_TABSTOP | (firstOfGroup ? WS_GROUP : 0), left, top,
                       width, height) {}

bool RadioButton::Checked() const { return SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// BM_SETCHECK affects one button only, so the others are cleared by hand. The loop takes every
// radio button of the parent without looking at WS_GROUP: two independent groups need two
// containers, such as two group boxes.
void RadioButton::SetChecked(bool checked) {
    if (!checked) {
        SendMessageW(hwnd_, BM_SETCHECK, BST_UNCHECKED, 0);
        return;
    }
    // Checking one in code unchecks its group, as a click would.
    for (Control* sibling : parent_->Children()) {
        if (auto* radio = dynamic_cast<RadioButton*>(sibling); radio && radio != this)
            SendMessageW(radio->hwnd_, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessageW(hwnd_, BM_SETCHECK, BST_CHECKED, 0);
}

GroupBox::GroupBox(Container& parent, const std::wstring& caption, int left, int top, int width, int height)
    : Container(&parent, parent.OwnerForm()) {
    // WS_EX_CONTROLPARENT lets Tab and the arrow keys reach the controls inside, and
    // WS_CLIPCHILDREN keeps the box from painting over them.
    CreateHandle(WC_BUTTONW, caption, BS_GROUPBOX | WS_GROUP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, left, top, width,
                 height);
}

// Its parent clips it away (containers clip their children), so it fills its own background.
LRESULT GroupBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT rc{};
        GetClientRect(hwnd_, &rc);
        FillRect(reinterpret_cast<HDC>(wp), &rc, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(hwnd_, &paint);
        Paint(dc);
        EndPaint(hwnd_, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        // The caller supplies the DC here, so there is no BeginPaint; both routes share Paint().
        Paint(reinterpret_cast<HDC>(wp));
        return 0;
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_UPDATEUISTATE: {
        // The system's button draws itself straight away for these; this paint comes after.
        const LRESULT result = Container::HandleMessage(msg, wp, lp);
        InvalidateRect(hwnd_, nullptr, TRUE);
        return result;
    }
    default:
        return Container::HandleMessage(msg, wp, lp);
    }
}

void GroupBox::Paint(HDC dc) {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    const HGDIOBJ oldFont = SelectObject(dc, form_->Font(false));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT frame = rc;
    // The frame's upper edge runs through the middle of the caption: with a text height of 16 it
    // starts 8 pixels down.
    frame.top += metrics.tmHeight / 2;
    const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
    // No theme handle means visual styles are off for this window, and the classic edge is drawn
    // instead.
    if (HTHEME theme = OpenThemeData(hwnd_, L"Button")) {
        DrawThemeBackground(theme, dc, BP_GROUPBOX, enabled ? GBS_NORMAL : GBS_DISABLED, &frame, nullptr);
        CloseThemeData(theme);
    } else {
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    }
    const std::wstring caption = Text();
    if (!caption.empty()) {
        const int gap = Scale(2, Dpi());
        RECT text{rc.left + Scale(8, Dpi()), rc.top, rc.right - Scale(8, Dpi()), rc.top + metrics.tmHeight};
        // Only measures, moving text.right. At 96 DPI in a box 200 wide, a caption of 50 pixels
        // ends at 58 and the strip from 6 to 60 is cleared; one of 300 would end at 308, is cut
        // back to 192 and gets an ellipsis.
        DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
        text.right = std::min(text.right, rc.right - Scale(8, Dpi()));
        RECT back{text.left - gap, text.top, text.right + gap, text.bottom};
        // Comes after the frame and before the text, since it wipes the piece of the frame line
        // behind the caption.
        FillRect(dc, &back, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        // The underline of the access key follows the window's keyboard-cue state; DT_HIDEPREFIX
        // still drops the "&" itself.
        const bool cues = !(SendMessageW(hwnd_, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL);
        DrawTextW(dc, caption.c_str(), -1, &text, DT_SINGLELINE | DT_END_ELLIPSIS | (cues ? 0 : DT_HIDEPREFIX));
    }
    SelectObject(dc, oldFont);
}

// --- Lists ----------------------------------------------------------------------------

ListBox::ListBox(Container& parent, int left, int top, int width, int height)
    : Control(&parent, parent.OwnerForm()) {
    // Without LBS_NOTIFY the list would send no LBN_SELCHANGE and onClick would never run.
    // LBS_NOINTEGRALHEIGHT keeps the given height instead of cutting it to whole rows.
    CreateHandle(WC_LISTBOXW, L"", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | kTabStop, WS_EX_CLIENTEDGE, left,
                 top, width, height);
}

void ListBox::Clear() {
    items_.clear();
    SendMessageW(hwnd_, LB_RESETCONTENT, 0, 0);
}

void ListBox::Add(std::wstring text) {
    // Straight to the list's own procedure: nothing but the list handles it, and a sent message
    // costs a round through the system per item (thousands of schemes at start).
    if (CallWindowProcW(standardProc_, hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())) >= 0)
        items_.push_back(std::move(text));
}

void ListBox::SetItems(std::vector<std::wstring> items, int selected) {
    BeginUpdate();
    // A list filled for the first time has nothing to clear; clearing it would redraw it.
    if (!items_.empty()) Clear();
    size_t characters = 0;
    for (const std::wstring& item : items) characters += item.size() + 1;
    SendMessageW(hwnd_, LB_INITSTORAGE, items.size(), characters * sizeof(wchar_t));
    items_.reserve(items.size());
    for (std::wstring& item : items) Add(std::move(item));
    // Cleared, the list selects nothing; selected later, the entry would be drawn once more.
    if (selected >= 0) SetItemIndex(selected);
    EndUpdate();
}

int ListBox::Count() const { return static_cast<int>(items_.size()); }

std::wstring ListBox::Item(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : std::wstring();
}

void ListBox::SetItem(int index, const std::wstring& text) {
    // An entry set again as it is would still be removed, inserted and redrawn.
    if (index < 0 || index >= Count() || items_[static_cast<size_t>(index)] == text) return;
    const int selected = ItemIndex();
    SendMessageW(hwnd_, LB_DELETESTRING, index, 0);
    SendMessageW(hwnd_, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str()));
    items_[static_cast<size_t>(index)] = text;
    if (selected == index) SetItemIndex(index);
}

int ListBox::ItemIndex() const { return static_cast<int>(SendMessageW(hwnd_, LB_GETCURSEL, 0, 0)); }

// An index of -1 removes the selection. No LBN_SELCHANGE follows, so onClick stays silent.
void ListBox::SetItemIndex(int index) { SendMessageW(hwnd_, LB_SETCURSEL, index, 0); }

// A plain switch, not a counter: the first EndUpdate() turns drawing on again, including the one
// inside SetItems().
void ListBox::BeginUpdate() { SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0); }

void ListBox::EndUpdate() {
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    // Changes made while drawing was off are not painted later by themselves, so the whole list is
    // marked for redrawing.
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListBox::OnCommand(WORD code) {
    if (code == LBN_SELCHANGE && onClick) onClick();
}

DropDownList::DropDownList(Container& parent, int left, int top, int width, int height)
    : ComboWindow(&parent, parent.OwnerForm()) {
    CreateHandle(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | kTabStop, 0, left, top, width, height);
}

void DropDownList::Clear() { SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0); }

void DropDownList::Add(const std::wstring& text) {
    SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int DropDownList::Count() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0)); }

std::wstring DropDownList::Item(int index) const {
    // The length excludes the terminator, which CB_GETLBTEXT writes as well: "abc" needs a buffer
    // of 4 and is then trimmed to the 3 characters reported as copied. An index out of range gives
    // CB_ERR and so an empty string.
    const auto length = SendMessageW(hwnd_, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessageW(hwnd_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

int DropDownList::ItemIndex() const { return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0)); }

// Like the list box, the combo box sends no selection notice for a change made in code, so
// onChange does not run.
void DropDownList::SetItemIndex(int index) { SendMessageW(hwnd_, CB_SETCURSEL, index, 0); }

void DropDownList::OnCommand(WORD code) {
    if (code == CBN_SELCHANGE && onChange) onChange();
}

}  // namespace folivex::ui
