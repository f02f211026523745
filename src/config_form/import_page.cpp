#include "config_form/config_form.h"

namespace folivex {

// The "Import" page: the host INI file's column sets turned into a scheme. Its controls and
// the loading of the column sets come with the import tab.

void TConfigForm::BuildImportPage() {}

void TConfigForm::LoadColumnSets() {}

}  // namespace folivex
