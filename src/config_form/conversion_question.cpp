#include "config_form/conversion_question.h"

#include <initializer_list>
#include <string>

#include "config_model/write_consent.h"
#include "language_catalog/translation_keys.h"

namespace folivex {

namespace {

// The keyed text with %1, %2, ... replaced in one pass (an argument is not searched again).
std::wstring Fill(const TLanguageCatalog& language, const TranslationKey& key, std::initializer_list<std::wstring> args) {
    const std::wstring text = language.LookupText(key.section, key.key, key.germanDefault);
    std::wstring out;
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

std::wstring Question(const TLanguageCatalog& language, const ConversionRefused& refusal) {
    const Conversion& c = refusal.What();
    const std::wstring encoding = EncodingName(c.encoding);
    switch (c.change) {
    case FileChange::NothingRead: return Fill(language, keys::ConvertNothingReadQuestion, {refusal.File(), encoding});
    case FileChange::LostCharacters:
        return Fill(language, keys::ConvertLostCharactersQuestion,
                    {refusal.File(), encoding, std::to_wstring(c.unmappable), c.sample});
    default: return Fill(language, keys::ConvertEncodingQuestion, {refusal.File(), encoding});
    }
}

}  // namespace

bool SaveAskingToConvert(ui::Form& form, const TLanguageCatalog& language, const CloseGuard& guard,
                         const std::function<void()>& save) {
    try {
        save();
    } catch (const ConversionRefused& refusal) {
        const bool agreed = form.Confirm(Question(language, refusal));
        if (!guard.GoesOn()) return false;
        if (!agreed) throw;
        ConversionConsent consent(refusal);
        save();
    }
    return true;
}

}  // namespace folivex
