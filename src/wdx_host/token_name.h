#pragma once
#include <string_view>

namespace folivex {

// Whether a name can stand as it is in a field reference token "@Mod=" field "@" plugin, in
// line 5 of a scheme (tokens separated by ";"). The field part is a field name, optionally "."
// and a unit; each of the three names is checked alone, and so is a typed "Field.Unit".
enum class TokenNameFault {
    None,
    Empty,           // a token's parts must not be empty
    Reserved,        // "@", ";", "|" or "=": the packer splits a line and its tokens at them
    Control,         // a control character: a line break would end the line, others stay unseen
    NotWindows1252,  // the scheme file is Windows-1252: it would be stored as another character
};

struct TokenNameCheck {
    TokenNameFault fault = TokenNameFault::None;
    wchar_t offending = 0;  // the first character to blame (0 for an empty name)
    bool Ok() const { return fault == TokenNameFault::None; }
};

TokenNameCheck CheckTokenName(std::wstring_view name);

}  // namespace folivex
