#pragma once
#include "config_form/builder.h"
#include "config_form/page_switcher.h"
#include "config_model/main_config.h"
#include "language_catalog/language_catalog.h"

namespace folivex {

// The WDX group of "Allgemein" (plugin folder, scheme file, checking, "Jetzt einlesen!") and
// the "WDX-Plugins" page with the known-plugin list. The list changes in memory only; "OK"
// writes it with the other settings.
class WdxViews {
public:
    WdxViews(ui::Form& form, TMainConfig& settings, const TLanguageCatalog& language, PageSwitcher& pages);

    void BuildGroup(ui::Container& parent);
    void BuildPage(ui::Container& parent);
    void ArrangeGroup();
    void ArrangePage();
    void ShowSettings(const TMainConfig& settings);
    void StoreSettings(TMainConfig& settings) const;

    void FillPluginList();
    void ShowSelectedPlugin();
    void AddOrUpdatePlugin();
    void RemoveSelectedPlugin();
    void ScanWdxFolder();
    void CheckSelectedPlugin();
    void BrowseWdxFolder();
    void ScanNowClick();

    // "Allgemein"
    ui::GroupBox* WdxGroup = nullptr;
    ui::Edit* WdxFolderEdit = nullptr;
    ui::Button* WdxFolderButton = nullptr;
    ui::Edit* SchemeFileEdit = nullptr;
    ui::CheckBox* VerifyWdxCheck = nullptr;  // CheckBox12
    ui::Button* ScanNowButton = nullptr;     // Button10
    // "WDX-Plugins"
    ui::ListBox* PluginListBox = nullptr;
    ui::Edit* PluginNameEdit = nullptr;
    ui::Edit* PluginFileEdit = nullptr;
    ui::Button* AddPluginButton = nullptr;     // "Hinzufügen/Aktualisieren"
    ui::Button* RemovePluginButton = nullptr;  // "Entfernen"
    ui::Button* ScanFolderButton = nullptr;    // "Ordner einlesen"
    ui::Button* CheckPluginButton = nullptr;   // "Auswahl prüfen"
    ui::Label* PluginStatusLabel = nullptr;    // outcome of the latest scan or check

private:
    // The list box's selected index when it names an entry of PluginList, else -1.
    int SelectedPluginIndex() const;

    ui::Form& form_;
    TMainConfig& settings_;
    const TLanguageCatalog& language_;
    PageSwitcher& pages_;
    ui::Container* pageBox_ = nullptr;
};

}  // namespace folivex
