#include "config_form/config_form.h"

#include "config_model/ini_document.h"
#include "config_model/paths.h"

namespace folivex {

bool IsExistingFile(const std::wstring& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TConfigForm::TConfigForm(ui::Dialogs& dialogs, TConfigFormInputs inputs)
    : ui::Form(dialogs), inputs_(std::move(inputs)) {
    SetText(L"Folivex \u2013 Konfiguration");
    SetSize(960, 720);
    SetMinimumSize(790, 590);
    CenterOnScreen();
    Settings = std::make_unique<TMainConfig>();
    ColumnImporter = std::make_unique<TTCColumnImport>();
    LanguageCatalog = std::make_unique<TLanguageCatalog>();
    BuildControls();
    RunStartStep(L"Die Einstellungen konnten nicht vollständig gelesen werden.", [this] { LoadConfiguration(); });
    onShow = [this] { ArrangeControls(); };
}

TConfigForm::~TConfigForm() {
    // Handlers must not reach the model while the window is torn down.
    onShow = nullptr;
    onResize = nullptr;
    LanguageCatalog.reset();
    ColumnImporter.reset();
    SchemeStore.reset();
    Settings.reset();
}

std::wstring TConfigForm::SettingsFilePath() const {
    if (!inputs_.arguments.empty()) return FullPath(inputs_.arguments.front());
    return FullPath(inputs_.programFolder + L"\\Folivex.ini");
}

void TConfigForm::BuildControls() {
    BottomPanel = Make<ui::Panel>(*this, 0, 0, 0, 52);
    BottomPanel->SetAlign(ui::Align::Bottom);
    OkButton = AddButton(*BottomPanel, L"OK", 18, 11, 110, [this] { OkClick(); });
    CancelButton = AddButton(*BottomPanel, L"Abbrechen", 0, 11, 110, [this] { CancelClick(); });
    AboutButton = AddButton(*BottomPanel, L"Über…", 0, 11, 110, [this] { AboutClick(); });

    Pages = Make<ui::PageControl>(*this);
    Pages->onResize = [this] { ArrangeControls(); };
    GeneralPage = Pages->AddPage(L"Allgemein");
    TemplatePage = Pages->AddPage(L"Vorlage");
    ImportPage = Pages->AddPage(L"Import");
    WdxPage = Pages->AddPage(L"WDX-Plugins");
    Pages->SetActivePage(GeneralPage);
    GeneralBox = AddScrollBox(*GeneralPage);
    TemplateBox = AddScrollBox(*TemplatePage);
    ImportBox = AddScrollBox(*ImportPage);
    WdxBox = AddScrollBox(*WdxPage);

    BuildGeneralPage();
    BuildTemplatePage();
    BuildImportPage();
    BuildWdxPage();

    onResize = [this] { ArrangeControls(); };
    ArrangeControls();
}

void TConfigForm::LoadConfiguration() {
    RunStartStep(L"Die Einstellungsdatei \u201E" + SettingsFilePath() + L"\u201C kann nicht gelesen werden.",
                 [this] { Settings->LoadFromFile(SettingsFilePath()); });
    WdxFolderEdit->SetText(Settings->WdxFolder);
    SchemeFileEdit->SetText(Settings->SchemeFile);
    VerifyWdxCheck->SetChecked(Settings->VerifyWdx);
    RememberLastCheck->SetChecked(Settings->RememberLast);
    CheckBeforeSaveCheck->SetChecked(Settings->CheckBeforeSave);
    AssocSchemExtCheck->SetChecked(Settings->AssocSchemExt);
    MaskEditBoxCheck->SetChecked(Settings->MaskEditBox);
    SchemeStore.reset();
    SchemeStore = std::make_unique<TSchemeStore>(Settings->SchemeFilePath());
    RunStartStep(L"Die Vorlagendatei \u201E" + Settings->SchemeFilePath() + L"\u201C kann nicht gelesen werden.",
                 [this] { RefreshSchemeList(); });
    FillPluginList();
    FillLanguageList();
    if (TcIniEdit) TcIniEdit->SetText(Settings->TCIni);
    if (IsExistingFile(Settings->ResolvePath(Settings->TCIni))) LoadColumnSets();
}

void TConfigForm::SaveSettings() {
    Settings->WdxFolder = TrimLow(WdxFolderEdit->Text());
    Settings->SchemeFile = TrimLow(SchemeFileEdit->Text());
    Settings->VerifyWdx = VerifyWdxCheck->Checked();
    Settings->RememberLast = RememberLastCheck->Checked();
    Settings->CheckBeforeSave = CheckBeforeSaveCheck->Checked();
    Settings->AssocSchemExt = AssocSchemExtCheck->Checked();
    Settings->MaskEditBox = MaskEditBoxCheck->Checked();
    Settings->DisableEditBoxCompletly = false;
    if (TcIniEdit) Settings->TCIni = TrimLow(TcIniEdit->Text());
    if (const int index = LanguageList->ItemIndex(); index >= 0) Settings->Language = LanguageList->Item(index);
    Settings->SaveToFile();
}

void TConfigForm::CancelClick() { Close(); }

void TConfigForm::AboutClick() { Inform(L"FolivexConfig\r\n32-/64-Bit-Konfiguration für Folivex"); }

}  // namespace folivex
