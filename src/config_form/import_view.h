#pragma once
#include <array>
#include <memory>

#include "config_form/builder.h"
#include "config_form/page_switcher.h"
#include "config_form/scheme_chooser.h"
#include "config_form/template_editor.h"
#include "config_model/main_config.h"
#include "config_model/scheme_store.h"
#include "language_catalog/language_catalog.h"
#include "tc_column_import/tc_column_import.h"

namespace folivex {

// The "Import" page: a custom column set of the file manager's INI file turned into a
// scheme. The conversion is the importer's; this page picks the set and stores the result,
// which then opens in the template editor.
class ImportView {
public:
    ImportView(ui::Form& form, TMainConfig& settings, const std::unique_ptr<TSchemeStore>& schemeStore,
               const TLanguageCatalog& language, TTCColumnImport& importer, SchemeChooser& chooser, TemplateEditor& editor, PageSwitcher& pages);

    void Build(ui::Container& parent);
    void Arrange();
    void TranslateNote();
    void ShowSettings(const TMainConfig& settings);
    void StoreSettings(TMainConfig& settings) const;

    void BrowseHostIni();
    void LoadColumnSets();
    void UpdateImportPreview();
    void ImportColumnSet();

    ui::Edit* TcIniEdit = nullptr;
    ui::Button* TcIniButton = nullptr;
    ui::ListBox* ColumnSetList = nullptr;
    ui::Edit* ImportNameEdit = nullptr;
    ui::Button* ImportButton = nullptr;  // Button14
    ui::GroupBox* PreviewGroup = nullptr;
    std::array<ui::Edit*, 5> PreviewEdits{};  // "Davor" to "Danach"
    ui::Label* ImportNoteLabel = nullptr;

private:
    ui::Form& form_;
    TMainConfig& settings_;
    const std::unique_ptr<TSchemeStore>& schemeStore_;
    const TLanguageCatalog& language_;
    TTCColumnImport& importer_;
    SchemeChooser& chooser_;
    TemplateEditor& editor_;
    PageSwitcher& pages_;
    ui::Container* box_ = nullptr;
};

// A file exists at the path (a folder does not count).
bool IsExistingFile(const std::wstring& path);

}  // namespace folivex
