#include "config_form/general_options.h"

namespace folivex {

void GeneralOptions::Build(ui::Container& g) {
    Builder b(form_);
    RememberLastCheck = b.CheckBox(g, L"Zuletzt benutzte Vorlage merken", 255, 365, 480);
    CheckBeforeSaveCheck = b.CheckBox(g, L"Warnen beim Überschreiben einer Vorlage", 255, 394, 480);
    AssocSchemExtCheck = b.CheckBox(g, L"Automatische Vorlageauswahl gemäß Zieldateiendung", 255, 423, 540);
    MaskEditBoxCheck = b.CheckBox(g, L"Deaktivierte Editboxen ausgrauen", 255, 452, 480);
    OnlineHelpLabel = b.Label(g, L">>> Online-Hilfe aufrufen! <<<", 255, 500, 310);
}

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
