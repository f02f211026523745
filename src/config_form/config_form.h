#pragma once
#include <memory>
#include <string>
#include <vector>

#include "config_form/close_guard.h"
#include "config_form/feature.h"
#include "config_form/general_options.h"
#include "config_form/held_file_wait.h"
#include "config_form/import_view.h"
#include "config_form/language_row.h"
#include "config_form/page_switcher.h"
#include "config_form/scheme_chooser.h"
#include "config_form/scheme_session.h"
#include "config_form/template_editor.h"
#include "config_form/wdx_group.h"
#include "config_form/wdx_plugin_page.h"
#include "config_model/main_config.h"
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

// The dialogs the window was given, watched for closes; made before the window, which
// shows every box through them.
struct WatchedDialogs {
    explicit WatchedDialogs(ui::Dialogs& dialogs) : closeGuard_(dialogs) {}
    CloseGuard closeGuard_;
};

// The program's one window: the frame (four pages over a bottom button bar) and the host of
// the features that fill the pages. Each feature owns its controls, texts, re-layout rules
// and handlers; the form builds them in tab order, runs their rules, and loads and saves
// the settings they show. The scheme being edited is the session's.
class TConfigForm : private WatchedDialogs, public ui::Form {
public:
    TConfigForm(ui::Dialogs& dialogs, TConfigFormInputs inputs);
    ~TConfigForm() override;

    // Model objects, owned for the window's whole life.
    std::unique_ptr<TMainConfig> Settings;
    std::unique_ptr<TTCColumnImport> ColumnImporter;
    std::unique_ptr<TLanguageCatalog> LanguageCatalog;
    SchemeSession& Session() const { return *session_; }

    const TConfigFormInputs& Inputs() const { return inputs_; }
    std::wstring SettingsFilePath() const;

    void BuildControls();
    void ArrangeControls();
    void ReadSettings();
    void LoadConfiguration();
    // True only when the settings file now holds the settings.
    [[nodiscard]] bool SaveSettings();
    void OkClick();
    void CancelClick();
    void AboutClick();
    // Opens the help page of the selected language (the help link and F1).
    void HelpClick();
    // Sets every translatable text of the window from the language catalog.
    void ApplyTranslation();
    // Closing: true when the editors hold nothing unsaved or the user settled them.
    [[nodiscard]] bool MayClose();

    // The features, in creation order; a feature of a page not shown yet has its page built.
    SchemeChooser& Chooser() const { return *chooser_; }
    LanguageRow& Language() const { return *language_; }
    WdxGroupView& WdxSettings() const { return *wdxGroup_; }
    GeneralOptions& Options() const { return *options_; }
    TemplateEditor& Template() const { return Ready(PageId::Template), *editor_; }
    ImportView& Import() const { return Ready(PageId::Import), *import_; }
    WdxPluginPage& Plugins() const { return Ready(PageId::Wdx), *wdxPage_; }
    PageSwitcher& Switcher() const { return *switcher_; }
    // What the window is doing, and whether a box is open.
    const CloseGuard& Guard() const { return closeGuard_; }

    // --- Frame -------------------------------------------------------------------------
    ui::Panel* BottomPanel = nullptr;
    ui::Button* OkButton = nullptr;
    ui::Button* CancelButton = nullptr;
    ui::Button* AboutButton = nullptr;
    ui::PageControl* Pages = nullptr;
    ui::Page* GeneralPage = nullptr;
    ui::Page* TemplatePage = nullptr;
    ui::Page* ImportPage = nullptr;
    ui::Page* WdxPage = nullptr;
    ui::ScrollBox* GeneralBox = nullptr;
    ui::ScrollBox* TemplateBox = nullptr;
    ui::ScrollBox* ImportBox = nullptr;
    ui::ScrollBox* WdxBox = nullptr;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    ui::ScrollBox* AddScrollBox(ui::Page& page);
    // The page's features are built when it first comes to the front or is first needed.
    void BuildOnFirstShow(ui::Page& page, Feature& feature);
    // The layout of the box a page's features stand in.
    ui::Layout& LayoutOf(const ui::Container& box);
    // The least width the window's content needs, within the work area, as its minimum.
    void UpdateMinimumSize();
    void Ready(PageId page) const { switcher_->Ready(page); }
    // The caption, marked while the editors hold unsaved edits.
    void UpdateCaption();

    TConfigFormInputs inputs_;
    std::unique_ptr<HeldFileWait> heldFileWait_;  // from the first read on
    std::unique_ptr<SchemeSession> session_;
    std::unique_ptr<PageSwitcher> switcher_;
    std::unique_ptr<GeneralOptions> options_;
    std::unique_ptr<TemplateEditor> editor_;
    std::unique_ptr<SchemeChooser> chooser_;
    std::unique_ptr<LanguageRow> language_;
    std::unique_ptr<WdxGroupView> wdxGroup_;
    std::unique_ptr<ImportView> import_;
    std::unique_ptr<WdxPluginPage> wdxPage_;
    std::vector<Feature*> features_;  // in creation order
    // The bottom bar's and each page's layout, in page order.
    std::unique_ptr<ui::Layout> barLayout_;
    std::vector<std::unique_ptr<ui::Layout>> pageLayouts_;
    bool sessionEndBlocked_ = false;  // the session's end waits for the close's question
    bool translated_ = false;         // a language was applied to the window
    std::shared_ptr<const void> captionsRead_;  // the language file's reading the controls were made from
};

}  // namespace folivex
