#pragma once
#include <string>

namespace folivex::ui {

// A caption's access key: the character after its "&" ("&&" shows one "&"), in upper case;
// 0 when it has none.
wchar_t AccessKeyOf(const std::wstring& caption);
// A caption as it reads: its access-key mark left out, "&&" read as "&".
std::wstring WithoutAccessKey(const std::wstring& caption);
// A typed character in upper case, as access keys are compared.
wchar_t UpperKey(wchar_t key);

}  // namespace folivex::ui
