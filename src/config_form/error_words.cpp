#include "config_form/error_words.h"

#include "config_form/name_warning.h"
#include "config_form/texts.h"
#include "config_model/file_io.h"
#include "language_catalog/translation_keys.h"
#include "ui/access_keys.h"
#include "ui/form.h"

namespace folivex {

namespace {

// The caption the window shows for a setting, without its access key and colon.
std::wstring SettingCaption(const TLanguageCatalog& language, const std::wstring& setting) {
    const TranslationKey* label = setting == L"SchemeFile" ? &keys::SchemeFileLabel
                                  : setting == L"TCIni"      ? &keys::HostIniLabel
                                  : setting == L"WdxFolder"  ? &keys::WdxFolderLabel
                                                             : nullptr;
    // A setting without a label here is shown under its own name.
    if (!label) return setting;
    // The access key goes first, then the whole run of trailing colons and spaces: "Vorlagendatei:
    // " becomes "Vorlagendatei", fit for use inside a sentence.
    std::wstring caption = ui::WithoutAccessKey(Tr(language, *label));
    while (!caption.empty() && (caption.back() == L':' || caption.back() == L' ')) caption.pop_back();
    return caption;
}

std::wstring KindWords(const TLanguageCatalog& language, const Error& e) {
    const std::wstring& path = e.Path();
    const std::wstring reason = e.SystemCode() ? SystemErrorText(e.SystemCode()) : std::wstring();
    switch (e.Kind()) {
    case ErrorKind::CannotRead: return Tr(language, keys::ErrorCannotRead, {path, reason});
    case ErrorKind::CannotWrite: return Tr(language, keys::ErrorCannotWrite, {path, reason});
    case ErrorKind::CannotCreateFolder: return Tr(language, keys::ErrorCannotCreateFolder, path);
    case ErrorKind::IsFolder: return Tr(language, keys::ErrorIsFolder, path);
    case ErrorKind::ReadOnly: return Tr(language, keys::ErrorReadOnly, path);
    case ErrorKind::PathTooLong: return Tr(language, keys::ErrorPathTooLong, {path, std::to_wstring(e.Count())});
    case ErrorKind::NoSettingsFile: return Tr(language, keys::ErrorNoSettingsFile);
    case ErrorKind::System: return Tr(language, keys::ErrorSystem, {std::to_wstring(e.SystemCode()), reason});
    case ErrorKind::PluginCannotOpen: return Tr(language, keys::ErrorPluginCannotOpen, {path, reason});
    case ErrorKind::CheckCannotStart: return Tr(language, keys::ErrorCheckCannotStart, reason);
    case ErrorKind::CheckTimeLimit: return Tr(language, keys::ErrorCheckTimeLimit);
    case ErrorKind::CheckEnded: return Tr(language, keys::ErrorCheckEnded);
    case ErrorKind::UnstorableSection: return NameWarning(language, path, NameRole::Section);
    case ErrorKind::UnstorableKey: return NameWarning(language, path, NameRole::Key);
    case ErrorKind::NotConverted: return Tr(language, keys::ErrorNotConverted, path);
    case ErrorKind::Device: return Tr(language, keys::ErrorDevice, path);
    case ErrorKind::TooLarge:
        return Tr(language, keys::ErrorTooLarge, {path, std::to_wstring(e.Count()), std::to_wstring(kMaxReadBytes)});
    case ErrorKind::Stream: return Tr(language, keys::ErrorStream, path);
    case ErrorKind::ChangedMeanwhile: return Tr(language, keys::ErrorChangedMeanwhile, path);
    case ErrorKind::SaveBusy: return Tr(language, keys::ErrorSaveBusy, path);
    case ErrorKind::Other: break;
    }
    return e.Message();
}

}  // namespace

std::wstring ErrorWords(const TLanguageCatalog& language, const Error& e) {
    // A refused conversion is the user's answer, not a fault of the setting.
    if (e.Setting().empty() || e.Kind() == ErrorKind::NotConverted) return KindWords(language, e);
    const std::wstring setting = SettingCaption(language, e.Setting());
    // This text takes setting and path together, so the general folder text is not nested inside
    // it as the other kinds are below.
    if (e.Kind() == ErrorKind::IsFolder) return Tr(language, keys::ErrorSettingIsFolder, {setting, e.Path()});
    return Tr(language, keys::ErrorInSetting, {setting, KindWords(language, e)});
}

std::wstring ErrorWords(const TLanguageCatalog& language, std::exception_ptr error) {
    try {
        // Needs a non-null pointer. Rethrowing is the way to reach the type behind it.
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return ErrorWords(language, e);
    } catch (...) {
        // Inside this handler the current exception is the one just rethrown.
        return Tr(language, keys::ErrorUnexpected, ui::ErrorText(std::current_exception()));
    }
}

}  // namespace folivex
