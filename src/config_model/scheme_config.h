#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

namespace folivex {

// How a field is stored: as one key = value, or (a multi-part capable line) in the multi-part
// form when it is long or the record came from a scheme that used it.
enum class StoredAs { Plain, InParts };

// Every stored field of a scheme, in the order a saved section holds them: its type, its name
// (which is also its key), its default and how it is stored. The record's fields, loading,
// saving, comparing and the defaults all come from this list. The file keeps the replacement
// value before its flag.
#define FOLIVEX_SCHEME_FIELDS(FIELD) \
    FIELD(std::wstring, Use, L"", Plain) /* letter set, see kUseLetters */ \
    FIELD(std::wstring, Extension, L"", Plain) \
    FIELD(std::wstring, Divider, L"", Plain) \
    FIELD(std::wstring, Header, L"", InParts) \
    FIELD(std::wstring, Before, L"", InParts) \
    FIELD(std::wstring, Name, L"", Plain) \
    FIELD(std::wstring, Between, L"", InParts) \
    FIELD(std::wstring, WdxInfo, L"", InParts) \
    FIELD(std::wstring, After, L"", InParts) \
    FIELD(std::wstring, Footer, L"", InParts) \
    FIELD(std::wstring, DirectoryText, L"", InParts) \
    FIELD(std::wstring, ExtensionList, L"", Plain) \
    FIELD(std::wstring, AdditionalText, L"", Plain) \
    FIELD(std::wstring, DisplayComment, L"", Plain) \
    FIELD(bool, AddCounter, false, Plain) \
    FIELD(bool, DoNotWriteEmpty, false, Plain) \
    FIELD(bool, SaveErrorLog, false, Plain) \
    FIELD(std::int32_t, MaxRight, 12, Plain) \
    FIELD(std::int32_t, IntervalNbr, 0, Plain) \
    FIELD(std::int32_t, CounterLength, 0, Plain) \
    FIELD(std::int32_t, CounterPos, 0, Plain) \
    FIELD(std::int32_t, RecursionDepth, 1, Plain) \
    FIELD(std::wstring, StrReplaceValue, L"", Plain) /* text to replace, "|", replacement */ \
    FIELD(bool, StrReplace, false, Plain)

// One scheme as a value record. Field names are the INI keys; the scheme's name is its
// section's name and is not part of the record.
struct TSchemeConfig {
#define FOLIVEX_SCHEME_MEMBER(type, name, def, form) type name = def;
    FOLIVEX_SCHEME_FIELDS(FOLIVEX_SCHEME_MEMBER)
#undef FOLIVEX_SCHEME_MEMBER
    // Not stored: the record came from a scheme with at least one multi-part line, and
    // saving it stores all seven multi-part capable lines in that form.
    bool ExtendedStorage = false;

    bool operator==(const TSchemeConfig&) const = default;
};

#define FOLIVEX_SCHEME_CHECK(type, name, def, form) \
    static_assert(StoredAs::form == StoredAs::Plain || std::is_same_v<type, std::wstring>, \
                  #name ": only a text line can be stored in parts");
FOLIVEX_SCHEME_FIELDS(FOLIVEX_SCHEME_CHECK)
#undef FOLIVEX_SCHEME_CHECK

inline void ResetSchemeConfig(TSchemeConfig& record) { record = TSchemeConfig{}; }

// Calls visit(StoredAs, key, field) for every stored field of the record, in the table's
// order; a const record gives const fields.
template <class Record, class Visit>
void ForEachStoredField(Record& record, Visit&& visit) {
#define FOLIVEX_SCHEME_VISIT(type, name, def, form) visit(StoredAs::form, L"" #name, record.name);
    FOLIVEX_SCHEME_FIELDS(FOLIVEX_SCHEME_VISIT)
#undef FOLIVEX_SCHEME_VISIT
}

// The letters of Use, one per check box of the template tab, in check box order: the eight
// lines (the directory line, 7th, has "k" and the footer, 8th, "g"), then the divider, the
// extension list, the additional text and the recursion depth.
inline constexpr wchar_t kUseLetters[] = L"abcdefkghijl";

// A line or option is in use when its (lower-case) letter occurs anywhere in Use.
inline bool IsInUse(const std::wstring& use, wchar_t letter) { return use.find(letter) != std::wstring::npos; }

}  // namespace folivex
