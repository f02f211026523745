#pragma once
#include <array>
#include <functional>
#include <string>

#include "config_form/builder.h"
#include "config_form/feature.h"
#include "config_model/main_config.h"
#include "language_catalog/language_catalog.h"

namespace folivex {

// The language row of "Allgemein" and the group that tells about the selected file. Every
// application reads the selected file anew, so an edited file shows when it is picked again.
class LanguageRow : public Feature {
public:
    // applyTranslation sets every translatable text of the window from the catalog.
    LanguageRow(const FeatureContext& shared, ui::Container& box, std::wstring programFolder, std::wstring settingsFile,
                std::function<void()> applyTranslation);

    void Build() override;
    void Describe(ui::Layout& page) override;
    // Lists the language files and applies the one the settings name (else the first).
    void ShowSettings(const TMainConfig& settings) override;
    // The selected file, when there is one.
    void StoreSettings(TMainConfig& settings) const override;

    std::wstring LanguageFolder() const;
    // The path of the file ShowSettings applies for the settings from a folder of language
    // files; empty when the folder offers none.
    static std::wstring FileFor(const std::wstring& folder, const TMainConfig& settings);
    void ApplyLanguage();
    // The selected entry's text; empty when nothing is selected.
    std::wstring SelectedLanguage() const;

    ui::DropDownList* LanguageList = nullptr;
    ui::GroupBox* LanguageGroup = nullptr;
    // "Aktuelle Sprache:", "Übersetzer:", "E-Mail:", "Homepage:"
    std::array<ui::Label*, 4> LanguageValueLabels{};

private:
    ui::Label* fileLabel_ = nullptr;
    std::array<ui::Label*, 4> captionLabels_{};
    ui::Form& form_;
    ui::Container& box_;
    TLanguageCatalog& catalog_;
    std::wstring programFolder_;
    std::wstring settingsFile_;
    std::function<void()> applyTranslation_;
    bool built_ = false;
};

}  // namespace folivex
