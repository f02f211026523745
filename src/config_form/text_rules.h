#pragma once
#include <cstdint>
#include <string>

#include "config_model/ini_document.h"

namespace folivex {

// Equal when they differ at most in the case of ASCII letters, as the files match names.
inline bool SameTextAscii(const std::wstring& a, const std::wstring& b) {
    auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// A number typed into an editor: decimal, optional sign, signed 32-bit; else the fallback.
inline std::int32_t NumberOr(const std::wstring& text, std::int32_t fallback) {
    std::string ascii;
    for (wchar_t c : text) {
        if (c > 0x7F) return fallback;
        ascii += static_cast<char>(c);
    }
    std::int32_t value = fallback;
    return IniDocument::ParseInt32(ascii, value) ? value : fallback;
}

}  // namespace folivex
