#include "config_form/scheme_chooser.h"

#include <algorithm>

#include "config_form/conversion_question.h"
#include "config_form/text_rules.h"
#include "config_form/texts.h"
#include "language_catalog/translation_keys.h"

namespace folivex {

SchemeChooser::SchemeChooser(ui::Form& form, TMainConfig& settings, const std::unique_ptr<TSchemeStore>& schemeStore,
                             const TLanguageCatalog& language, TemplateEditor& editor, const GeneralOptions& options,
                             PageSwitcher& pages)
    : form_(form),
      settings_(settings),
      schemeStore_(schemeStore),
      language_(language),
      editor_(editor),
      options_(options),
      pages_(pages) {}

void SchemeChooser::Build(ui::Container& g) {
    Builder b(form_);
    b.Label(g, keys::ChooseSchemeLabel, 16, 14, 185);
    SchemeList = b.Make<ui::ListBox>(g, 16, 40, 210, 400);
    SchemeList->onClick = [this] { ShowSelectedScheme(); };
    EditSchemeButton = b.Button(g, keys::Button4, 16, 452, 100, [this] { EditSelectedScheme(); });
    DeleteSchemeButton = b.Button(g, keys::Button5, 126, 452, 100, [this] { DeleteSelectedScheme(); });
    CommentLabel = b.ValueLabel(g, 16, 493, 210);
    CommentLabel->SetWordWrap(true);
    CommentLabel->SetHeight(90);
}

std::wstring SchemeChooser::EmptyEntryText() const {
    return Tr(language_, keys::EmptyScheme);
}

std::wstring SchemeChooser::SelectedName() const {
    const int index = SchemeList->ItemIndex();
    return index > 0 ? SchemeList->Item(index) : std::wstring();
}

void SchemeChooser::TranslateEmptyEntry() {
    if (SchemeList->Count() > 0) SchemeList->SetItem(0, EmptyEntryText());
}

void SchemeChooser::RefreshSchemeList() {
    std::vector<std::wstring> names = schemeStore_->ListSchemes();
    const auto runScheme = std::find_if(names.begin(), names.end(),
                                        [](const std::wstring& name) { return SameTextAscii(name, kRunScheme); });
    // Only the first: the program itself never writes more than one.
    if (runScheme != names.end()) names.erase(runScheme);

    SchemeList->BeginUpdate();
    SchemeList->Clear();
    SchemeList->Add(EmptyEntryText());
    for (const std::wstring& name : names) SchemeList->Add(name);
    SchemeList->EndUpdate();

    int selected = 0;
    for (int index = 1; index < SchemeList->Count(); ++index) {
        if (SameTextAscii(SchemeList->Item(index), settings_.LastScheme)) {
            selected = index;
            break;
        }
    }
    SchemeList->SetItemIndex(selected);
    ShowSelectedScheme();
}

void SchemeChooser::ShowSelectedScheme() {
    CommentLabel->SetText(L"");
    if (SchemeList->ItemIndex() <= 0) {
        editor_.ClearAllEditors();
        return;
    }
    const std::wstring name = SelectedName();
    editor_.SetCurrentSchemeName(name);
    TSchemeConfig record;
    if (!schemeStore_->LoadScheme(name, record)) return;  // the editors keep their content
    editor_.ShowNamedScheme(name, record);
    CommentLabel->SetText(record.DisplayComment);
    if (options_.RememberLast()) settings_.LastScheme = name;
}

void SchemeChooser::EditSelectedScheme() {
    if (SchemeList->ItemIndex() > 0) {
        editor_.LoadSchemeIntoEditors(SelectedName());
    } else {
        editor_.ClearAllEditors();
    }
    pages_.Show(PageId::Template, editor_.SchemeNameEdit);
}

void SchemeChooser::DeleteSelectedScheme() {
    if (SchemeList->ItemIndex() <= 0) return;
    const std::wstring name = SelectedName();
    if (!form_.Confirm(Tr(language_, keys::DeleteSchemeQuestion, name))) return;
    SaveAskingToConvert(form_, language_, [&] { schemeStore_->DeleteScheme(name); });
    if (settings_.LastScheme == name) settings_.LastScheme.clear();
    RefreshSchemeList();
}

}  // namespace folivex
