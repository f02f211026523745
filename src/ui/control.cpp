/*
 * Gives each control object its Win32 window and passes that window's messages to the object's
 * virtual handlers. CreateHandle makes a window at once or, while the parent has none or is
 * holding windows back, stores its class, text and styles until CreateChildHandles runs on the
 * parent. Messages enter through ClassProc for the container class and SubclassProc for standard
 * classes, meet in Dispatch, and go on to HandleMessage, where a container hands notifications
 * back to the child that sent them. Bounds are kept in unscaled units and turned into physical
 * pixels, less the parent's scroll offset, when a window is placed.
 */
#include "ui/control.h"

#include "ui/accessible_name.h"
#include "ui/access_keys.h"

#include <commctrl.h>

#include "ui/dpi.h"
#include "ui/form.h"
#include "ui/window_table.h"

namespace folivex::ui {
// Children are listed in construction order. Window creation, placement and the stacking of
// bottom-aligned controls follow that order, so constructing controls in another order changes the
// layout.
Control::Control(Container* parent, Form& form) : parent_(parent), form_(&form) {
    if (parent_) {
        parent_->children_.push_back(this);
        id_ = form.NextControlId();
    }
}

// The object sits in the window table (window_table.h).
Control* Control::FromHandle(HWND hwnd) { return hwnd ? WindowObject<Control>(hwnd) : nullptr; }

const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC proc) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The system takes a colour index plus one in place of a brush here, so there is no brush to
    // free.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
    return name;
}

// CreateHandle recognises a container by comparing this pointer, not the characters, so callers
// must pass the result of this method and not a literal with the same text.
const wchar_t* Control::ContainerClassName() {
    static const wchar_t* name = RegisterWindowClass(L"FolivexContainer", ClassProc);
    return name;
}

void Control::DeferHandle(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle,
                          int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    deferred_ = std::make_unique<DeferredHandle>(DeferredHandle{className, text, style, exStyle});
}

void Control::CreateDeferredHandle() {
    if (!deferred_) return;
    // Taken out of the member before the window is made, so that Text, Style and Enabled turn to
    // the window from then on. The local keeps the strings alive during the call, and CreateHandle
    // may store a new record if the parent still isn't ready.
    const std::unique_ptr<DeferredHandle> d = std::move(deferred_);
    CreateHandle(d->className, d->text, d->style, d->exStyle, left_, top_, width_, height_);
}

DWORD Control::Style() const {
    return deferred_ ? deferred_->style : static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE));
}

void Control::ChangeStyle(DWORD add, DWORD remove) {
    if (deferred_) {
        // Bits are removed before others are added, so a bit named in both arguments ends up set.
        deferred_->style = (deferred_->style & ~remove) | add;
    } else if (hwnd_) {
        SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>((Style() & ~remove) | add));
        InvalidateRect(hwnd_, nullptr, TRUE);
    }
}

