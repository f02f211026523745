#pragma once
#include <initializer_list>
#include <string>

#include "language_catalog/language_catalog.h"
#include "language_catalog/translation_keys.h"
#include "ui/dialogs.h"

namespace folivex {

// A text of the window in the selected language, "%1", "%2", ... replaced by the arguments
// (which are not searched again, so a name holding "%1" stays as it is).
inline std::wstring Tr(const TLanguageCatalog& catalog, const TranslationKey& key,
                       std::initializer_list<std::wstring> args) {
    const std::wstring text = catalog.LookupText(key.section, key.key, key.germanDefault);
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t n = i + 1 < text.size() ? static_cast<size_t>(text[i + 1] - L'1') : args.size();
        if (text[i] == L'%' && n < args.size()) {
            out += args.begin()[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

inline std::wstring Tr(const TLanguageCatalog& catalog, const TranslationKey& key, const std::wstring& arg) {
    return Tr(catalog, key, {arg});
}

// A text that takes no arguments, as typed: a caption holding "%1" or "%%" shows just that.
inline std::wstring Tr(const TLanguageCatalog& catalog, const TranslationKey& key) {
    return catalog.LookupText(key.section, key.key, key.germanDefault);
}

// An input box in the selected language, its buttons included.
inline ui::InputRequest AskFor(const TLanguageCatalog& catalog, std::wstring title, std::wstring prompt,
                               std::wstring initial) {
    return {std::move(title), std::move(prompt), std::move(initial), Tr(catalog, keys::InputOk),
            Tr(catalog, keys::InputCancel)};
}

}  // namespace folivex
