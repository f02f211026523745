#include "config_form/config_form.h"

namespace folivex {

// The language row of "Allgemein" and the translation of the captions. Listing the language
// files and applying one come with the window's translation.

void TConfigForm::FillLanguageList() {}

void TConfigForm::ApplyLanguage() {}

}  // namespace folivex
