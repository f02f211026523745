#pragma once
#include <string>

#include "config_form/builder.h"
#include "config_form/close_guard.h"
#include "config_form/feature.h"
#include "config_form/general_options.h"
#include "config_form/scheme_session.h"
#include "config_form/template_editor.h"
#include "language_catalog/language_catalog.h"

namespace folivex {

// The scheme list of "Allgemein" with its buttons and the chosen scheme's comment. The
// first entry stands for no scheme; the chosen scheme shows in the template editor.
class SchemeChooser : public Feature {
public:
    SchemeChooser(ui::Form& form, ui::Container& box, SchemeSession& session, const CloseGuard& guard,
                  const TLanguageCatalog& language, TemplateEditor& editor, const GeneralOptions& options);

    void Build() override;
    void Describe(ui::Layout& page) override;

    void RefreshSchemeList();
    // The user chose an entry: the editors' unsaved content is settled first.
    void ChooseSelectedScheme();
    void ShowSelectedScheme();
    void EditSelectedScheme();
    void DeleteSelectedScheme();
    // The first entry's text in the current language.
    void TranslateEmptyEntry();

    // The selected entry's index (0: no scheme, -1: nothing selected) and its text.
    int SelectedIndex() const { return SchemeList->ItemIndex(); }
    std::wstring SelectedName() const;

    ui::ListBox* SchemeList = nullptr;
    ui::Button* EditSchemeButton = nullptr;
    ui::Button* DeleteSchemeButton = nullptr;
    ui::Label* CommentLabel = nullptr;

private:
    ui::Label* caption_ = nullptr;
    std::wstring EmptyEntryText() const;
    // Selects the entry of that name (the empty entry for an empty or unknown name).
    void Select(const std::wstring& name);

    ui::Form& form_;
    ui::Container& box_;
    SchemeSession& session_;
    const CloseGuard& guard_;
    const TLanguageCatalog& language_;
    TemplateEditor& editor_;
    const GeneralOptions& options_;
    std::wstring shownEntry_;  // the entry the editors followed last
};

}  // namespace folivex
