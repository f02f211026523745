#pragma once
#include "ui/containers.h"

namespace folivex {

enum class PageId { General, Template, Import, Wdx };

// Brings one of the window's pages to the front, with the focus on the control the action
// concerns (or the page's first); the one way features switch pages.
class PageSwitcher {
public:
    PageSwitcher(ui::PageControl& pages, ui::Page& general, ui::Page& templ, ui::Page& import, ui::Page& wdx)
        : pages_(pages), general_(general), template_(templ), import_(import), wdx_(wdx) {}

    void Show(PageId page, const ui::Control* focus = nullptr) { pages_.SetActivePage(&Get(page), focus); }
    // Builds the page's controls if it has not been shown yet.
    void Ready(PageId page) const { Get(page).Ready(); }
    ui::Page& Get(PageId page) const {
        switch (page) {
        case PageId::Template: return template_;
        case PageId::Import: return import_;
        case PageId::Wdx: return wdx_;
        case PageId::General: break;
        }
        return general_;
    }

private:
    ui::PageControl& pages_;
    ui::Page& general_;
    ui::Page& template_;
    ui::Page& import_;
    ui::Page& wdx_;
};

}  // namespace folivex
