/*
 * Lists the language files of a folder, applies the picked one to the catalog and shows what that
 * file says about itself. Build has to run first, because the other instance methods use the
 * controls it creates. ShowSettings then fills the list and applies the configured file, and a
 * later pick reaches ApplyLanguage through the list's onChange. StoreSettings carries the
 * selection back into the settings.
 */
#include "config_form/language_row.h"

#include <algorithm>

#include "language_catalog/language_files.h"
#include "language_catalog/translation_keys.h"
#include "ui/start_phase.h"

namespace folivex {

// The form, the box and the catalog are kept by reference and must outlive the row; the two paths
// are its own strings.
LanguageRow::LanguageRow(const FeatureContext& shared, ui::Container& box, std::wstring programFolder,
                         std::wstring settingsFile, std::function<void()> applyTranslation)
    : form_(shared.form),
      box_(box),
      catalog_(shared.language),
      programFolder_(std::move(programFolder)),
      settingsFile_(std::move(settingsFile)),
      applyTranslation_(std::move(applyTranslation)) {}

void LanguageRow::Build() {
    ui::Container& g = box_;
    Builder b(form_);
    const ui::Label* caption = fileLabel_ = b.Label(g, keys::LanguageFileLabel, 255, 18, 125);
    LanguageList = b.Make<ui::DropDownList>(g, 385, 14, 320, 25);
    LanguageList->SetAccessibleNameFrom({caption});  // not every system names a list by the text before it
    LanguageList->onChange = [this] { ApplyLanguage(); };
    LanguageGroup = b.Keyed<ui::GroupBox>(g, keys::LanguageGroup, 255, 58, 650, 132);
    // The order must match kTranslationInfoKeys, since ApplyLanguage fills the values by the same
    // row number.
    const TranslationKey* rowCaptions[] = {&keys::CurrentLanguageLabel, &keys::TranslatorLabel, &keys::EmailLabel,
                                           &keys::HomePageLabel};
    for (size_t row = 0; row < LanguageValueLabels.size(); ++row) {
        // Rows stand 25 apart: the first at 22, the fourth at 22 + 25 * 3 = 97, inside the group's
        // height of 132.
        const int top = 22 + 25 * static_cast<int>(row);
        captionLabels_[row] = b.Label(*LanguageGroup, *rowCaptions[row], 12, top, 140);
        LanguageValueLabels[row] = b.ValueLabel(*LanguageGroup, 165, top, 450);
    }
    built_ = true;
}

// The right-hand side of "Allgemein": the list and the group follow the page's width, the
// values the group's, after a column of their captions.
void LanguageRow::Describe(ui::Layout& page) {
    ui::Stack& s = page.Column(1);
    s.NewRow().Text(*fileLabel_).Fill(*LanguageList, 220);
    ui::Stack& group = s.NewRow().Group(*LanguageGroup, 440);
    ui::Column& captions = group.NewColumn();
    for (size_t row = 0; row < LanguageValueLabels.size(); ++row)
        group.NewRow().In(captions, *captionLabels_[row]).Fill(*LanguageValueLabels[row], 0);
}

std::wstring LanguageRow::LanguageFolder() const {
    return TLanguageCatalog::LanguageFolder(programFolder_, settingsFile_);
}

std::wstring LanguageRow::SelectedLanguage() const {
    const int index = LanguageList->ItemIndex();
    return index >= 0 ? LanguageList->Item(index) : std::wstring();
}

// Uses no controls, so it can be asked before a row is built. It picks by the same
// LanguageFileIndex as ShowSettings, which keeps the two in agreement.
std::wstring LanguageRow::FileFor(const std::wstring& folder, const TMainConfig& settings) {
    const std::vector<std::wstring> files = ListLanguageFiles(folder);
    const int index = LanguageFileIndex(files, settings.Language);
    return index >= 0 ? folder + L"\\" + files[static_cast<size_t>(index)] : std::wstring();
}

void LanguageRow::ShowSettings(const TMainConfig& settings) {
    const std::vector<std::wstring> files = ListLanguageFiles(LanguageFolder());
    LanguageList->Clear();
    for (const std::wstring& file : files) LanguageList->Add(file);
    // The index counts in files, so the list has to hold the names in that same order.
    LanguageList->SetItemIndex(LanguageFileIndex(files, settings.Language));
    ApplyLanguage();
    ui::StartPhaseDone("language files and translation");
}

void LanguageRow::StoreSettings(TMainConfig& settings) const {
    // Without a selection the configured language stays, so an empty folder does not wipe it.
    if (const std::wstring language = SelectedLanguage(); !language.empty()) settings.Language = language;
}

void LanguageRow::ApplyLanguage() {
    const int index = LanguageList->ItemIndex();
    // Nothing selected: the catalog keeps its file and the window its texts.
    if (index < 0) return;
    const std::wstring fileName = LanguageList->Item(index);
    // The file is selected before any lookup; look then lives to the end of the function and so
    // spans applyTranslation_ too.
    catalog_.SelectFile(LanguageFolder() + L"\\" + fileName);
    const TLanguageCatalog::OneLook look(catalog_);
    for (size_t row = 0; row < LanguageValueLabels.size(); ++row) {
        // Only the first row falls back to the file's name; the others stay blank when the file
        // lacks their key.
        const std::wstring def = row == 0 ? fileName : std::wstring();
        LanguageValueLabels[row]->SetText(catalog_.LookupText(kTranslationSection, kTranslationInfoKeys[row], def));
    }
    applyTranslation_();
}

}  // namespace folivex
