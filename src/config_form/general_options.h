#pragma once
#include <functional>

#include "config_form/builder.h"
#include "config_form/feature.h"
#include "config_model/main_config.h"

namespace folivex {

// The option check boxes of "Allgemein" below the WDX group, and the help line.
class GeneralOptions : public Feature {
public:
    // openHelp opens the help page (the link's action).
    GeneralOptions(const FeatureContext& shared, ui::Container& box, std::function<void()> openHelp)
        : form_(shared.form), box_(box), openHelp_(std::move(openHelp)) {}

    void Build() override;
    void Describe(ui::Layout& page) override;
    void ShowSettings(const TMainConfig& settings) override;
    void StoreSettings(TMainConfig& settings) const override;

    bool RememberLast() const { return RememberLastCheck->Checked(); }
    bool MaskEditBox() const { return MaskEditBoxCheck->Checked(); }

    ui::CheckBox* RememberLastCheck = nullptr;
    ui::CheckBox* CheckBeforeSaveCheck = nullptr;
    ui::CheckBox* AssocSchemExtCheck = nullptr;
    ui::CheckBox* MaskEditBoxCheck = nullptr;
    ui::Link* HelpLink = nullptr;

private:
    ui::Form& form_;
    ui::Container& box_;
    std::function<void()> openHelp_;
};

}  // namespace folivex