void Control::CreateHandle(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle,
                           int left, int top, int width, int height) {
    // A child window needs its parent's window first. The request is only recorded here, and the
    // rest of this method runs when CreateDeferredHandle calls it again.
    if (parent_ && (parent_->HandleDeferred() || parent_->holdingWindows_)) {
        DeferHandle(className, text, style, exStyle, left, top, width, height);
        return;
    }
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    custom_ = className == ContainerClassName();
    HWND parentHwnd = parent_ ? parent_->Handle() : nullptr;
    const int dpi = Dpi();
    // An aligned control is made where its parent's alignment puts it, not moved there after.
    RECT place{Scale(left, dpi) - (parent_ ? parent_->HorizontalScrollOffset() : 0),
               Scale(top, dpi) + nudge_ - (parent_ ? parent_->ScrollOffset() : 0), 0, 0};
    place.right = place.left + Scale(width, dpi);
    place.bottom = place.top + PhysicalHeight();
    if (align_ != Align::None && parentHwnd) place = parent_->AlignedPlace(*this);
    // A container gets its object through the creation parameter, because ClassProc needs it while
    // this call is still running. The menu argument of a child window is its identifier, which
    // RouteChildMessage later compares.
    HWND hwnd = CreateWindowExW(exStyle, className, text.c_str(), style | WS_CHILD | (hidden_ ? 0 : WS_VISIBLE), place.left, place.top,
                                place.right - place.left, place.bottom - place.top, parentHwnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), GetModuleHandleW(nullptr),
                                custom_ ? this : nullptr);
    if (!hwnd) return;
    // This is the height asked for in physical pixels, not one read back from the window, which
    // may settle on another.
    askedHeight_ = place.bottom - place.top;
    // A standard window has handled its creation messages in its own procedure by now. The object
    // must be in the window table before the procedure is replaced, since SubclassProc finds it
    // there.
    if (!custom_) {
        hwnd_ = hwnd;
        SetWindowObject<Control>(hwnd, this);
        standardProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc)));
    }
    ApplyFont();
    // What was said of the control before its window was made.
    if (!hint_.empty()) form_->SetToolTip(*this, hint_);
    WindowMade();
    // Lets a scroll box count the new control in its content size.
    if (parent_) parent_->ChildPlaced(*this);
    if (align_ != Align::None && parent_) parent_->Realign();  // takes the bounds it was made at
    if (auto* container = dynamic_cast<Container*>(this)) container->CreateChildHandles();
}

int Control::Dpi() const { return form_->CurrentDpi(); }

void Control::TellParentPlaced() {
    if (parent_) parent_->ChildPlaced(*this);
}

int Control::PhysicalHeight() const { return Scale(height_, Dpi()); }

void Control::ApplyFont() {
    // A window not on screen draws with the font when it is shown; redrawing it now costs a
    // round of painting work for nothing.
    if (hwnd_)
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(form_->Font(Bold())), IsWindowVisible(hwnd_));
}

