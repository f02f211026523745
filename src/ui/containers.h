#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace folivex::ui {

// A plain borderless area that holds controls (the bottom button bar).
class Panel : public Container {
public:
    Panel(Container& parent, int left, int top, int width, int height);
};

// Fills its parent and scrolls its content vertically; the only scroll bar it ever shows is
// the vertical one, and only while the content is taller than the box. The mouse wheel
// scrolls it, also when the wheel turns over one of its controls.
class ScrollBox : public Container {
public:
    explicit ScrollBox(Container& parent);
    int ScrollOffset() const override { return scrollY_; }
    // Scrolls to a position in 96-DPI pixels (clamped to the range).
    void ScrollTo(int position);
    int ScrollPosition() const;
    bool ScrollBarShown() const;
    void ApplyDpi() override;
    std::function<void()> onResize;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void ChildPlaced(const Control& child) override;
    // Scrolls a control that gets the focus (by Tab, say) into view.
    void ChildFocused(const Control& child) override;

private:
    void UpdateRange();
    void ScrollToPhysical(int position);
    int contentBottom_ = 0;  // at 96 DPI
    int scrollY_ = 0;        // physical
    int wheelRest_ = 0;
};

class PageControl;

// One page of a page control; its caption is the tab's text.
class Page : public Container {
public:
    Page(PageControl& pages, const std::wstring& caption);
    void SetText(const std::wstring& text) override;
    int Index() const;

protected:
    void Place() override {}  // the page control sizes its pages

private:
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
    void SetActivePage(const Page* page);
    Page* ActivePage() const;
    std::function<void()> onResize;
    void Relayout() override;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;

private:
    friend class Page;
    void LayoutPages();
    void ShowActivePage();
    std::vector<Page*> pages_;
};

}  // namespace folivex::ui
