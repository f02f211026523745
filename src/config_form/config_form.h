#pragma once
#include <memory>
#include <string>
#include <vector>

#include "config_form/general_options.h"
#include "config_form/import_view.h"
#include "config_form/language_row.h"
#include "config_form/page_switcher.h"
#include "config_form/scheme_chooser.h"
#include "config_form/template_editor.h"
#include "config_form/wdx_views.h"
#include "config_model/main_config.h"
#include "config_model/scheme_store.h"
#include "language_catalog/language_catalog.h"
#include "tc_column_import/tc_column_import.h"
#include "ui/containers.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace folivex {

// What the program hands the window: its own folder and its command-line arguments (without
// the program's name). Tests set both.
struct TConfigFormInputs {
    std::wstring programFolder;
    std::vector<std::wstring> arguments;
};

// The program's one window: the frame (four pages over a bottom button bar) and the host of
// the features that fill the pages. Each feature owns its controls, texts, re-layout rules
// and handlers; the form builds them in tab order, runs their rules, and loads and saves
// the settings they show.
class TConfigForm : public ui::Form {
public:
    TConfigForm(ui::Dialogs& dialogs, TConfigFormInputs inputs);
    ~TConfigForm() override;

    // Model objects, owned for the window's whole life.
    std::unique_ptr<TMainConfig> Settings;
    std::unique_ptr<TSchemeStore> SchemeStore;  // null until LoadConfiguration
    std::unique_ptr<TTCColumnImport> ColumnImporter;
    std::unique_ptr<TLanguageCatalog> LanguageCatalog;

    const TConfigFormInputs& Inputs() const { return inputs_; }
    std::wstring SettingsFilePath() const;

    void BuildControls();
    void ArrangeControls();
    void LoadConfiguration();
    void SaveSettings();
    void OkClick();
    void CancelClick();
    void AboutClick();
    // Opens the help page of the selected language (the help link and F1).
    void HelpClick();
    // Sets every translatable text of the window from the language catalog.
    void ApplyTranslation();

    // The features, in creation order.
    SchemeChooser& Chooser() const { return *chooser_; }
    LanguageRow& Language() const { return *language_; }
    WdxViews& Wdx() const { return *wdx_; }
    GeneralOptions& Options() const { return *options_; }
    TemplateEditor& Template() const { return *editor_; }
    ImportView& Import() const { return *import_; }
    PageSwitcher& Switcher() const { return *switcher_; }

    // --- Frame -------------------------------------------------------------------------
    ui::Panel* BottomPanel = nullptr;
    ui::Button* OkButton = nullptr;      // Button1
    ui::Button* CancelButton = nullptr;  // Button2
    ui::Button* AboutButton = nullptr;   // Button3
    ui::PageControl* Pages = nullptr;
    ui::Page* GeneralPage = nullptr;   // TabSheet1
    ui::Page* TemplatePage = nullptr;  // TabSheet2
    ui::Page* ImportPage = nullptr;    // TabSheet3
    ui::Page* WdxPage = nullptr;       // no translation key
    ui::ScrollBox* GeneralBox = nullptr;
    ui::ScrollBox* TemplateBox = nullptr;
    ui::ScrollBox* ImportBox = nullptr;
    ui::ScrollBox* WdxBox = nullptr;

private:
    ui::ScrollBox* AddScrollBox(ui::Page& page);

    TConfigFormInputs inputs_;
    std::unique_ptr<PageSwitcher> switcher_;
    std::unique_ptr<GeneralOptions> options_;
    std::unique_ptr<TemplateEditor> editor_;
    std::unique_ptr<SchemeChooser> chooser_;
    std::unique_ptr<LanguageRow> language_;
    std::unique_ptr<WdxViews> wdx_;
    std::unique_ptr<ImportView> import_;
};

}  // namespace folivex
