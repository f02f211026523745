#pragma once
#include <string>
#include <string_view>

namespace folivex {

// The one rule for what a section name or a key can be stored as. It is checked on the
// Windows-1252 bytes that will be written, since that is what the next reading sees: a
// character such as U+FF1B turns into ";" only on the way into the file.
enum class NameRole { Section, Key };

enum class NameFault {
    None,
    Empty,
    LeadingSemicolon,  // the line would read as a comment
    LeadingBracket,    // a key line "[p=x]" would read as a section
    EqualsSign,        // reading splits a key line at its first "="
    LineBreak,         // would end the line
    BlankEnds,         // reading trims characters below code 33 at a key's ends
    NotRepresentable,  // some character has no Windows-1252 form and would come back changed
};

// The fault of a name already in Windows-1252 bytes (Section: a name between "[" and "]").
NameFault StoredNameFault(std::string_view bytes, NameRole role);

// What the rule finds in a UTF-16 name as it will be written: the fault, the first character
// to blame (0 for an empty name), and whether it is a character that only the conversion turns
// into ";", "=", "[" or a line break.
struct NameCheck {
    NameFault fault = NameFault::None;
    wchar_t offending = 0;
    bool becomes = false;
    bool Ok() const { return fault == NameFault::None; }
};
NameCheck CheckName(const std::wstring& name, NameRole role);

// Throws Error with the rule's German wording ("Der Schlüssel „…“ …"); used by every write
// of a section name or key. The window words its own warnings from CheckName.
void CheckStoredName(const std::wstring& name, NameRole role);

}  // namespace folivex
