#pragma once
#include <functional>
#include <string>

#include "config_form/builder.h"
#include "config_form/close_guard.h"
#include "config_form/feature.h"
#include "config_model/main_config.h"

namespace folivex {

// The WDX group of "Allgemein": plugin folder, scheme file, checking, "Jetzt einlesen!".
class WdxGroupView : public Feature {
public:
    WdxGroupView(const FeatureContext& shared, ui::Container& box);

    void Build() override;
    void Describe(ui::Layout& page) override;
    void ShowSettings(const TMainConfig& settings) override;
    void StoreSettings(TMainConfig& settings) const override;

    // The plugin folder as typed, trimmed (not the stored setting).
    std::wstring TypedFolder() const;
    void BrowseWdxFolder();

    // "Jetzt einlesen!": the plugin page scans the typed folder.
    std::function<void()> onScanNow;

    ui::GroupBox* WdxGroup = nullptr;
    ui::Edit* WdxFolderEdit = nullptr;
    ui::Button* WdxFolderButton = nullptr;
    ui::Edit* SchemeFileEdit = nullptr;
    ui::CheckBox* VerifyWdxCheck = nullptr;
    ui::Button* ScanNowButton = nullptr;

private:
    ui::Label* folderLabel_ = nullptr;
    ui::Label* schemeFileLabel_ = nullptr;
    ui::Form& form_;
    ui::Container& box_;
    const TMainConfig& settings_;
    const CloseGuard& guard_;
};

}  // namespace folivex
