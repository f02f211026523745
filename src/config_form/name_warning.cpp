/*
 * Words the result of CheckName for the user. NameWarning picks a rule text by the fault and its
 * becomes flag, and WarnUnstorableName shows it; an empty text is the sign between them that the
 * name can be stored.
 */
#include "config_form/name_warning.h"

#include "config_form/texts.h"

namespace folivex {

std::wstring NameWarning(const TLanguageCatalog& language, const std::wstring& name, NameRole role) {
    const NameCheck check = CheckName(name, role);
    const NameFault fault = check.fault;
    const bool becomes = check.becomes;
    if (fault == NameFault::None) return {};
    // The scheme list's own wording for the commonest case, as it has always read.
    if (fault == NameFault::LeadingSemicolon && !becomes && role == NameRole::Section)
        return Tr(language, keys::SchemeNameSemicolonMessage);
    // The switch has no default, so a fault without a case would leave this null and it is
    // dereferenced below: a new fault needs its own case.
    const TranslationKey* rule = nullptr;
    switch (fault) {
    case NameFault::None:
    case NameFault::Empty: rule = &keys::NameEmptyRule; break;
    case NameFault::LeadingSemicolon: rule = becomes ? &keys::NameBecomesSemicolonRule : &keys::NameSemicolonRule; break;
    case NameFault::LeadingBracket: rule = becomes ? &keys::NameBecomesBracketRule : &keys::NameBracketRule; break;
    case NameFault::EqualsSign: rule = becomes ? &keys::NameBecomesEqualsRule : &keys::NameEqualsRule; break;
    case NameFault::LineBreak: rule = becomes ? &keys::NameBecomesLineBreakRule : &keys::NameLineBreakRule; break;
    case NameFault::BlankEnds: rule = &keys::NameBlankEndsRule; break;
    case NameFault::NotRepresentable: rule = &keys::NameCodePageRule; break;
    }
    const TranslationKey& subject = role == NameRole::Section ? keys::SchemeNameSubject : keys::PluginNameSubject;
    // Worded in two steps: the name goes into the subject for its role, and that phrase into the
    // rule.
    return Tr(language, *rule, Tr(language, subject, name));
}

// True tells the caller to stop; the user has already been told why.
bool WarnUnstorableName(ui::Form& form, const TLanguageCatalog& language, const std::wstring& name, NameRole role) {
    const std::wstring warning = NameWarning(language, name, role);
    if (warning.empty()) return false;
    form.Warn(warning);
    return true;
}

}  // namespace folivex
