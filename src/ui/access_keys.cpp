/*
 * Scans captions left to right, taking "&&" as one pair so that its second "&" never marks a key.
 */
#include "ui/access_keys.h"

#include <windows.h>

namespace folivex::ui {

wchar_t UpperKey(wchar_t key) {
    // With the pointer's high bits zero, CharUpperW converts the single character in its low word.
    return static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(key)))));
}

wchar_t AccessKeyOf(const std::wstring& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] != L'&') return UpperKey(caption[i + 1]);
        ++i;  // "&&"
    }
    return 0;
}

std::wstring WithoutAccessKey(const std::wstring& caption) {
    std::wstring text;
    text.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        // "&&" gives "&", and a lone "&" at the end stays.
        if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

}  // namespace folivex::ui
