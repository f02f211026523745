#include "config_form/config_form.h"

namespace folivex {

// The "Vorlage" page and the scheme chooser of "Allgemein". The page's editors, the scheme
// list and the full "OK" (saving the editors as the run scheme) come with the template tab.

void TConfigForm::BuildTemplatePage() {}

void TConfigForm::RefreshSchemeList() {}

void TConfigForm::ShowSelectedScheme() {}

void TConfigForm::EditSelectedScheme() {}

void TConfigForm::DeleteSelectedScheme() {}

void TConfigForm::LoadSchemeIntoEditors(const std::wstring&) {}

void TConfigForm::OkClick() {
    SaveSettings();
    Close();
}

}  // namespace folivex
