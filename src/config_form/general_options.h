#pragma once
#include "config_form/builder.h"
#include "config_model/main_config.h"

namespace folivex {

// The option check boxes of "Allgemein" below the WDX group, and the help line.
class GeneralOptions {
public:
    explicit GeneralOptions(ui::Form& form) : form_(form) {}

    void Build(ui::Container& parent);
    void ShowSettings(const TMainConfig& settings);
    void StoreSettings(TMainConfig& settings) const;

    bool RememberLast() const { return RememberLastCheck->Checked(); }
    bool MaskEditBox() const { return MaskEditBoxCheck->Checked(); }

    ui::CheckBox* RememberLastCheck = nullptr;     // CheckBox13
    ui::CheckBox* CheckBeforeSaveCheck = nullptr;  // CheckBox14
    ui::CheckBox* AssocSchemExtCheck = nullptr;    // CheckBox15
    ui::CheckBox* MaskEditBoxCheck = nullptr;      // CheckBox21
    ui::Label* OnlineHelpLabel = nullptr;

private:
    ui::Form& form_;
};

}  // namespace folivex
