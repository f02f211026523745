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

NameCheck CheckName(const std::wstring& name, NameRole role) {
    const std::string bytes = ToWindows1252(name);
    NameCheck check{StoredNameFault(bytes, role)};
    // The first character whose written form is to blame.
    const auto firstWritten = [&name](auto blamed) -> wchar_t {
        for (wchar_t c : name) {
            if (blamed(ToWindows1252(std::wstring(1, c)))) return c;
        }
        return 0;
    };
    switch (check.fault) {
    case NameFault::None: break;
    case NameFault::Empty: return check;
    case NameFault::LeadingSemicolon:
    case NameFault::LeadingBracket:
        check.offending = name.front();
        check.becomes = name.front() != (check.fault == NameFault::LeadingSemicolon ? L';' : L'[');
        return check;
    case NameFault::EqualsSign:
        check.offending = firstWritten([](const std::string& b) { return b.find('=') != std::string::npos; });
        check.becomes = check.offending != L'=';
        return check;
    case NameFault::LineBreak:
        check.offending = firstWritten([](const std::string& b) { return b.find_first_of("\r\n") != std::string::npos; });
        check.becomes = check.offending != L'\r' && check.offending != L'\n';
        return check;
    case NameFault::BlankEnds:
        check.offending = IsLowByte(bytes.front()) ? name.front() : name.back();
        return check;
    case NameFault::NotRepresentable: return check;
    }
    // A character without a Windows-1252 form is written as a look-alike or "?", and the
    // name would come back as another one.
    for (wchar_t c : name) {
        const std::wstring one(1, c);
        if (FromWindows1252(ToWindows1252(one)) != one) return {NameFault::NotRepresentable, c, false};
    }
    // A pair that is only whole together (a surrogate pair) is judged as the whole name.
    if (FromWindows1252(bytes) != name) return {NameFault::NotRepresentable, name.front(), false};
    return check;
}

void CheckStoredName(const std::wstring& name, NameRole role) {
    const NameCheck check = CheckName(name, role);
    if (check.Ok()) return;
    const std::wstring subject = role == NameRole::Section ? L"Der Abschnittsname \u201E" + name + L"\u201C"
                                                           : L"Der Schlüssel \u201E" + name + L"\u201C";
    throw Error(role == NameRole::Section ? ErrorKind::UnstorableSection : ErrorKind::UnstorableKey,
                subject + L" " + Reason(check.fault, check.becomes) + L".", name);
}

}  // namespace folivex
