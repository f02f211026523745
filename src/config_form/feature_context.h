#pragma once

namespace folivex {

namespace ui {
class Form;
}
class CloseGuard;
class PageSwitcher;
class SchemeSession;
class TLanguageCatalog;
class TMainConfig;

// The parts of the window every feature may use, made once by the form and handed to each
// feature as it is made; a feature takes what it needs from it. The form owns all of them and
// outlives its features.
struct FeatureContext {
    ui::Form& form;
    TMainConfig& settings;
    SchemeSession& session;
    CloseGuard& guard;  // what the window is doing; the boxes go through it
    TLanguageCatalog& language;
    PageSwitcher& pages;
};

}  // namespace folivex
