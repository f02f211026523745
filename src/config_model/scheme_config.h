#pragma once
#include <cstdint>
#include <string>

namespace folivex {

// One scheme as a value record. Field names are the INI keys; the scheme's name is its
// section's name and is not part of the record.
struct TSchemeConfig {
    std::wstring Use;  // letter set, see kUseLetters
    std::wstring Extension;
    std::wstring Divider;
    std::wstring Header;   // multi-part capable
    std::wstring Before;   // multi-part capable
    std::wstring Name;
    std::wstring Between;  // multi-part capable
    std::wstring WdxInfo;  // multi-part capable
    std::wstring After;    // multi-part capable
    std::wstring Footer;   // multi-part capable
    std::wstring DirectoryText;  // multi-part capable
    std::wstring ExtensionList;
    std::wstring AdditionalText;
    std::wstring DisplayComment;
    bool AddCounter = false;
    bool DoNotWriteEmpty = false;
    bool SaveErrorLog = false;
    std::int32_t MaxRight = 12;
    std::int32_t IntervalNbr = 0;
    std::int32_t CounterLength = 0;
    std::int32_t CounterPos = 0;
    std::int32_t RecursionDepth = 1;
    bool StrReplace = false;
    std::wstring StrReplaceValue;  // text to replace, "|", replacement
    // Not stored: the record came from a scheme with at least one multi-part line, and
    // saving it stores all seven multi-part capable lines in that form.
    bool ExtendedStorage = false;

    bool operator==(const TSchemeConfig&) const = default;
};

inline void ResetSchemeConfig(TSchemeConfig& record) { record = TSchemeConfig{}; }

// The letters of Use, one per check box of the template tab, in check box order: the eight
// lines (the directory line, 7th, has "k" and the footer, 8th, "g"), then the divider, the
// extension list, the additional text and the recursion depth.
inline constexpr wchar_t kUseLetters[] = L"abcdefkghijl";

// A line or option is in use when its (lower-case) letter occurs anywhere in Use.
inline bool IsInUse(const std::wstring& use, wchar_t letter) { return use.find(letter) != std::wstring::npos; }

}  // namespace folivex
