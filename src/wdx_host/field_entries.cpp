/*
 * Turns a plugin's fields into dialog entries, passing field names and units through one filter
 * that also tallies what it refuses.
 */
#include "wdx_host/field_entries.h"

#include <algorithm>

namespace folivex {

FieldEntryList FieldEntries(const std::vector<PluginField>& fields) {
    FieldEntryList list;
    const auto fits = [&list](const std::wstring& name, int entries) {
        const TokenNameCheck check = CheckTokenName(name);
        if (check.Ok()) return true;
        list.leftOut += entries;
        if (std::none_of(list.reasons.begin(), list.reasons.end(),
                         [&](const TokenNameCheck& known) { return known.offending == check.offending; }))
            list.reasons.push_back(check);
        return false;
    };
    for (const PluginField& field : fields) {
        const std::vector<std::wstring> units = FieldUnits(field);
        // The field's own entry and its units are lost together: a refused field with 3 units adds
        // 4 to leftOut.
        if (!fits(field.name, 1 + static_cast<int>(units.size()))) continue;
        list.entries.push_back(field.name);
        // A refused unit costs its own entry alone.
        for (const std::wstring& unit : units)
            if (fits(unit, 1)) list.entries.push_back(field.name + L"." + unit);
    }
    return list;
}

}  // namespace folivex
