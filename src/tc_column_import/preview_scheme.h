#pragma once
#include "config_model/scheme_config.h"
#include "tc_column_import/tc_column_import.h"

namespace folivex {

// The scheme an imported column set becomes: the five preview lines as the lines "Davor" to
// "Danach", those five in use, the file's path and name ahead of the first.
TSchemeConfig SchemeOfPreview(const TImportPreview& preview);

}  // namespace folivex
