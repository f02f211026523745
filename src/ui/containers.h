#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace folivex::ui {

// A plain borderless area that holds controls (the bottom button bar).
class Panel : public Container {
public:
    Panel(Container& parent, int left, int top, int width, int height, Align align = Align::None);
};

// Fills its parent and scrolls its content: vertically while the content is taller than the
// box, horizontally while it is wider (a scroll bar shows only then), so that every control
// can be reached at any window size and DPI. The mouse wheel scrolls it vertically, also when
// the wheel turns over one of its controls.
class ScrollBox : public Container {
public:
    explicit ScrollBox(Container& parent);
    int ScrollOffset() const override { return scrollY_; }
    int HorizontalScrollOffset() const override { return scrollX_; }
    // Scrolls to a vertical position in 96-DPI pixels (clamped to the range).
    void ScrollTo(int position);
    int ScrollPosition() const;
    bool ScrollBarShown() const;  // the vertical one
    bool HorizontalScrollBarShown() const;
    // Scrolls the least that brings a control of the box (at any depth) into view; a control
    // larger than the box shows its top left part.
    void ScrollIntoView(const Control& control);
    void ApplyDpi() override;
    std::function<void()> onResize;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void ChildPlaced(const Control& child) override;
    // Scrolls a control that gets the focus (by Tab, say) into view.
    void ChildFocused(const Control& child) override;

private:
    void UpdateRange();
    void UpdateBar(int bar, int extent);
    void ScrollWindowIntoView(HWND window);
    // Scrolls one bar (SB_VERT, SB_HORZ) to a physical position.
    void ScrollToPhysical(int bar, int position);
    void HandleScroll(int bar, WORD request);
    int contentBottom_ = 0;  // physical
    int contentRight_ = 0;   // physical, with a margin
    int scrollY_ = 0;        // physical
    int scrollX_ = 0;        // physical
    int wheelRest_ = 0;
};

class PageControl;

// One page of a page control; its caption is the tab's text.
class Page : public Container {
public:
    Page(PageControl& pages, const std::wstring& caption);
    void SetText(const std::wstring& text) override;
    int Index() const;
    // Builds what the page holds, once: the page's controls come when it is first shown (or
    // first needed), not all with the window.
    std::function<void()> onFirstShow;
    void Ready();
    // Each time the page has been shown, once the window is idle and if it is visible then
    // (work ahead of what the user may do there, kept off the way of the page's first paint).
    std::function<void()> onShown;

protected:
    void Place() override {}  // the page control sizes its pages
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    // Makes the page's window (and its controls') if it has none yet, at the page's place.
    void MakeWindow();
    PageControl& pages_;
};

// Tabs (the common-controls tab control) over pages of which one is shown at a time.
class PageControl : public Container {
public:
    explicit PageControl(Container& parent);
    Page* AddPage(const std::wstring& caption);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    Page* GetPage(int index) const { return pages_.at(static_cast<size_t>(index)); }
    int ActivePageIndex() const;
    // Brings a page to the front and gives the focus to a control on it: the one named (the
    // control the action concerns), else the page's first tab stop. The focus never stays
    // on a hidden page.
    void SetActivePage(const Page* page, const Control* focus = nullptr);
    Page* ActivePage() const;
    std::function<void()> onResize;
    void Relayout() override;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    friend class Page;
    void LayoutPages();
    void LayoutPage(Page& page);
    // Where the pages stand: the client area less the tabs (physical pixels).
    RECT PagePlace() const;
    void ShowActivePage();
    void FocusActivePage(const Control* focus);
    std::vector<Page*> pages_;
    bool keyboardSwitch_ = false;  // the tab strip is handling a key
};

}  // namespace folivex::ui
