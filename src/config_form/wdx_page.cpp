#include "config_form/config_form.h"

namespace folivex {

// The "WDX-Plugins" page and the WDX group of "Allgemein". The plugin list, the folder
// scan and the folder dialog come with the WDX plugins tab.

void TConfigForm::BuildWdxPage() {}

void TConfigForm::FillPluginList() {}

void TConfigForm::BrowseWdxFolder() {}

void TConfigForm::ScanNowClick() {}

}  // namespace folivex
