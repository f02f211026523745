/*
 * Fills the list of language files and puts the selected file's texts on the window.
 * FillLanguageList reads the folder, selects the entry the settings name and calls ApplyLanguage,
 * which selects the file in the catalog, fills the information rows and ends in ApplyTranslation.
 * The catalog is the shared state: the lookups follow the file selected last, so SelectFile has to
 * come before them.
 */
#include <windows.h>

#include "config_form/config_form.h"

namespace folivex {
namespace {

// The file-name part of a path: "English.lng" for "D:\lng\English.lng".
std::wstring FileNamePart(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Ordinal, so the result does not depend on the user's locale; the lengths are passed, so neither
// text is cut at a null character.
bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

}  // namespace

// The language row of "Allgemein" and the translation of the window's captions. Every
// application reads the selected file anew, so an edited file shows when it is picked again.

std::wstring TConfigForm::LanguageFolder() const {
    return TLanguageCatalog::LanguageFolder(Inputs().programFolder, SettingsFilePath());
}

void TConfigForm::FillLanguageList() {
    const std::wstring folder = LanguageFolder();
    LanguageList->Clear();
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\*.lng").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // The pattern also matches a folder whose name ends in ".lng", which is no language
            // file.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) LanguageList->Add(found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }

    // Only the file name is compared, so a setting that holds a whole path still finds its entry.
    const std::wstring wanted = FileNamePart(Settings->Language);
    // Without a match the first file is taken; with an empty list, -1 makes ApplyLanguage return
    // before it touches the catalog or the captions.
    int selected = LanguageList->Count() > 0 ? 0 : -1;
    for (int i = 0; i < LanguageList->Count(); ++i) {
        if (SameTextIgnoringCase(LanguageList->Item(i), wanted)) {
            selected = i;
            break;
        }
    }
    LanguageList->SetItemIndex(selected);
    ApplyLanguage();
}

void TConfigForm::ApplyLanguage() {
    const int index = LanguageList->ItemIndex();
    if (index < 0) return;
    const std::wstring fileName = LanguageList->Item(index);
    LanguageCatalog->SelectFile(LanguageFolder() + L"\\" + fileName);
    for (size_t row = 0; row < LanguageValueLabels.size(); ++row) {
        // Row 0 falls back to the file's name, so a file without that entry is still identified;
        // the other rows stay blank.
        const std::wstring def = row == 0 ? fileName : std::wstring();
        LanguageValueLabels[row]->SetText(
            LanguageCatalog->LookupText(kTranslationSection, kTranslationInfoKeys[row], def));
    }
    ApplyTranslation();
}

// Paired with kTranslationKeys by position alone, so both must change together. The compiler
// rejects too many entries, but too few leave null pointers at the end, which ApplyTranslation
// would dereference.
std::array<ui::Control*, kTranslationKeys.size()> TConfigForm::TranslatedControls() const {
    return {
        GeneralPage, TemplatePage, ImportPage,
        OkButton, CancelButton, AboutButton, EditSchemeButton, DeleteSchemeButton,
        SaveSchemeButton, ClearInfoButton, ClearAllButton, ScanNowButton, ImportButton,
        LineChecks[0], LineChecks[1], LineChecks[2], LineChecks[3],    // lines 1 to 4
        LineChecks[4], LineChecks[5], LineChecks[6], LineChecks[7],    // lines 5 to 8
        LineChecks[8], LineChecks[9], LineChecks[10], LineChecks[11],  // CheckBox8, 16, 17, 20
        AddCounterCheck, DoNotWriteEmptyCheck, SaveErrorLogCheck,      // CheckBox9, 10, 11
        VerifyWdxCheck, RememberLastCheck, CheckBeforeSaveCheck, AssocSchemExtCheck,
        StrReplaceCheck,  // CheckBox18
        MaskEditBoxCheck,
        CounterStartRadio, CounterEndRadio,  // Radio1, Radio2
    };
}

void TConfigForm::ApplyTranslation() {
    const auto controls = TranslatedControls();
    for (size_t i = 0; i < kTranslationKeys.size(); ++i) {
        const TranslationKey& entry = kTranslationKeys[i];
        controls[i]->SetText(LanguageCatalog->LookupText(entry.section, entry.key, entry.germanDefault));
    }
    // Entry 0 is the empty scheme, a list item and not a control, hence its own key; a list not
    // yet filled has no item to replace.
    if (SchemeList->Count() > 0)
        SchemeList->SetItem(0, LanguageCatalog->LookupText(kEmptySchemeKey.section, kEmptySchemeKey.key,
                                                           kEmptySchemeKey.germanDefault));
}

}  // namespace folivex