// A child window moved to where it already stands still costs a round of placement work (under
// Wine requests to its server and a look at the display's DPI); a re-layout that changes
// nothing, as the one when the window is first shown, skips it.
void Control::MoveChild(HWND hwnd, int x, int y, int width, int height) {
    const RECT rc = PlaceInParent(hwnd);
    if (rc.left == x && rc.top == y && rc.right - rc.left == width && rc.bottom - rc.top == height) return;
    SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The result is relative to the parent's client area and includes the window's own frame. The
// rectangle is mapped as two points, its top left and bottom right corners.
RECT Control::PlaceInParent(HWND hwnd) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

bool Control::StandsAt(const RECT& place) const {
    const RECT rc = PlaceInParent(hwnd_);
    return EqualRect(&rc, &place) != FALSE;
}

// The bounds are kept even without a window, and CreateDeferredHandle uses them later. For an
// aligned control Place does nothing, and the next Realign overwrites them.
void Control::SetBounds(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Place();
}

void Control::SetAlign(Align align) {
    align_ = align;
    if (parent_) parent_->Realign();
}

void Control::Place() {
    if (!hwnd_ || align_ != Align::None) return;
    const int dpi = Dpi();
    // The scroll offset is already physical, so it is subtracted after scaling. At 144 DPI a left
    // of 100 becomes 150, and with the parent scrolled by 30 the window goes to 120.
    const int x = Scale(left_, dpi) - (parent_ ? parent_->HorizontalScrollOffset() : 0);
    const int y = Scale(top_, dpi) + nudge_ - (parent_ ? parent_->ScrollOffset() : 0);
    const RECT place{x, y, x + Scale(width_, dpi), y + PhysicalHeight()};
    if (!StandsAt(place)) {
        SetWindowPos(hwnd_, nullptr, x, y, place.right - x, place.bottom - y, SWP_NOZORDER | SWP_NOACTIVATE);
        askedHeight_ = place.bottom - y;
    }
    // Told even if the window did not move, since the scaled extent may have changed. A scroll box
    // works out its extent from unscrolled bounds, so placing its children while scrolling does
    // not set off another range update.
    if (parent_) parent_->ChildPlaced(*this);
}

void Control::StoreBoundsFromWindow() {
    RECT rc{};
    GetWindowRect(hwnd_, &rc);
    if (parent_) MapWindowPoints(HWND_DESKTOP, parent_->Handle(), reinterpret_cast<POINT*>(&rc), 2);
    const int dpi = Dpi();
    left_ = Unscale(rc.left, dpi);
    top_ = Unscale(rc.top, dpi);
    width_ = Unscale(rc.right - rc.left, dpi);
    height_ = Unscale(rc.bottom - rc.top, dpi);
}

// The scale comes from the form, so the form must already report the new DPI when this runs.
void Control::ApplyDpi() {
    Place();
    ApplyFont();
}

// A window not made yet has the client area of its bounds when it has no frame or bars.
int Control::ClientWidth() const {
    if (!hwnd_) return deferred_ && !HasNonClientArea() ? width_ : 0;
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    return Unscale(rc.right, Dpi());
}

int Control::ClientHeight() const {
    if (!hwnd_) return deferred_ && !HasNonClientArea() ? height_ : 0;
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    return Unscale(rc.bottom, Dpi());
}

std::wstring Control::Text() const {
    if (deferred_) return deferred_->text;
    if (!hwnd_) return {};
    // One character more than the length leaves room for the terminator. The resize then cuts the
    // string to what was really copied, as the reported length can be larger than the text.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size()))));
    return text;
}

void Control::SetText(const std::wstring& text) {
    if (deferred_) deferred_->text = text;
    if (hwnd_) SetWindowTextW(hwnd_, text.c_str());
}

bool Control::Enabled() const {
    if (deferred_) return !(deferred_->style & WS_DISABLED);
    return hwnd_ && IsWindowEnabled(hwnd_);
}

void Control::SetEnabled(bool enabled) {
    if (deferred_) ChangeStyle(enabled ? 0 : WS_DISABLED, enabled ? WS_DISABLED : 0);
    if (hwnd_) EnableWindow(hwnd_, enabled);
}

bool Control::Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }

// The flag is kept apart from the window so that a control hidden before its window exists is
// created without WS_VISIBLE. The parent is told because a scroll box leaves hidden controls out
// of its content size.
void Control::SetVisible(bool visible) {
    if (hidden_ == !visible) return;
    hidden_ = !visible;
    if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
    TellParentPlaced();
}

SIZE Control::MeasureText(const std::wstring& text, UINT flags, int wrapWidth) const {
    // Without a window this is the screen's device context, so text can be measured before the
    // control is made.
    HDC dc = GetDC(hwnd_);
    const HGDIOBJ old = SelectObject(dc, form_->Font(Bold()));
    const int dpi = Dpi();
    RECT measured{0, 0, Scale(wrapWidth, dpi), 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | flags);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    // Rounded up, so that the text scaled back has its room.
    const auto up = [dpi](long value) { return static_cast<LONG>((value * USER_DEFAULT_SCREEN_DPI + dpi - 1) / dpi); };
    // At 144 DPI a measured width of 101 gives (101 * 96 + 143) / 144 = 68, where plain division
    // would give 67 and cut the text.
    return SIZE{up(measured.right - measured.left), up(measured.bottom - measured.top)};
}

void Control::SetFocus() {
    if (hwnd_) ::SetFocus(hwnd_);
}

LRESULT Control::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // A window without a frame or scroll bars has nothing outside its client area to paint;
    // having the system find that out costs a window device context each time (under Wine a
    // round trip to its server), for every control when the window is first shown.
    if (msg == WM_NCPAINT && !HasNonClientArea()) return 0;
    if (msg == WM_MOUSEWHEEL && parent_ && parent_->Handle() && !WantsWheel())
        return SendMessageW(parent_->Handle(), msg, wp, lp);  // up to the scroll box
    if (msg == WM_SETFOCUS && parent_) {
        // The window takes the focus in its own way first, then the parents are told, so a scroll
        // box acts on a settled focus.
        LRESULT result = DefaultHandling(msg, wp, lp);
        parent_->ChildFocused(*this);
        return result;
    }
    return DefaultHandling(msg, wp, lp);
}

