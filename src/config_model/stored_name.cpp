#include "stored_name.h"

#include "error.h"
#include "win1252.h"

namespace folivex {

namespace {

bool IsLowByte(char c) { return static_cast<unsigned char>(c) < 33; }

// The reason as the end of a German sentence whose subject names what was refused.
std::wstring Reason(NameFault fault, bool becomes) {
    switch (fault) {
    case NameFault::None: return {};
    case NameFault::Empty: return L"darf nicht leer sein";
    case NameFault::LeadingSemicolon:
        return becomes ? L"darf nicht mit einem Zeichen beginnen, das in der Datei zu \u201E;\u201C wird"
                       : L"darf nicht mit \u201E;\u201C beginnen";
    case NameFault::LeadingBracket:
        return becomes ? L"darf nicht mit einem Zeichen beginnen, das in der Datei zu \u201E[\u201C wird"
                       : L"darf nicht mit \u201E[\u201C beginnen";
    case NameFault::EqualsSign:
        return becomes ? L"darf kein Zeichen enthalten, das in der Datei zu \u201E=\u201C wird"
                       : L"darf kein \u201E=\u201C enthalten";
    case NameFault::LineBreak:
        return becomes ? L"darf kein Zeichen enthalten, das in der Datei zu einem Zeilenumbruch wird"
                       : L"darf keinen Zeilenumbruch enthalten";
    case NameFault::BlankEnds: return L"darf nicht mit einem Leer- oder Steuerzeichen beginnen oder enden";
    case NameFault::NotRepresentable:
        return L"darf nur Zeichen enthalten, die die Datei speichern kann (Windows-1252)";
    }
    return {};
}

}  // namespace

NameFault StoredNameFault(std::string_view bytes, NameRole role) {
    if (bytes.empty()) return NameFault::Empty;
    if (bytes.find_first_of("\r\n") != std::string_view::npos) return NameFault::LineBreak;
    // A section line is found by its brackets and trimmed as a whole, so a section name may
    // hold "=", "[" and blanks; only a leading ";" hides it from every lookup.
    if (bytes.front() == ';') return NameFault::LeadingSemicolon;
    if (role == NameRole::Section) return NameFault::None;
    if (bytes.front() == '[') return NameFault::LeadingBracket;
    if (bytes.find('=') != std::string_view::npos) return NameFault::EqualsSign;
    if (IsLowByte(bytes.front()) || IsLowByte(bytes.back())) return NameFault::BlankEnds;
    return NameFault::None;
}

NameFault NameFaultOf(const std::wstring& name, NameRole role, bool* becomes) {
    const std::string bytes = ToWindows1252(name);
    const NameFault fault = StoredNameFault(bytes, role);
    if (becomes) {
        switch (fault) {
        case NameFault::LeadingSemicolon: *becomes = name.front() != L';'; break;
        case NameFault::LeadingBracket: *becomes = name.front() != L'['; break;
        case NameFault::EqualsSign: *becomes = name.find(L'=') == std::wstring::npos; break;
        case NameFault::LineBreak: *becomes = name.find_first_of(L"\r\n") == std::wstring::npos; break;
        default: *becomes = false;
        }
    }
    if (fault != NameFault::None) return fault;
    // A character without a Windows-1252 form is written as a look-alike or "?", and the
    // name would come back as another one.
    return FromWindows1252(bytes) == name ? NameFault::None : NameFault::NotRepresentable;
}

std::wstring NameProblemText(const std::wstring& name, NameRole role, const std::wstring& subject) {
    bool becomes = false;
    const NameFault fault = NameFaultOf(name, role, &becomes);
    return fault == NameFault::None ? std::wstring() : subject + L" " + Reason(fault, becomes) + L".";
}

void CheckStoredName(const std::wstring& name, NameRole role) {
    const std::wstring subject = role == NameRole::Section ? L"Der Abschnittsname \u201E" + name + L"\u201C"
                                                           : L"Der Schlüssel \u201E" + name + L"\u201C";
    if (std::wstring problem = NameProblemText(name, role, subject); !problem.empty()) throw Error(problem);
}

}  // namespace folivex
