#include "config_form/config_form.h"

#include <algorithm>
#include <vector>

#include "config_form/conversion_question.h"
#include "config_form/help_page.h"
#include "config_form/texts.h"
#include "config_model/ini_access.h"
#include "config_model/ini_document.h"
#include "config_model/paths.h"
#include "language_catalog/translation_keys.h"
#include "ui/shell_open.h"

namespace folivex {
namespace {

// The file version of the running program ("2.0.1.1") from its version resource; "?" without one.
std::wstring ProgramVersion() {
    wchar_t path[MAX_PATH] = {};
    if (!GetModuleFileNameW(nullptr, path, MAX_PATH)) return L"?";
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<BYTE> data(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!size || !GetFileVersionInfoW(path, 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || length < sizeof(*info))
        return L"?";
    return std::to_wstring(HIWORD(info->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(info->dwFileVersionMS)) + L"." +
           std::to_wstring(HIWORD(info->dwFileVersionLS)) + L"." + std::to_wstring(LOWORD(info->dwFileVersionLS));
}

}  // namespace

TConfigForm::TConfigForm(ui::Dialogs& dialogs, TConfigFormInputs inputs)
    : ui::Form(dialogs), inputs_(std::move(inputs)) {
    // The program is found by this caption; it stays as it is in every language.
    SetText(keys::FormCaption.Built());
    SetTextKey(UiKey(keys::FormCaption));
    SetSize(960, 720);
    SetMinimumSize(790, 590);
    CenterOnScreen();
    Settings = std::make_unique<TMainConfig>();
    ColumnImporter = std::make_unique<TTCColumnImport>();
    LanguageCatalog = std::make_unique<TLanguageCatalog>();
    BuildControls();
    RunStartStep(Tr(*LanguageCatalog, keys::StartIncompleteMessage), [this] { LoadConfiguration(); });
    onShow = [this] { ArrangeControls(); };
}

TConfigForm::~TConfigForm() {
    // Handlers must not reach the model while the window is torn down.
    onShow = nullptr;
    onResize = nullptr;
    onHelp = nullptr;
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
    OkButton = b.Button(*BottomPanel, keys::Button1, 18, 11, 110, [this] { OkClick(); });
    CancelButton = b.Button(*BottomPanel, keys::Button2, 0, 11, 110, [this] { CancelClick(); });
    AboutButton = b.Button(*BottomPanel, keys::Button3, 0, 11, 110, [this] { AboutClick(); });

    Pages = Make<ui::PageControl>(*this);
    Pages->onResize = [this] { ArrangeControls(); };
    auto addPage = [this](const TranslationKey& caption) {
        ui::Page* page = Pages->AddPage(caption.Built());
        page->SetTextKey(UiKey(caption));
        return page;
    };
    GeneralPage = addPage(keys::TabSheet1);
    TemplatePage = addPage(keys::TabSheet2);
    ImportPage = addPage(keys::TabSheet3);
    WdxPage = addPage(keys::WdxTab);
    Pages->SetActivePage(GeneralPage);
    GeneralBox = AddScrollBox(*GeneralPage);
    TemplateBox = AddScrollBox(*TemplatePage);
    ImportBox = AddScrollBox(*ImportPage);
    WdxBox = AddScrollBox(*WdxPage);

    TMainConfig& settings = *Settings;
    switcher_ = std::make_unique<PageSwitcher>(*Pages, *GeneralPage, *TemplatePage, *ImportPage, *WdxPage);
    options_ = std::make_unique<GeneralOptions>(*this, [this] { HelpClick(); });
    editor_ = std::make_unique<TemplateEditor>(*this, settings, SchemeStore, *LanguageCatalog, *options_,
                                               [this] { chooser_->RefreshSchemeList(); });
    chooser_ = std::make_unique<SchemeChooser>(*this, settings, SchemeStore, *LanguageCatalog, *editor_, *options_,
                                               *switcher_);
    language_ = std::make_unique<LanguageRow>(*this, settings, *LanguageCatalog, inputs_.programFolder,
                                              SettingsFilePath(), [this] { ApplyTranslation(); });
    wdx_ = std::make_unique<WdxViews>(*this, settings, *LanguageCatalog, *switcher_);
    import_ = std::make_unique<ImportView>(*this, settings, SchemeStore, *LanguageCatalog, *ColumnImporter, *chooser_, *editor_,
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
    onHelp = [this] { HelpClick(); };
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
    // A file that cannot be read does not end the program: the window opens with the error
    // shown and with what could be read, so the user can correct the path.
    RunStartStep(Tr(*LanguageCatalog, keys::SettingsUnreadableMessage, SettingsFilePath()),
                 [this] { Settings->LoadFromFile(SettingsFilePath()); });
    wdx_->ShowSettings(*Settings);
    options_->ShowSettings(*Settings);
    SchemeStore.reset();
    SchemeStore = std::make_unique<TSchemeStore>(Settings->SchemeFilePath());
    RunStartStep(Tr(*LanguageCatalog, keys::SchemeFileUnreadableMessage, Settings->SchemeFilePath()),
                 [this] { chooser_->RefreshSchemeList(); });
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
    SaveAskingToConvert(*this, *LanguageCatalog, [this] { Settings->SaveToFile(); });
}

void TConfigForm::OkClick() {
    // An empty list (the scheme file could not be read) has nothing to choose.
    if (chooser_->SchemeList->Count() > 0 && chooser_->SelectedIndex() < 0) {
        Warn(Tr(*LanguageCatalog, keys::ChooseSchemeMessage));
        return;
    }
    TSchemeConfig record;
    editor_->CollectScheme(record);
    editor_->CopyCurrentComment(record);
    // Into the scheme file the saved settings will name, also when the user corrected its path.
    TMainConfig next = *Settings;
    wdx_->StoreSettings(next);
    SaveAskingToConvert(*this, *LanguageCatalog,
                        [&] { TSchemeStore(next.SchemeFilePath()).SaveScheme(kRunScheme, record); });
    if (options_->RememberLast() && chooser_->SelectedIndex() > 0) Settings->LastScheme = chooser_->SelectedName();
    Settings->Run = true;
    SaveSettings();
    Close();
}

void TConfigForm::CancelClick() { Close(); }

void TConfigForm::AboutClick() {
    const TLanguageCatalog& texts = *LanguageCatalog;
    const bool build64 = sizeof(void*) == 8;
    Inform(L"FolivexConfig\r\n" + Tr(texts, keys::AboutMessage) + L"\r\n" + Tr(texts, keys::AboutVersion, ProgramVersion()) +
           L"\r\n" + Tr(texts, build64 ? keys::AboutBuild64 : keys::AboutBuild32) + L"\r\n" +
           Tr(texts, keys::AboutCopyright));
}

void TConfigForm::HelpClick() {
    const std::wstring page = HelpPagePath(inputs_.programFolder, LanguageCatalog->FileName);
    if (!ui::OpenWithShell(Handle(), page)) Warn(Tr(*LanguageCatalog, keys::HelpPageMissingMessage, page));
}

// The catalog reads the selected file once for every keyed control; then the texts that are
// composed from a key.
void TConfigForm::ApplyTranslation() {
    Retranslate([&](const ui::TextKey& key) { return LanguageCatalog->LookupText(key.section, key.key, key.fallback); });
    chooser_->TranslateEmptyEntry();
    import_->TranslateNote();
}

}  // namespace folivex