bool Control::HasNonClientArea() const {
    // Read afresh each time, because scroll bars come and go with the content.
    const LONG_PTR style = deferred_ ? deferred_->style : GetWindowLongPtrW(hwnd_, GWL_STYLE);
    const LONG_PTR exStyle = deferred_ ? deferred_->exStyle : GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
    return (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL)) != 0 ||
           (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME)) != 0;
}

LRESULT Control::DefaultHandling(UINT msg, WPARAM wp, LPARAM lp) {
    return custom_ ? DefWindowProcW(hwnd_, msg, wp, lp) : CallWindowProcW(standardProc_, hwnd_, msg, wp, lp);
}

// The one exception boundary: whatever a handler leaves uncaught is shown by the form's
// error display, and the window goes on.
LRESULT Control::Dispatch(Control* control, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // This is the last message a window gets. The table entry goes first, so nothing can reach the
    // object through this handle afterwards, and the handler is bypassed. The object itself stays,
    // with a null handle that its methods check for.
    if (msg == WM_NCDESTROY) {
        ForgetWindowObject(hwnd);
        LRESULT result = control->custom_ ? DefWindowProcW(hwnd, msg, wp, lp)
                                          : CallWindowProcW(control->standardProc_, hwnd, msg, wp, lp);
        control->hwnd_ = nullptr;
        return result;
    }
    try {
        // Screen readers ask for the client area; a control that says more of itself than the
        // system finds answers with its own object (the system's otherwise).
        if (msg == WM_GETOBJECT && static_cast<DWORD>(lp) == static_cast<DWORD>(OBJID_CLIENT) &&
            (!control->AccessibleName().empty() || !control->AccessibleDescription().empty())) {
            // A zero answer falls through to the usual handling.
            if (const LRESULT object = AnswerAccessibleObjectRequest(hwnd, wp)) return object;
        }
        return control->HandleMessage(msg, wp, lp);
    } catch (...) {
        control->form_->ReportError(std::current_exception());
        return 0;
    }
}

LRESULT CALLBACK Control::ClassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Control* control = WindowObject<Control>(hwnd);
    // Messages that come before WM_NCCREATE find no object and get the default handling. Setting
    // the handle here lets handlers use it during the rest of creation, before CreateWindowExW has
    // returned.
    if (!control && msg == WM_NCCREATE) {
        control = static_cast<Control*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        control->hwnd_ = hwnd;
        SetWindowObject<Control>(hwnd, control);
    }
    if (!control) return DefWindowProcW(hwnd, msg, wp, lp);
    return Dispatch(control, hwnd, msg, wp, lp);
}

LRESULT CALLBACK Control::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Control* control = WindowObject<Control>(hwnd);
    if (!control) return DefWindowProcW(hwnd, msg, wp, lp);  // cannot happen after creation
    return Dispatch(control, hwnd, msg, wp, lp);
}

// ---------------------------------------------------------------------------------------

LRESULT Container::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) return 0;  // a multi-line edit sends it for Escape; only a form closes
    LRESULT result = 0;
    if (RouteChildMessage(msg, wp, lp, result)) return result;
    if (msg == WM_SIZE) {
        LRESULT r = Control::HandleMessage(msg, wp, lp);
        Realign();
        return r;
    }
    return Control::HandleMessage(msg, wp, lp);
}

