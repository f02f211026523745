#include "ui/containers.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/dpi.h"
#include "ui/form.h"

namespace folivex::ui {

Panel::Panel(Container& parent, int left, int top, int width, int height, Align align)
    : Container(&parent, parent.OwnerForm()) {
    align_ = align;
    CreateHandle(ContainerClassName(), L"", WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, left, top, width,
                 height);
}

// --- ScrollBox ------------------------------------------------------------------------

namespace {

// Room kept right of the rightmost control when the box scrolls horizontally; less than the
// margin of the controls that follow the box's width, so those never make it scroll.
constexpr int kRightMargin = 12;

// Posted to a page that was shown, for its onShown.
constexpr UINT kPageShown = WM_APP + 20;

}  // namespace

ScrollBox::ScrollBox(Container& parent) : Container(&parent, parent.OwnerForm()) {
    align_ = Align::Client;
    CreateHandle(ContainerClassName(), L"", WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 0, 0, 0, 0);
}

void ScrollBox::ChildPlaced(const Control& /*child*/) {
    // In physical pixels, each edge scaled as the child's window is placed.
    const int dpi = Dpi();
    int right = 0, bottom = 0;
    for (const Control* child : Children()) {
        if (child->Hidden()) continue;  // it takes no room
        right = std::max(right, Scale(child->Left(), dpi) + Scale(child->ExtentWidth(), dpi));
        bottom = std::max(bottom, Scale(child->Top(), dpi) + Scale(child->Height(), dpi));
    }
    if (right > 0) right += Scale(kRightMargin, dpi);
    if (right != contentRight_ || bottom != contentBottom_) {
        contentRight_ = right;
        contentBottom_ = bottom;
        UpdateRange();
    }
}

void ScrollBox::ChildFocused(const Control& child) {
    HWND focus = GetFocus();
    ScrollWindowIntoView(focus && IsChild(hwnd_, focus) ? focus : child.Handle());
    Container::ChildFocused(child);
}

void ScrollBox::ScrollIntoView(const Control& control) { ScrollWindowIntoView(control.Handle()); }

void ScrollBox::ScrollWindowIntoView(HWND window) {
    if (!window || !IsChild(hwnd_, window)) return;
    RECT rc{}, client{};
    GetWindowRect(window, &rc);
    MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&rc), 2);
    GetClientRect(hwnd_, &client);
    // Positions are relative to the visible area; the least scroll that shows the window.
    if (rc.top < 0 || rc.bottom - rc.top > client.bottom)
        ScrollToPhysical(SB_VERT, scrollY_ + rc.top);
    else if (rc.bottom > client.bottom)
        ScrollToPhysical(SB_VERT, scrollY_ + rc.bottom - client.bottom);
    if (rc.left < 0 || rc.right - rc.left > client.right)
        ScrollToPhysical(SB_HORZ, scrollX_ + rc.left);
    else if (rc.right > client.right)
        ScrollToPhysical(SB_HORZ, scrollX_ + rc.right - client.right);
}

bool ScrollBox::ScrollBarShown() const { return (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VSCROLL) != 0; }

bool ScrollBox::HorizontalScrollBarShown() const { return (GetWindowLongW(hwnd_, GWL_STYLE) & WS_HSCROLL) != 0; }

int ScrollBox::ScrollPosition() const { return Unscale(scrollY_, Dpi()); }

void ScrollBox::ScrollTo(int position) { ScrollToPhysical(SB_VERT, Scale(position, Dpi())); }

void ScrollBox::UpdateRange() {
    if (!hwnd_) return;
    // Showing one bar narrows the other's page: the nested WM_SIZE sets both anew, and each
    // bar here reads the client area afresh.
    UpdateBar(SB_VERT, contentBottom_);
    UpdateBar(SB_HORZ, contentRight_);
}

void ScrollBox::UpdateBar(int bar, int extent) {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = std::max(0, extent - 1);
    info.nPage = static_cast<UINT>(std::max(0L, bar == SB_VERT ? rc.bottom : rc.right));
    // Without SIF_DISABLENOSCROLL the bar hides itself when the content fits.
    SetScrollInfo(hwnd_, bar, &info, TRUE);
    info.fMask = SIF_POS;
    GetScrollInfo(hwnd_, bar, &info);
    const bool shown = bar == SB_VERT ? ScrollBarShown() : HorizontalScrollBarShown();
    if (!shown) info.nPos = 0;
    if (info.nPos != (bar == SB_VERT ? scrollY_ : scrollX_)) ScrollToPhysical(bar, info.nPos);
}

