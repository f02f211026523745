#include "wdx_host/token_name.h"

#include <string>

#include "config_model/win1252_table.h"

namespace folivex {

TokenNameCheck CheckTokenName(std::wstring_view name) {
    if (name.empty()) return {TokenNameFault::Empty, 0};
    for (const wchar_t c : name) {
        if (c == L'@' || c == L';' || c == L'|' || c == L'=') return {TokenNameFault::Reserved, c};
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) return {TokenNameFault::Control, c};
        // Each half of a surrogate pair alone has no form: such a character is refused too.
        const std::wstring one(1, c);
        if (FromWindows1252ByTable(ToWindows1252ByTable(one)) != one) return {TokenNameFault::NotWindows1252, c};
    }
    return {};
}

}  // namespace folivex
