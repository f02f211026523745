#include "config_form/config_form.h"

#include <algorithm>

#include "config_model/ini_document.h"
#include "config_model/paths.h"
#include "language_catalog/translation_keys.h"

namespace folivex {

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
    LoadConfiguration();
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

ui::ScrollBox* TConfigForm::AddScrollBox(ui::Page& page) {
    auto* box = Make<ui::ScrollBox>(page);
    box->onResize = [this] { ArrangeControls(); };
    return box;
}

void TConfigForm::BuildControls() {
    Builder b(*this);
    BottomPanel = Make<ui::Panel>(*this, 0, 0, 0, 52);
    BottomPanel->SetAlign(ui::Align::Bottom);
    OkButton = b.Button(*BottomPanel, L"OK", 18, 11, 110, [this] { OkClick(); });
    CancelButton = b.Button(*BottomPanel, L"Abbrechen", 0, 11, 110, [this] { CancelClick(); });
    AboutButton = b.Button(*BottomPanel, L"Über…", 0, 11, 110, [this] { AboutClick(); });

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

    TMainConfig& settings = *Settings;
    switcher_ = std::make_unique<PageSwitcher>(*Pages, *GeneralPage, *TemplatePage, *ImportPage, *WdxPage);
    options_ = std::make_unique<GeneralOptions>(*this);
    editor_ = std::make_unique<TemplateEditor>(*this, settings, SchemeStore, *options_,
                                               [this] { chooser_->RefreshSchemeList(); });
    chooser_ = std::make_unique<SchemeChooser>(*this, settings, SchemeStore, *LanguageCatalog, *editor_, *options_,
                                               *switcher_);
    language_ = std::make_unique<LanguageRow>(*this, settings, *LanguageCatalog, inputs_.programFolder,
                                              SettingsFilePath(), [this] { ApplyTranslation(); });
    wdx_ = std::make_unique<WdxViews>(*this, settings, *switcher_);
    import_ = std::make_unique<ImportView>(*this, settings, SchemeStore, *ColumnImporter, *chooser_, *editor_,
                                           *switcher_);

    // Creation order is tab order.
    chooser_->Build(*GeneralBox);
    language_->Build(*GeneralBox);
    wdx_->BuildGroup(*GeneralBox);
    options_->Build(*GeneralBox);
    editor_->Build(*TemplateBox);
    import_->Build(*ImportBox);
    wdx_->BuildPage(*WdxBox);

    onResize = [this] { ArrangeControls(); };
    ArrangeControls();
}

// Re-layout on show and on every resize of the window, the page control or a page's scroll
// box; all values at 96 DPI. A feature's rules apply once it is built.
void TConfigForm::ArrangeControls() {
    if (!BottomPanel || !Pages) return;
    // 1, 2: the bottom bar.
    CancelButton->SetLeft((BottomPanel->ClientWidth() - CancelButton->Width()) / 2);
    AboutButton->SetLeft(BottomPanel->ClientWidth() - AboutButton->Width() - 18);
    if (!import_) return;
    language_->Arrange();
    wdx_->ArrangeGroup();
    editor_->Arrange();
    import_->Arrange();
    wdx_->ArrangePage();
}

void TConfigForm::LoadConfiguration() {
    Settings->LoadFromFile(SettingsFilePath());
    wdx_->ShowSettings(*Settings);
    options_->ShowSettings(*Settings);
    SchemeStore.reset();
    SchemeStore = std::make_unique<TSchemeStore>(Settings->SchemeFilePath());
    chooser_->RefreshSchemeList();
    wdx_->FillPluginList();
    language_->FillLanguageList();
    import_->ShowSettings(*Settings);
    if (IsExistingFile(Settings->ResolvePath(Settings->TCIni))) import_->LoadColumnSets();
}

void TConfigForm::SaveSettings() {
    wdx_->StoreSettings(*Settings);
    options_->StoreSettings(*Settings);
    Settings->DisableEditBoxCompletly = false;
    import_->StoreSettings(*Settings);
    if (const std::wstring language = language_->SelectedLanguage(); !language.empty()) Settings->Language = language;
    Settings->SaveToFile();
}

void TConfigForm::OkClick() {
    if (chooser_->SelectedIndex() < 0) {
        Warn(L"Bitte eine Vorlage auswählen.");
        return;
    }
    TSchemeConfig record;
    editor_->CollectScheme(record);
    editor_->CopyCurrentComment(record);
    SchemeStore->SaveScheme(kRunScheme, record);
    if (options_->RememberLast() && chooser_->SelectedIndex() > 0) Settings->LastScheme = chooser_->SelectedName();
    Settings->Run = true;
    SaveSettings();
    Close();
}

void TConfigForm::CancelClick() { Close(); }

void TConfigForm::AboutClick() { Inform(L"FolivexConfig\r\n32-/64-Bit-Konfiguration für Folivex"); }

void TConfigForm::ApplyTranslation() {
    const std::array<ui::Control*, kTranslationKeys.size()> controls{
        GeneralPage, TemplatePage, ImportPage, OkButton, CancelButton, AboutButton,
        chooser_->EditSchemeButton, chooser_->DeleteSchemeButton,
        editor_->SaveSchemeButton, editor_->ClearInfoButton, editor_->ClearAllButton, wdx_->ScanNowButton,
        import_->ImportButton,
        editor_->LineChecks[0], editor_->LineChecks[1], editor_->LineChecks[2], editor_->LineChecks[3],
        editor_->LineChecks[4], editor_->LineChecks[5], editor_->LineChecks[6], editor_->LineChecks[7],
        editor_->LineChecks[8], editor_->LineChecks[9], editor_->LineChecks[10], editor_->LineChecks[11],
        editor_->AddCounterCheck, editor_->DoNotWriteEmptyCheck, editor_->SaveErrorLogCheck,
        wdx_->VerifyWdxCheck, options_->RememberLastCheck, options_->CheckBeforeSaveCheck,
        options_->AssocSchemExtCheck, editor_->StrReplaceCheck, options_->MaskEditBoxCheck,
        editor_->CounterStartRadio, editor_->CounterEndRadio,
    };
    for (size_t i = 0; i < kTranslationKeys.size(); ++i) {
        const TranslationKey& entry = kTranslationKeys[i];
        controls[i]->SetText(LanguageCatalog->LookupText(entry.section, entry.key, entry.germanDefault));
    }
    chooser_->TranslateEmptyEntry();
}

}  // namespace folivex
