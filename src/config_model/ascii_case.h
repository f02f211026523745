#pragma once
#include <string>
#include <string_view>

namespace folivex {

// The files match section names, keys and markers with only A-Z folded, whatever the locale.
template <class Char>
constexpr Char FoldAsciiChar(Char c) {
    return (c >= Char('A') && c <= Char('Z')) ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

inline std::string FoldAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = FoldAsciiChar(c);
    return out;
}
inline std::wstring FoldAscii(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = FoldAsciiChar(c);
    return out;
}

// Equal when they differ at most in the case of ASCII letters (an ordinal comparison).
template <class Char>
bool SameTextAscii(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiChar(a[i]) != FoldAsciiChar(b[i])) return false;
    return true;
}
inline bool SameTextAscii(std::string_view a, std::string_view b) { return SameTextAscii<char>(a, b); }
inline bool SameTextAscii(std::wstring_view a, std::wstring_view b) { return SameTextAscii<wchar_t>(a, b); }

// True when text holds prefix at position at, ASCII case aside.
inline bool HasAsciiPrefixAt(std::wstring_view text, size_t at, std::wstring_view prefix) {
    return at <= text.size() && text.size() - at >= prefix.size() && SameTextAscii(text.substr(at, prefix.size()), prefix);
}

}  // namespace folivex
