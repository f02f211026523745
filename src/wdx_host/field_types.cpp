/*
 * Cuts a number field's unit string into its units.
 */
#include "wdx_host/field_types.h"

#include <algorithm>

namespace folivex {

std::vector<std::wstring> FieldUnits(const PluginField& field) {
    std::vector<std::wstring> units;
    if (!HasUnits(field.type)) return units;
    for (size_t at = 0; at < field.units.size();) {
        // After the last bar npos becomes the string's end; "KB||MB" yields "KB" and "MB".
        const size_t bar = std::min(field.units.find(L'|', at), field.units.size());
        if (bar > at) units.push_back(field.units.substr(at, bar - at));
        at = bar + 1;
    }
    return units;
}

}  // namespace folivex
