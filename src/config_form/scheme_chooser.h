#pragma once
#include <memory>
#include <string>

#include "config_form/builder.h"
#include "config_form/general_options.h"
#include "config_form/page_switcher.h"
#include "config_form/template_editor.h"
#include "config_model/main_config.h"
#include "config_model/scheme_store.h"
#include "language_catalog/language_catalog.h"

namespace folivex {

// The scheme list of "Allgemein" with its buttons and the chosen scheme's comment. The
// first entry stands for no scheme; the chosen scheme shows in the template editor.
class SchemeChooser {
public:
    SchemeChooser(ui::Form& form, TMainConfig& settings, const std::unique_ptr<TSchemeStore>& schemeStore,
                  const TLanguageCatalog& language, TemplateEditor& editor, const GeneralOptions& options,
                  PageSwitcher& pages);

    void Build(ui::Container& parent);

    void RefreshSchemeList();
    void ShowSelectedScheme();
    void EditSelectedScheme();
    void DeleteSelectedScheme();
    // The first entry's text in the current language.
    void TranslateEmptyEntry();

    // The selected entry's index (0: no scheme, -1: nothing selected) and its text.
    int SelectedIndex() const { return SchemeList->ItemIndex(); }
    std::wstring SelectedName() const;

    ui::ListBox* SchemeList = nullptr;
    ui::Button* EditSchemeButton = nullptr;    // Button4
    ui::Button* DeleteSchemeButton = nullptr;  // Button5
    ui::Label* CommentLabel = nullptr;

private:
    std::wstring EmptyEntryText() const;

    ui::Form& form_;
    TMainConfig& settings_;
    const std::unique_ptr<TSchemeStore>& schemeStore_;
    const TLanguageCatalog& language_;
    TemplateEditor& editor_;
    const GeneralOptions& options_;
    PageSwitcher& pages_;
};

}  // namespace folivex
