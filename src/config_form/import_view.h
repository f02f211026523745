#pragma once
#include <array>
#include <functional>
#include <memory>

#include "config_form/builder.h"
#include "config_form/close_guard.h"
#include "config_form/feature.h"
#include "config_form/page_switcher.h"
#include "config_form/scheme_session.h"
#include "config_form/template_editor.h"
#include "config_model/main_config.h"
#include "language_catalog/language_catalog.h"
#include "tc_column_import/tc_column_import.h"

namespace folivex {

// The "Import" page: a custom column set of the file manager's INI file turned into a
// scheme. The conversion is the importer's; this page picks the set and stores the result,
// which then opens in the template editor.
class ImportView : public Feature {
public:
    ImportView(const FeatureContext& shared, ui::Container& box, TTCColumnImport& importer, TemplateEditor& editor);

    void Build() override;
    void Describe(ui::Layout& page) override;
    void TranslateNote();
    // The host's INI file, and its column sets when it exists.
    void ShowSettings(const TMainConfig& settings) override;
    void StoreSettings(TMainConfig& settings) const override;

    void BrowseHostIni();
    void LoadColumnSets();
    // The importer's column sets into the list, the first one previewed.
    void ShowColumnSets();
    void UpdateImportPreview();
    void ImportColumnSet();

    ui::Edit* TcIniEdit = nullptr;
    ui::Button* TcIniButton = nullptr;
    ui::ListBox* ColumnSetList = nullptr;
    ui::Edit* ImportNameEdit = nullptr;
    ui::Button* ImportButton = nullptr;
    ui::GroupBox* PreviewGroup = nullptr;
    std::array<ui::Edit*, 5> PreviewEdits{};  // "Davor" to "Danach"
    // A preview line's top in the group at 96 DPI, as made (the hint, when shown, moves the line
    // after it down).
    static constexpr int PreviewLineTop(int line) { return 28 + 47 * line; }
    // Under "Dateiinformation": what the template page would say of the line the import writes.
    ui::Label* PreviewInfoHint = nullptr;
    ui::Label* ImportNoteLabel = nullptr;
    // Beside the scheme name: the import will replace the stored scheme of that name.
    ui::Label* ReplaceNoteLabel = nullptr;
    void UpdateReplaceNote();
    // Why the list is empty: no file named, none there, not readable, no column sets in it.
    ui::Label* ImportStatusLabel = nullptr;

private:
    // Captions the layout places.
    ui::Label* hostIniLabel_ = nullptr;
    ui::Label* columnSetsLabel_ = nullptr;
    ui::Label* nameLabel_ = nullptr;
    std::array<ui::Label*, 5> previewLabels_{};
    ui::Form& form_;
    ui::Container& box_;
    TMainConfig& settings_;
    SchemeSession& session_;
    const CloseGuard& guard_;
    const TLanguageCatalog& language_;
    TTCColumnImport& importer_;
    TemplateEditor& editor_;
    PageSwitcher& pages_;
    bool built_ = false;
    // The settings shown while the page is not built, shown once it is.
    void ShowHeldSettings();
    std::wstring heldIni_;
    bool columnSetsRead_ = false;
    // Why the list is empty, worded in the language selected when shown; empty when it is not.
    std::function<std::wstring()> status_;
    void ReadColumnSets(const std::wstring& iniText);
    void ShowStatus();
    std::wstring previewInfo_;  // the file-information line of the set previewed
    void CheckPreviewInfo();
};

}  // namespace folivex
