#include "config_form/config_form.h"

#include <algorithm>

#include "config_model/ini_document.h"
#include "config_model/scheme_config.h"

namespace folivex {

// The "Import" page: a custom column set of the file manager's INI file turned into a
// scheme. The conversion is the importer's; this page picks the set and stores the result.
void TConfigForm::BuildImportPage() {
    ui::ScrollBox& box = *ImportBox;
    TcIniEdit = AddLabeledEdit(box, L"TC-INI-Datei:", 16, 16, 560);
    TcIniButton = AddButton(box, L"…", 745, 15, 45, [this] { BrowseHostIni(); });
    AddLabel(box, L"Verfügbare Spalten:", 16, 58, 210);
    ColumnSetList = Make<ui::ListBox>(box, 16, 84, 220, 430);
    ColumnSetList->onClick = [this] { UpdateImportPreview(); };
    ImportNameEdit = AddLabeledEdit(box, L"Name der Vorlage:", 260, 58, 310);
    ImportButton = AddButton(box, L"Importieren", 735, 57, 130, [this] { ImportColumnSet(); });
    PreviewGroup = Make<ui::GroupBox>(box, L"Vorschau", 260, 100, 605, 290);
    const wchar_t* captions[] = {L"Davor", L"Dateiname", L"Dazwischen", L"Dateiinformation", L"Danach"};
    for (size_t line = 0; line < PreviewEdits.size(); ++line)
        PreviewEdits[line] = AddLabeledEdit(*PreviewGroup, captions[line], 12, 28 + 47 * static_cast<int>(line), 405);
    ImportNoteLabel = AddLabel(
        box, L"\u201EMüll\u201C in den Feldern bitte auf der Registerkarte \u201EVorlage\u201C manuell bereinigen!",
        260, 410, 605);
    ImportNoteLabel->SetBold(true);
}

void TConfigForm::BrowseHostIni() {
    // The dialog gets the text as typed: "%COMMANDER_PATH%\wincmd.ini" is the user's to see.
    const std::optional<std::wstring> chosen =
        GetDialogs().OpenFile(Handle(), L"INI-Dateien|*.ini|Alle Dateien|*.*", TcIniEdit->Text());
    if (!chosen) return;
    TcIniEdit->SetText(*chosen);
    LoadColumnSets();
}

void TConfigForm::LoadColumnSets() {
    ColumnSetList->Clear();
    const std::wstring path = Settings->ResolvePath(TcIniEdit->Text());
    if (!IsExistingFile(path)) return;
    ColumnImporter->Load(path);
    for (const std::wstring& title : ColumnImporter->Titles) ColumnSetList->Add(title);
    if (ColumnSetList->Count() > 0) {
        ColumnSetList->SetItemIndex(0);
        UpdateImportPreview();
    }
}

void TConfigForm::UpdateImportPreview() {
    const int index = ColumnSetList->ItemIndex();
    if (index < 0) return;
    std::wstring name = ColumnSetList->Item(index);
    std::replace(name.begin(), name.end(), L'_', L' ');
    ImportNameEdit->SetText(name);
    TImportPreview preview;
    ColumnImporter->BuildPreview(index, preview);
    for (size_t line = 0; line < PreviewEdits.size(); ++line) PreviewEdits[line]->SetText(preview[line]);
}

void TConfigForm::ImportColumnSet() {
    const int index = ColumnSetList->ItemIndex();
    if (index < 0) return;
    const std::wstring name = TrimLow(ImportNameEdit->Text());
    if (name.empty()) return;
    // Built anew from the column set: what was typed into the preview is not imported.
    TImportPreview preview;
    ColumnImporter->BuildPreview(index, preview);
    TSchemeConfig record;
    ResetSchemeConfig(record);
    record.Use = L"bcdef";
    record.Before = L"%P%N;" + preview[0];
    record.Name = preview[1];
    record.Between = preview[2];
    record.WdxInfo = preview[3];
    record.After = preview[4];
    SchemeStore->SaveScheme(name, record);  // replaces a scheme of that name without asking

    CurrentSchemeName = name;
    Settings->LastScheme = name;
    RefreshSchemeList();
    LoadSchemeIntoEditors(name);
    Pages->SetActivePage(TemplatePage, SchemeNameEdit);
}

}  // namespace folivex
