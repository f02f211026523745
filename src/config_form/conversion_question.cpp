#include "config_form/conversion_question.h"

#include <string>

#include "config_form/texts.h"
#include "config_model/write_consent.h"
#include "language_catalog/translation_keys.h"

namespace folivex {

namespace {

std::wstring Question(const TLanguageCatalog& language, const ConversionRefused& refusal) {
    const Conversion& c = refusal.What();
    const std::wstring encoding = EncodingName(c.encoding);
    switch (c.change) {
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
