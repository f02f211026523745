#pragma once
#include <functional>

#include "config_form/builder.h"
#include "config_model/main_config.h"

namespace folivex {

// The option check boxes of "Allgemein" below the WDX group, and the help line.
class GeneralOptions {
public:
    // openHelp opens the help page (the link's action).
    GeneralOptions(ui::Form& form, std::function<void()> openHelp) : form_(form), openHelp_(std::move(openHelp)) {}

    void Build(ui::Container& parent);
    void ShowSettings(const TMainConfig& settings);
    void StoreSettings(TMainConfig& settings) const;

    bool RememberLast() const { return RememberLastCheck->Checked(); }
    bool MaskEditBox() const { return MaskEditBoxCheck->Checked(); }

    ui::CheckBox* RememberLastCheck = nullptr;     // CheckBox13
    ui::CheckBox* CheckBeforeSaveCheck = nullptr;  // CheckBox14
    ui::CheckBox* AssocSchemExtCheck = nullptr;    // CheckBox15
    ui::CheckBox* MaskEditBoxCheck = nullptr;      // CheckBox21
    ui::Link* HelpLink = nullptr;

private:
    ui::Form& form_;
    std::function<void()> openHelp_;
};

}  // namespace folivex