// Returns true when the message is finished and result holds the answer; false sends it on to the
// default handling.
bool Container::RouteChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND: {
        // Only the control's own identifier counts: the dialog manager sends IDOK and
        // IDCANCEL for Enter and Escape with the focused control as the sender.
        Control* child = FromHandle(reinterpret_cast<HWND>(lp));
        if (child && child->parent_ == this && child->id_ == LOWORD(wp)) {
            child->OnCommand(HIWORD(wp));
            result = 0;
            return true;
        }
        return lp == 0 || LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL ? (result = 0, true) : false;
    }
    case WM_NOTIFY: {
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lp);
        Control* child = FromHandle(header.hwndFrom);
        return child && child->parent_ == this && child->OnNotify(header, result);
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: {
        Control* child = FromHandle(reinterpret_cast<HWND>(lp));
        if (!child) return false;
        HBRUSH brush = child->OnColor(reinterpret_cast<HDC>(wp));
        // With no brush from the child, the system's own colours apply.
        if (!brush) return false;
        result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    default:
        return false;
    }
}

void Container::PlaceChildren() {
    for (Control* child : children_) child->Place();
}

void Container::CreateChildHandles() {
    bool made = false;
    for (Control* child : children_) {
        if (!child->deferred_) continue;
        child->CreateDeferredHandle();
        made = true;
    }
    // While the windows are made one by one, a control filling the parent does not yet leave room
    // for bottom controls made after it; this settles them all.
    if (made) Realign();
}

void Container::MakeHeldWindows() {
    // Cleared first, or CreateHandle would put every child off again.
    holdingWindows_ = false;
    CreateChildHandles();
}

void Container::ChildFocused(const Control& /*child*/) {
    // Each level passes itself, so an ancestor is always told of its direct child and not of the
    // control deep inside.
    if (parent_) parent_->ChildFocused(*this);
}

// Bottom controls stack upwards in list order, and any other alignment gets what is left. In a
// client area 400 high, bottom controls of 40 and 30 physical pixels take 360 to 400 and 330 to
// 360, leaving 0 to 330. Controls without a window take no room, except the one asked about, which
// is about to be made.
RECT Container::AlignedPlace(const Control& of) const {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    const int dpi = Dpi();
    for (const Control* child : children_) {
        if (child->align_ != Align::Bottom || (!child->hwnd_ && child != &of)) continue;
        const int height = Scale(child->height_, dpi);
        rc.bottom -= height;
        if (child == &of) return {0, rc.bottom, rc.right, rc.bottom + height};
    }
    // Bottom controls taller than the parent leave an empty area, not a negative height.
    rc.bottom = std::max(rc.top, rc.bottom);
    return rc;
}

void Container::Realign() {
    if (!hwnd_) return;
    const int dpi = Dpi();
    for (Control* child : children_) {
        if (child->align_ == Align::None || !child->hwnd_) continue;
        const RECT place = AlignedPlace(*child);
        MoveChild(child->hwnd_, place.left, place.top, place.right - place.left, place.bottom - place.top);
        if (child->align_ == Align::Bottom) {
            // The strip starts at 0, so its right edge is its width. The height is left as it was
            // set, since AlignedPlace computes from it and reading it back from pixels could let
            // rounding build up.
            child->left_ = 0;
            child->top_ = Unscale(place.top, dpi);
            child->width_ = Unscale(place.right, dpi);
        } else {
            child->StoreBoundsFromWindow();
        }
    }
}

}  // namespace folivex::ui

namespace folivex::ui {

void Control::SetHint(const std::wstring& hint) {
    // Stored as well as shown, because CreateHandle registers it again for the new window and
    // AccessibleName falls back on it.
    hint_ = hint;
    form_->SetToolTip(*this, hint);
}

// Joins the current texts of the source controls, so "First" and "Page" give "First Page"; the
// sources must therefore live as long as the name can be asked for. The blank is added only after
// some text, so an empty first source leaves none in front.
std::wstring Control::AccessibleName() const {
    if (nameSources_.empty()) return hint_;
    std::wstring name;
    for (const Control* source : nameSources_) {
        if (!name.empty()) name += L' ';
        name += WithoutAccessKey(source->Text());
    }
    return name;
}

}  // namespace folivex::ui
