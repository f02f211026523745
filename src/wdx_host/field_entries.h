#pragma once
#include <string>
#include <vector>

#include "wdx_host/field_types.h"
#include "wdx_host/token_name.h"

namespace folivex {

// What a field dialog offers from a plugin's fields: each field, followed by one "Field.Unit"
// per unit of a number field. A field or unit whose name a token cannot hold is left out (a
// field with its units), counted, and the characters to blame are kept, each once.
struct FieldEntryList {
    std::vector<std::wstring> entries;
    int leftOut = 0;
    std::vector<TokenNameCheck> reasons;  // in the order found, one per offending character
};

FieldEntryList FieldEntries(const std::vector<PluginField>& fields);

}  // namespace folivex
