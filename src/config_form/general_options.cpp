/*
 * Makes four option check boxes and a help link, and carries the boxes' states between the page
 * and TMainConfig. The widget pointers are null until Build has run, and the other methods use
 * them untested, so Build has to come first.
 */
#include "config_form/general_options.h"

#include "language_catalog/translation_keys.h"

namespace folivex {

void GeneralOptions::Build() {
    ui::Container& g = box_;
    Builder b(form_);
    RememberLastCheck = b.CheckBox(g, keys::CheckBox13, 255, 365, 480);
    CheckBeforeSaveCheck = b.CheckBox(g, keys::CheckBox14, 255, 394, 480);
    AssocSchemExtCheck = b.CheckBox(g, keys::CheckBox15, 255, 423, 540);
    MaskEditBoxCheck = b.CheckBox(g, keys::CheckBox21, 255, 452, 480);
    HelpLink = b.Keyed<ui::Link>(g, keys::OnlineHelpLabel, 255, 504, 310, 20);
    // The callback holds `this`, so this object has to live as long as the link can be clicked.
    HelpLink->onClick = [this] { openHelp_(); };
}

// Below the WDX group: each option a row, then the help.
void GeneralOptions::Describe(ui::Layout& page) {
    ui::Stack& s = page.Column(1);
    for (ui::CheckBox* box : {RememberLastCheck, CheckBeforeSaveCheck, AssocSchemExtCheck, MaskEditBoxCheck})
        s.NewRow().Text(*box);
    s.NewRow().Text(*HelpLink);
}

// Pairs each box with the same setting as StoreSettings does; a new option needs its line in both.
void GeneralOptions::ShowSettings(const TMainConfig& settings) {
    RememberLastCheck->SetChecked(settings.RememberLast);
    CheckBeforeSaveCheck->SetChecked(settings.CheckBeforeSave);
    AssocSchemExtCheck->SetChecked(settings.AssocSchemExt);
    MaskEditBoxCheck->SetChecked(settings.MaskEditBox);
}

void GeneralOptions::StoreSettings(TMainConfig& settings) const {
    settings.RememberLast = RememberLastCheck->Checked();
    settings.CheckBeforeSave = CheckBeforeSaveCheck->Checked();
    settings.AssocSchemExt = AssocSchemExtCheck->Checked();
    settings.MaskEditBox = MaskEditBoxCheck->Checked();
}

}  // namespace folivex