void ScrollBox::ScrollToPhysical(int bar, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(hwnd_, bar, &info);
    const bool shown = bar == SB_VERT ? ScrollBarShown() : HorizontalScrollBarShown();
    const int maxPos = shown ? std::max(0, info.nMax - static_cast<int>(info.nPage) + 1) : 0;
    position = std::clamp(position, 0, maxPos);
    int& current = bar == SB_VERT ? scrollY_ : scrollX_;
    if (position == current) return;
    const int delta = current - position;
    current = position;
    // Wine's ScrollWindowEx does nothing for a window that is not drawn (on a hidden page, in
    // a minimised window): there the children are placed anew at the new offset.
    if (IsWindowVisible(hwnd_) && !IsIconic(GetAncestor(hwnd_, GA_ROOT)))
        ScrollWindowEx(hwnd_, bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr, nullptr, nullptr,
                       nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    else
        PlaceChildren();
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(hwnd_, bar, &info, TRUE);
}

void ScrollBox::ApplyDpi() {
    // Children are placed after the box (creation order), at the new scale and unscrolled.
    ScrollToPhysical(SB_VERT, 0);
    ScrollToPhysical(SB_HORZ, 0);
    Container::ApplyDpi();
    UpdateRange();
}

void ScrollBox::HandleScroll(int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(hwnd_, bar, &info);
    const int line = Scale(20, Dpi());
    int position = bar == SB_VERT ? scrollY_ : scrollX_;
    switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    ScrollToPhysical(bar, position);
}

LRESULT ScrollBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SIZE: {
        LRESULT result = Container::HandleMessage(msg, wp, lp);
        UpdateRange();
        if (onResize) onResize();
        return result;
    }
    case WM_VSCROLL:
        HandleScroll(SB_VERT, LOWORD(wp));
        return 0;
    case WM_HSCROLL:
        HandleScroll(SB_HORZ, LOWORD(wp));
        return 0;
    case WM_MOUSEWHEEL: {
        wheelRest_ += GET_WHEEL_DELTA_WPARAM(wp);
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        const int notches = wheelRest_ / WHEEL_DELTA;
        wheelRest_ %= WHEEL_DELTA;
        if (notches != 0)
            ScrollToPhysical(SB_VERT, scrollY_ - notches * static_cast<int>(std::min(lines, 10u)) * Scale(20, Dpi()));
        return 0;
    }
    default:
        return Container::HandleMessage(msg, wp, lp);
    }
}

// --- PageControl ----------------------------------------------------------------------

Page::Page(PageControl& pages, const std::wstring& caption) : Container(&pages, pages.OwnerForm()), pages_(pages) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    std::wstring text = caption;
    item.pszText = text.data();
    const int index = static_cast<int>(pages.pages_.size());
    SendMessageW(pages.Handle(), TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
    pages.pages_.push_back(this);
    // Only the page in front has a window from the start; another page's window, and those of
    // the controls made on it meanwhile, are made when it first comes to the front.
    DeferHandle(ContainerClassName(), caption, WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, 0, 0, 0, 0);
    if (index == pages.ActivePageIndex()) MakeWindow();
}

void Page::MakeWindow() {
    if (!HandleDeferred()) return;
    // Made at its place, so that the controls made with it are made at theirs.
    const RECT place = pages_.PagePlace();
    const int dpi = Dpi();
    SetBounds(Unscale(place.left, dpi), Unscale(place.top, dpi), Unscale(place.right - place.left, dpi),
              Unscale(place.bottom - place.top, dpi));
    CreateDeferredHandle();
    // A page built for an action stays hidden: only the tab strip shows a page.
    if (Handle() && this != pages_.ActivePage()) ShowWindow(Handle(), SW_HIDE);
    pages_.LayoutPage(*this);
}

int Page::Index() const {
    const auto it = std::find(pages_.pages_.begin(), pages_.pages_.end(), this);
    return static_cast<int>(it - pages_.pages_.begin());
}

