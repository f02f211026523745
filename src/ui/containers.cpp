#include "ui/containers.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/dpi.h"
#include "ui/form.h"

namespace folivex::ui {

Panel::Panel(Container& parent, int left, int top, int width, int height) : Container(&parent, parent.OwnerForm()) {
    CreateHandle(ContainerClassName(), L"", WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, left, top, width, height);
}

// --- ScrollBox ------------------------------------------------------------------------

ScrollBox::ScrollBox(Container& parent) : Container(&parent, parent.OwnerForm()) {
    CreateHandle(ContainerClassName(), L"", WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, 0, 0, 0, 0);
    SetAlign(Align::Client);
}

void ScrollBox::ChildPlaced(const Control& child) {
    const int bottom = child.Top() + child.Height();
    if (bottom > contentBottom_) {
        contentBottom_ = bottom;
        UpdateRange();
    }
}

void ScrollBox::ChildFocused(const Control& child) {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    const int dpi = Dpi();
    const int top = Scale(child.Top(), dpi);
    const int bottom = top + Scale(child.Height(), dpi);
    if (top < scrollY_)
        ScrollToPhysical(top);
    else if (bottom > scrollY_ + rc.bottom)
        ScrollToPhysical(std::min(top, bottom - static_cast<int>(rc.bottom)));
    Container::ChildFocused(child);
}

bool ScrollBox::ScrollBarShown() const { return (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VSCROLL) != 0; }

int ScrollBox::ScrollPosition() const { return Unscale(scrollY_, Dpi()); }

void ScrollBox::ScrollTo(int position) { ScrollToPhysical(Scale(position, Dpi())); }

void ScrollBox::UpdateRange() {
    if (!hwnd_) return;
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = std::max(0, Scale(contentBottom_, Dpi()) - 1);
    info.nPage = static_cast<UINT>(std::max(0L, rc.bottom));
    // Without SIF_DISABLENOSCROLL the bar hides itself when the content fits.
    SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
    info.fMask = SIF_POS;
    GetScrollInfo(hwnd_, SB_VERT, &info);
    if (!ScrollBarShown()) info.nPos = 0;
    if (info.nPos != scrollY_) ScrollToPhysical(info.nPos);
}

void ScrollBox::ScrollToPhysical(int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(hwnd_, SB_VERT, &info);
    const int maxPos = ScrollBarShown() ? std::max(0, info.nMax - static_cast<int>(info.nPage) + 1) : 0;
    position = std::clamp(position, 0, maxPos);
    if (position == scrollY_) return;
    const int delta = scrollY_ - position;
    scrollY_ = position;
    ScrollWindowEx(hwnd_, 0, delta, nullptr, nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

void ScrollBox::ApplyDpi() {
    // Children are placed after the box (creation order), at the new scale and unscrolled.
    if (scrollY_ != 0) ScrollToPhysical(0);
    Container::ApplyDpi();
    UpdateRange();
}

LRESULT ScrollBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SIZE: {
        LRESULT result = Container::HandleMessage(msg, wp, lp);
        UpdateRange();
        if (onResize) onResize();
        return result;
    }
    case WM_VSCROLL: {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        GetScrollInfo(hwnd_, SB_VERT, &info);
        const int line = Scale(20, Dpi());
        int position = scrollY_;
        switch (LOWORD(wp)) {
        case SB_LINEUP: position -= line; break;
        case SB_LINEDOWN: position += line; break;
        case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
        case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: position = info.nTrackPos; break;
        case SB_TOP: position = 0; break;
        case SB_BOTTOM: position = info.nMax; break;
        default: return 0;
        }
        ScrollToPhysical(position);
        return 0;
    }
    case WM_MOUSEWHEEL: {
        wheelRest_ += GET_WHEEL_DELTA_WPARAM(wp);
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        const int notches = wheelRest_ / WHEEL_DELTA;
        wheelRest_ %= WHEEL_DELTA;
        if (notches != 0) ScrollToPhysical(scrollY_ - notches * static_cast<int>(std::min(lines, 10u)) * Scale(20, Dpi()));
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
    CreateHandle(ContainerClassName(), caption, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, 0, 0, 0, 0);
    pages.LayoutPages();
    pages.ShowActivePage();
}

int Page::Index() const {
    const auto it = std::find(pages_.pages_.begin(), pages_.pages_.end(), this);
    return static_cast<int>(it - pages_.pages_.begin());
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
    CreateHandle(WC_TABCONTROLW, L"", WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP | WS_GROUP, WS_EX_CONTROLPARENT,
                 0, 0, 0, 0);
    SetAlign(Align::Client);
}

Page* PageControl::AddPage(const std::wstring& caption) { return OwnerForm().Make<Page>(*this, caption); }

int PageControl::ActivePageIndex() const { return static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)); }

Page* PageControl::ActivePage() const {
    const int index = ActivePageIndex();
    return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

void PageControl::SetActivePage(const Page* page) {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) return;
    SendMessageW(hwnd_, TCM_SETCURSEL, it - pages_.begin(), 0);
    ShowActivePage();
}

void PageControl::ShowActivePage() {
    const Page* active = ActivePage();
    for (Page* page : pages_) {
        if (page != active && page->Handle()) ShowWindow(page->Handle(), SW_HIDE);
    }
    if (active && active->Handle()) ShowWindow(active->Handle(), SW_SHOW);
}

void PageControl::LayoutPages() {
    RECT rc{};
    GetClientRect(hwnd_, &rc);
    SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    for (Page* page : pages_) {
        if (!page->Handle()) continue;
        SetWindowPos(page->Handle(), nullptr, rc.left, rc.top, std::max(0L, rc.right - rc.left),
                     std::max(0L, rc.bottom - rc.top), SWP_NOZORDER | SWP_NOACTIVATE);
        page->StoreBoundsFromWindow();
    }
}

LRESULT PageControl::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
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
    result = 0;
    return true;
}

}  // namespace folivex::ui
