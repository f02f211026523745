#pragma once
#include <functional>
#include <string>

#include "config_form/builder.h"
#include "config_form/close_guard.h"
#include "config_form/feature.h"
#include "config_form/general_options.h"
#include "config_form/scheme_filter.h"
#include "config_form/scheme_session.h"
#include "config_form/template_editor.h"
#include "language_catalog/language_catalog.h"
#include "ui/action_list_box.h"
#include "ui/search_edit.h"

namespace folivex {

// The scheme list of "Allgemein" with its search box, its buttons and the chosen scheme's
// comment. The first entry stands for no scheme; the chosen scheme shows in the template
// editor. A text typed in the search box narrows the list (the first entry always stays) and
// chooses nothing: the chosen entry stays selected while the list shows it, and again once the
// text is gone.
class SchemeChooser : public Feature {
public:
    SchemeChooser(const FeatureContext& shared, ui::Container& box, TemplateEditor& editor,
                  const GeneralOptions& options);

    void Build() override;
    void Describe(ui::Layout& page) override;

    void RefreshSchemeList();
    // The user chose an entry: the editors' unsaved content is settled first.
    void ChooseSelectedScheme();
    void ShowSelectedScheme();
    void EditSelectedScheme();
    void DeleteSelectedScheme();
    // F2: asks for a new name and gives it to the scheme where it stands in the file.
    void RenameSelectedScheme();
    // The comment box of the selected scheme, the scheme in the editors first.
    void CommentSelectedScheme();
    // The context menu of the list at that point of the screen.
    void ShowListMenu(POINT screen);
    // The texts the chooser sets itself (the first entry, the search box's cue) in the current
    // language.
    void TranslateEmptyEntry();

    // The chosen entry's index (0: no scheme, -1: nothing selected) and its text: the list's
    // selection, or, while the search hides it, the entry the editors follow (its index then
    // counts in the whole list).
    int SelectedIndex() const;
    std::wstring SelectedName() const;
    // What the search box holds; empty when the list shows every scheme.
    std::wstring FilterText() const { return FilterEdit ? FilterEdit->Text() : std::wstring(); }

    // Makes sure the template editor has its controls (the comment box reads them).
    std::function<void()> readyEditors;

    ui::SearchEdit* FilterEdit = nullptr;
    ui::ActionListBox* SchemeList = nullptr;
    ui::Button* EditSchemeButton = nullptr;
    ui::Button* DeleteSchemeButton = nullptr;
    ui::Label* CommentLabel = nullptr;

private:
    ui::Label* caption_ = nullptr;
    std::wstring EmptyEntryText() const;
    // Selects the entry of that name (the empty entry for an empty or unknown name; none when
    // the search hides it).
    void Select(const std::wstring& name);
    // The names read anew, shown through the search; the index in the whole list (0: none) of
    // the first entry of that name.
    int Refill(const std::wstring& wanted);
    // The list as the search text finds it, the chosen entry selected where it is shown.
    void ShowFound();
    void FilterChanged();
    // The Windows-1252 name rules, the run scheme's name and the other stored schemes: a
    // warning for each, and false when the name cannot be given.
    bool MayRenameTo(const std::wstring& name, const std::wstring& newName);

    ui::Form& form_;
    ui::Container& box_;
    SchemeSession& session_;
    const CloseGuard& guard_;
    const TLanguageCatalog& language_;
    TemplateEditor& editor_;
    const GeneralOptions& options_;
    std::wstring shownEntry_;  // the entry the editors followed last
    SchemeFilter filter_;      // every name and comment, once a text was typed
    std::wstring appliedFilter_;
};

}  // namespace folivex
