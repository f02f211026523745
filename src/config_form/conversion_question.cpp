#include "config_form/conversion_question.h"

#include <string>

#include "config_form/texts.h"
#include "config_model/write_consent.h"
#include "language_catalog/translation_keys.h"

namespace folivex {

namespace {

// Bytes as "0x00, 0x1B" (joined by `separator`).
std::wstring Hex(const std::string& bytes, const wchar_t* separator) {
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring out;
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        if (!out.empty()) out += separator;
        out += L"0x";
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out;
}

// What makes the file no text: its control characters, the fragment of a mark, or both.
std::wstring WhatIsNoText(const TLanguageCatalog& language, const Conversion& c) {
    const std::wstring controls =
        c.controls ? Tr(language, keys::NotTextControls, {std::to_wstring(c.controls), Hex(c.controlSample, L", ")}) : L"";
    const std::wstring fragment = c.fragment.empty() ? L"" : Tr(language, keys::NotTextFragment, Hex(c.fragment, L" "));
    if (controls.empty() || fragment.empty()) return controls + fragment;
    return Tr(language, keys::NotTextBoth, {controls, fragment});
}

std::wstring Question(const TLanguageCatalog& language, const ConversionRefused& refusal) {
    const Conversion& c = refusal.What();
    const std::wstring encoding = EncodingName(c.encoding);
    switch (c.change) {
    case FileChange::NotText: return Tr(language, keys::NotTextQuestion, {refusal.File(), WhatIsNoText(language, c)});
    case FileChange::NothingRead: return Tr(language, keys::ConvertNothingReadQuestion, {refusal.File(), encoding});
    case FileChange::LostCharacters:
        return Tr(language, keys::ConvertLostCharactersQuestion,
                  {refusal.File(), encoding, std::to_wstring(c.unmappable), c.sample});
    default: return Tr(language, keys::ConvertEncodingQuestion, {refusal.File(), encoding});
    }
}

}  // namespace

bool SaveAskingToConvert(ui::Form& form, const TLanguageCatalog& language, const CloseGuard& guard,
                         const std::function<void()>& save) {
    try {
        save();
    } catch (const ConversionRefused& refusal) {
        // A file that read as nothing is not converted but replaced: its button says "Speichern".
        const TranslationKey& yes =
            refusal.What().change == FileChange::NothingRead ? keys::AnswerSave : keys::AnswerConvert;
        const bool agreed = form.Confirm(Question(language, refusal), Tr(language, yes), Tr(language, keys::AnswerCancel));
        if (!guard.GoesOn()) return false;
        if (!agreed) throw;
        ConversionConsent consent(refusal);
        save();
    }
    return true;
}

}  // namespace folivex
