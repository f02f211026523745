/*
 * Maps preview positions to scheme fields; fields not assigned here keep the defaults of
 * TSchemeConfig.
 */
#include "tc_column_import/preview_scheme.h"

namespace folivex {

TSchemeConfig SchemeOfPreview(const TImportPreview& preview) {
    TSchemeConfig record;
    record.Use = L"bcdef";
    // Stays "%P%N;" when the first preview line is empty.
    record.Before = L"%P%N;" + preview[0];
    record.Name = preview[1];
    record.Between = preview[2];
    record.WdxInfo = preview[3];
    record.After = preview[4];
    return record;
}

}  // namespace folivex
