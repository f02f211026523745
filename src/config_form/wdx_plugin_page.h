#pragma once
#include "config_form/builder.h"
#include "config_form/close_guard.h"
#include "config_form/feature.h"
#include "config_form/wdx_group.h"
#include "config_form/page_switcher.h"
#include "config_model/main_config.h"
#include "language_catalog/language_catalog.h"
#include "wdx_host/field_cache.h"
#include "wdx_host/spare_check_child.h"

namespace folivex {

// The "WDX-Plugins" page with the known-plugin list. The list changes in memory only; "OK"
// writes it with the other settings.
class WdxPluginPage : public Feature {
public:
    WdxPluginPage(const FeatureContext& shared, ui::Container& box, const WdxGroupView& group, PluginFieldCache& checks);

    void Build() override;
    void Describe(ui::Layout& page) override;
    // The settings' plugin list.
    void ShowSettings(const TMainConfig& settings) override;

    void FillPluginList();
    void ShowSelectedPlugin();
    void AddOrUpdatePlugin();
    void RemoveSelectedPlugin();
    // Scans the folder typed on "Allgemein".
    void ScanWdxFolder();
    void CheckSelectedPlugin();
    // "Jetzt einlesen!": the scan, then this page in front.
    void ScanNowClick();
    // True once a child for the next scan or check is started ahead and waits (benchmarks
    // wait for it, as a user's click comes a moment after the page appeared).
    bool CheckChildReady() { return spareChild_.Ready(); }

    // "WDX-Plugins"
    ui::Label* PluginListLabel = nullptr;  // the list's caption
    ui::ListBox* PluginListBox = nullptr;
    ui::Edit* PluginNameEdit = nullptr;
    ui::Edit* PluginFileEdit = nullptr;
    ui::Button* AddPluginButton = nullptr;     // "Hinzufügen/Aktualisieren"
    ui::Button* RemovePluginButton = nullptr;  // "Entfernen"
    ui::Button* ScanFolderButton = nullptr;    // "Ordner einlesen"
    ui::Button* CheckPluginButton = nullptr;   // "Auswahl prüfen"
    ui::Label* PluginStatusLabel = nullptr;    // outcome of the latest scan or check
    ui::Label* PluginNameHintLabel = nullptr;  // what a plugin's name is

private:
    ui::Label* nameLabel_ = nullptr;
    ui::Label* fileLabel_ = nullptr;
    // The list box's selected index when it names an entry of PluginList, else -1.
    int SelectedPluginIndex() const;
    // While the page is in view, a child for its next scan or check is started ahead.
    void PrepareCheckChild();
    std::wstring RejectedStatus(const std::wstring& path) const;

    ui::Form& form_;
    ui::Container& box_;
    TMainConfig& settings_;
    const TLanguageCatalog& language_;
    PageSwitcher& pages_;
    CloseGuard& guard_;
    const WdxGroupView& group_;
    PluginFieldCache& checks_;  // told what "Auswahl prüfen" found
    bool settingsShown_ = false;
    SpareCheckChild spareChild_;
};

}  // namespace folivex
