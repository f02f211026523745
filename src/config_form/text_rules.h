#pragma once
#include <cstdint>
#include <string>

#include "config_model/ascii_case.h"
#include "config_model/ini_document.h"

namespace folivex {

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