void Page::Ready() {
    MakeWindow();
    if (!onFirstShow) return;
    const std::function<void()> build = std::move(onFirstShow);
    onFirstShow = nullptr;
    build();
}

LRESULT Page::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != kPageShown) return Container::HandleMessage(msg, wp, lp);
    if (onShown && IsWindowVisible(Handle())) onShown();
    return 0;
}

void Page::SetText(const std::wstring& text) {
    Container::SetText(text);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    std::wstring copy = text;
    item.pszText = copy.data();
    SendMessageW(pages_.Handle(), TCM_SETITEMW, Index(), reinterpret_cast<LPARAM>(&item));
}

PageControl::PageControl(Container& parent) : Container(&parent, parent.OwnerForm()) {
    // Made where it is going to be: a tab strip made narrower than its tabs adds arrow buttons
    // (a window more) that it never needs.
    align_ = Align::Client;
    CreateHandle(WC_TABCONTROLW, L"", WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | WS_GROUP, WS_EX_CONTROLPARENT,
                 0, 0, 0, 0);
}

Page* PageControl::AddPage(const std::wstring& caption) { return OwnerForm().Make<Page>(*this, caption); }

int PageControl::ActivePageIndex() const { return static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)); }

Page* PageControl::ActivePage() const {
    const int index = ActivePageIndex();
    return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

void PageControl::SetActivePage(const Page* page, const Control* focus) {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    SendMessageW(hwnd_, TCM_SETCURSEL, it - pages_.begin(), 0);
    ShowActivePage();
    FocusActivePage(focus);
}

void PageControl::FocusActivePage(const Control* focus) {
    const Page* page = ActivePage();
    if (!page || !page->Handle()) return;
    // Focused on its first control, a page shows from its top, however far it was scrolled to
    // show a control before.
    if (!focus) {
        for (Control* child : page->Children()) {
            if (auto* box = dynamic_cast<ScrollBox*>(child)) box->ScrollTo(0);
        }
    }
    HWND target = focus && focus->Handle() && IsChild(page->Handle(), focus->Handle())
                      ? focus->Handle()
                      : GetNextDlgTabItem(page->Handle(), nullptr, FALSE);
    if (target && IsChild(page->Handle(), target)) OwnerForm().FocusWindow(target);
}

void PageControl::ShowActivePage() {
    Page* active = ActivePage();
    for (Page* page : pages_) {
        if (page != active && page->Handle()) ShowWindow(page->Handle(), SW_HIDE);
    }
    if (!active) return;
    // A page whose window is made now is shown by being made.
    const bool wasShown = active->Handle() && (GetWindowLongW(active->Handle(), GWL_STYLE) & WS_VISIBLE);
    active->Ready();
    if (!active->Handle()) return;
    ShowWindow(active->Handle(), SW_SHOW);
    if (!wasShown && active->onShown) PostMessageW(active->Handle(), kPageShown, 0, 0);
}

void PageControl::LayoutPages() {
    for (Page* page : pages_) LayoutPage(*page);
}

RECT PageControl::PagePlace() const {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    rc.right = std::max(rc.left, rc.right);
    rc.bottom = std::max(rc.top, rc.bottom);
    return rc;
}

void PageControl::LayoutPage(Page& page) {
    if (!page.Handle()) return;
    const RECT rc = PagePlace();
    MoveChild(page.Handle(), rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    page.StoreBoundsFromWindow();
}

LRESULT PageControl::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_KEYDOWN) {
        keyboardSwitch_ = true;  // Left and Right on the focused strip switch pages
        const LRESULT result = Container::HandleMessage(msg, wp, lp);
        keyboardSwitch_ = false;
        return result;
    }
    LRESULT result = Container::HandleMessage(msg, wp, lp);
    if (msg == WM_SIZE) {
        LayoutPages();
        if (onResize) onResize();
    }
    return result;
}

void PageControl::Relayout() {
    Realign();
    LayoutPages();
}

bool PageControl::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.code != TCN_SELCHANGE) return false;
    ShowActivePage();
    // A page the user brings to the front takes the focus, unless the user is going through
    // the pages with the arrow keys on the strip.
    if (!keyboardSwitch_ || !OwnerForm().CanHoldFocus(GetFocus())) FocusActivePage(nullptr);
    result = 0;
    return true;
}

}  // namespace folivex::ui
