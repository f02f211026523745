#include "config_form/config_form.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "config_form/conversion_question.h"
#include "config_form/error_words.h"
#include "config_form/help_page.h"
#include "config_form/texts.h"
#include "config_model/error.h"
#include "config_model/ini_access.h"
#include "config_model/ini_document.h"
#include "config_model/paths.h"
#include "language_catalog/translation_keys.h"
#include "ui/clipboard.h"
#include "ui/dpi.h"
#include "ui/input_hold.h"
#include "ui/shell_open.h"
#include "ui/start_phase.h"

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

// The least size the window keeps, at 96 DPI, where its content needs no more.
constexpr int kLeastWidth = 790;
constexpr int kLeastHeight = 590;

}  // namespace

TConfigForm::TConfigForm(ui::Dialogs& dialogs, TConfigFormInputs inputs)
    : WatchedDialogs(dialogs),
      // The program is found by its caption; it stays as it is in every language.
      ui::Form(closeGuard_, nullptr, ui::FormStyle::Window, ui::FormOpening{keys::FormCaption.Built(), 960, 720}),
      inputs_(std::move(inputs)) {
    closeGuard_.Watch(Handle());
    heldFileWait_ = std::make_unique<HeldFileWait>(Handle(), closeGuard_);
    SetTextKey(UiKey(keys::FormCaption));
    SetMinimumSize(kLeastWidth, kLeastHeight);
    Settings = std::make_unique<TMainConfig>();
    ColumnImporter = std::make_unique<TTCColumnImport>();
    LanguageCatalog = std::make_unique<TLanguageCatalog>();
    session_ = std::make_unique<SchemeSession>(*Settings);
    errorWords = [this](std::exception_ptr error) { return ErrorWords(*LanguageCatalog, error); };
    // Every Yes/No question in the selected language, where the asker names no action.
    closeGuard_.SetAnswerWords([this] {
        return ui::AnswerWords{Tr(*LanguageCatalog, keys::AnswerYes), Tr(*LanguageCatalog, keys::AnswerNo),
                               Tr(*LanguageCatalog, keys::AnswerCancel)};
    });
    ui::StartPhaseDone("making the form's window");
    ReadSettings();
    {
        const TLanguageCatalog::OneLook look(*LanguageCatalog);
        BuildControls();
        if (captions) captionsRead_ = LanguageCatalog->Reading();
    }
    ui::StartPhaseDone("building the controls");
    RunStartStep([this] { return Tr(*LanguageCatalog, keys::StartIncompleteMessage); }, [this] { LoadConfiguration(); });
    onShow = [this] { ArrangeControls(); };
}

TConfigForm::~TConfigForm() {
    // Handlers must not reach the model while the window is torn down.
    onShow = nullptr;
    onResize = nullptr;
    onHelp = nullptr;
    errorWords = nullptr;
    session_->onChange = nullptr;
    session_->onSchemesChanged = nullptr;
    session_->onCommentSaved = nullptr;
    LanguageCatalog.reset();
    ColumnImporter.reset();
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
    BottomPanel = Make<ui::Panel>(*this, 0, 0, 0, 52, ui::Align::Bottom);
    OkButton = b.Button(*BottomPanel, keys::Button1, 18, 11, 110, [this] { OkClick(); });
    CancelButton = b.Button(*BottomPanel, keys::Button2, 128, 11, 110, [this] { CancelClick(); });
    AboutButton = b.Button(*BottomPanel, keys::Button3, 238, 11, 110, [this] { AboutClick(); });
    // "Abbrechen" in the middle of the bar, "Über…" at its right end.
    barLayout_ = std::make_unique<ui::Layout>(*BottomPanel);
    barLayout_->Column(0).NewRow().Text(*OkButton).Text(*CancelButton).Centred().Text(*AboutButton).AtEnd();

    Pages = Make<ui::PageControl>(*this);
    Pages->onResize = [this] { ArrangeControls(); };
    auto addPage = [this](const TranslationKey& caption) {
        ui::Page* page = Pages->AddPage(Builder::Caption(*this, caption));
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
    for (ui::ScrollBox* box : {GeneralBox, TemplateBox, ImportBox, WdxBox})
        pageLayouts_.push_back(std::make_unique<ui::Layout>(*box));

    switcher_ = std::make_unique<PageSwitcher>(*Pages, *GeneralPage, *TemplatePage, *ImportPage, *WdxPage);
    const FeatureContext shared{*this, *Settings, *session_, closeGuard_, *LanguageCatalog, *switcher_};
    options_ = std::make_unique<GeneralOptions>(shared, *GeneralBox, [this] { HelpClick(); });
    editor_ = std::make_unique<TemplateEditor>(shared, *TemplateBox, *options_);
    chooser_ = std::make_unique<SchemeChooser>(shared, *GeneralBox, *editor_, *options_);
    language_ = std::make_unique<LanguageRow>(shared, *GeneralBox, inputs_.programFolder, SettingsFilePath(),
                                              [this] { ApplyTranslation(); });
    wdxGroup_ = std::make_unique<WdxGroupView>(shared, *GeneralBox);
    import_ = std::make_unique<ImportView>(shared, *ImportBox, *ColumnImporter, *editor_);
    wdxPage_ = std::make_unique<WdxPluginPage>(shared, *WdxBox, *wdxGroup_, editor_->FieldCache());
    wdxGroup_->onScanNow = [this] { wdxPage_->ScanNowClick(); };
    chooser_->readyEditors = [this] { Ready(PageId::Template); };
    // Ctrl+F and Ctrl+E find a scheme from any page, as in a file window.
    onControlKey = [this](WPARAM key) {
        if (key != 'F' && key != 'E') return false;
        switcher_->Show(PageId::General, chooser_->FilterEdit);
        chooser_->FilterEdit->SetFocus();
        return true;
    };

    // Creation order is tab order. The page in front is built now; the others, which the
    // first paint does not show, when they come to the front. What they show is read with the
    // settings all the same, and held by their features until then.
    features_ = {chooser_.get(), language_.get(), wdxGroup_.get(), options_.get(),
                 editor_.get(),  import_.get(),   wdxPage_.get()};
    // Their windows are made once laid out, each at its place.
    GeneralBox->HoldWindows();
    for (Feature* feature : std::initializer_list<Feature*>{chooser_.get(), language_.get(), wdxGroup_.get(), options_.get()}) {
        feature->Build();
        feature->Describe(LayoutOf(*GeneralBox));
    }
    BuildOnFirstShow(*TemplatePage, *editor_);
    BuildOnFirstShow(*ImportPage, *import_);
    BuildOnFirstShow(*WdxPage, *wdxPage_);
    session_->onChange = [this] { UpdateCaption(); };

    onResize = [this] { ArrangeControls(); };
    onHelp = [this] { HelpClick(); };
    // Escape presses "Abbrechen", as in every property sheet (its question keeps the edits).
    onDialogKey = [this](int id) {
        if (id == IDCANCEL) CancelButton->Click();
    };
    ArrangeControls();
    GeneralBox->MakeHeldWindows();
    // Measured again now that the controls measure themselves in their windows.
    ArrangeControls();
}

ui::Layout& TConfigForm::LayoutOf(const ui::Container& box) {
    const ui::ScrollBox* boxes[] = {GeneralBox, TemplateBox, ImportBox, WdxBox};
    const auto at = std::find(std::begin(boxes), std::end(boxes), &box);
    return *pageLayouts_.at(static_cast<size_t>(at - std::begin(boxes)));
}

void TConfigForm::BuildOnFirstShow(ui::Page& page, Feature& feature) {
    page.onFirstShow = [this, &page, &feature] {
        const TLanguageCatalog::OneLook look(*LanguageCatalog);
        const size_t first = ControlCount();
        feature.Build();
        ui::Layout& layout = LayoutOf(*static_cast<ui::ScrollBox*>(page.Children().front()));
        feature.Describe(layout);
        layout.Arrange();
        UpdateMinimumSize();
        // In the language selected now, as the rest of the window; built captions stay while
        // no language was ever applied.
        if (!translated_) return;
        Retranslate([&](const ui::TextKey& key) { return LanguageCatalog->LookupText(key.section, key.key, key.fallback); },
                    first);
    };
}

// Re-layout on show and on every resize of the window, the page control or a page's scroll
// box; a page's layout holds what its built features described.
void TConfigForm::ArrangeControls() {
    if (!BottomPanel || !Pages) return;
    barLayout_->Arrange();
    for (const auto& layout : pageLayouts_) layout->Arrange();
    UpdateMinimumSize();
}

void TConfigForm::UpdateMinimumSize() {
    if (!Handle() || !GeneralBox || !GeneralBox->Handle()) return;
    int content = 0;
    for (const auto& layout : pageLayouts_) content = std::max(content, layout->LeastWidth());
    // What lies around a page: the window's frame, the tabs' border and the page's scroll bar.
    RECT window{};
    GetWindowRect(Handle(), &window);
    int around = ui::Unscale(window.right - window.left, CurrentDpi()) - GeneralBox->ClientWidth();
    if (!GeneralBox->ScrollBarShown()) around += ui::Unscale(GetSystemMetrics(SM_CXVSCROLL), 96);
    SetMinimumSize(std::max(kLeastWidth, content + around), kLeastHeight);
}

void TConfigForm::ReadSettings() {
    // A file that cannot be read does not end the program: the window opens with the error
    // shown and with what could be read, so the user can correct the path.
    // Worded when shown, in the language the settings then selected.
    RunStartStep([this, path = SettingsFilePath()] { return Tr(*LanguageCatalog, keys::SettingsUnreadableMessage, path); },
                 [this] { Settings->LoadFromFile(SettingsFilePath()); });
    ui::StartPhaseDone("reading the settings");
    // The controls are made in the language the settings select, so that applying it when the
    // settings are shown changes no caption.
    const std::wstring language =
        LanguageRow::FileFor(TLanguageCatalog::LanguageFolder(inputs_.programFolder, SettingsFilePath()), *Settings);
    if (language.empty()) return;
    LanguageCatalog->SelectFile(language);
    captions = [this](const ui::TextKey& key) { return LanguageCatalog->LookupText(key.section, key.key, key.fallback); };
}

void TConfigForm::LoadConfiguration() {
    for (Feature* feature : features_) feature->ShowSettings(*Settings);
    // After the options: the list's choice is remembered as "Zuletzt benutzte Vorlage merken" says.
    session_->PointStoreAt(Settings->SchemeFilePath());
    RunStartStep(
        [this, path = Settings->SchemeFilePath()] { return Tr(*LanguageCatalog, keys::SchemeFileUnreadableMessage, path); },
        [this] { chooser_->RefreshSchemeList(); });
    ui::StartPhaseDone("showing the remembered scheme");
}

bool TConfigForm::SaveSettings() {
    for (Feature* feature : features_) feature->StoreSettings(*Settings);
    Settings->DisableEditBoxCompletly = false;
    return SaveAskingToConvert(*this, *LanguageCatalog, closeGuard_, [this] { Settings->SaveToFile(); });
}

void TConfigForm::OkClick() {
    // An empty list (the scheme file could not be read) has nothing to choose.
    if (chooser_->SchemeList->Count() > 0 && chooser_->SelectedIndex() < 0) {
        Warn(Tr(*LanguageCatalog, keys::ChooseSchemeMessage));
        return;
    }
    // Edits of the loaded scheme are asked about first, as a close asks: Yes saves them under
    // its name, No leaves them to the run scheme alone, Cancel stays.
    if (!Session().Name().empty() && (!editor_->SettleUnsavedEdits() || !closeGuard_.GoesOn())) return;
    TSchemeConfig record;
    editor_->CollectScheme(record);
    // Into the scheme file the saved settings will name, also when the user corrected its path.
    TMainConfig next = *Settings;
    for (Feature* feature : features_) feature->StoreSettings(next);
    if (!SaveAskingToConvert(*this, *LanguageCatalog, closeGuard_,
                             [&] { session_->SaveRunScheme(next.SchemeFilePath(), record); }))
        return;
    // A session end during the save: the process ends, and nothing more is written.
    if (!closeGuard_.GoesOn()) return;
    session_->Chosen(chooser_->SelectedName(), options_->RememberLast());
    Settings->Run = true;
    if (!SaveSettings()) return;
    const CloseGuard::During closing(closeGuard_, WindowStep::ClosingByOk);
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
    const DWORD error = ui::OpenWithShell(Handle(), page);
    if (!error) return;
    // Some of the system's texts keep a place for the file ("%1"): it is the page.
    std::wstring reason = SystemErrorText(error);
    if (const size_t at = reason.find(L"%1"); at != std::wstring::npos) reason.replace(at, 2, page);
    // The path copied, the user can open the page in a browser of their choice.
    if (Confirm(Tr(*LanguageCatalog, keys::HelpPageMissingMessage, {page, reason}), Tr(*LanguageCatalog, keys::AnswerCopyPath),
                Tr(*LanguageCatalog, keys::AnswerCancel)) &&
        closeGuard_.GoesOn())
        ui::CopyToClipboard(Handle(), page);
}

// The catalog reads the selected file once for every keyed control; then the texts that are
// composed from a key.
void TConfigForm::ApplyTranslation() {
    // The first language applied is mostly the one the controls were made in, from the same
    // reading of its file: then every caption already stands as it would be set.
    const bool madeSo = !translated_ && captionsRead_ && LanguageCatalog->Reading() == captionsRead_;
    translated_ = true;
    captionsRead_.reset();
    if (!madeSo)
        Retranslate([&](const ui::TextKey& key) { return LanguageCatalog->LookupText(key.section, key.key, key.fallback); });
    chooser_->TranslateEmptyEntry();
    import_->TranslateNote();  // once built
    UpdateCaption();
    // Captions of another length: the layout measures them anew.
    if (!madeSo) ArrangeControls();
}

void TConfigForm::UpdateCaption() {
    const std::wstring caption = Tr(*LanguageCatalog, keys::FormCaption);
    // Set again as it stands, the title bar would still be redrawn.
    if (std::wstring shown = session_->Dirty() ? Tr(*LanguageCatalog, keys::UnsavedCaption, caption) : caption; shown != Text())
        SetText(shown);
}

bool TConfigForm::MayClose() {
    if (closeGuard_.Step() == WindowStep::ClosingByOk) return true;
    const CloseGuard::During asking(closeGuard_, WindowStep::AskingToClose);
    return editor_->SettleUnsavedEdits();
}

LRESULT TConfigForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CLOSE: {
        // Title bar, Alt+F4, "Abbrechen", a close from outside: all come here. While the
        // close's own question is open a second close changes nothing; while another box is
        // open the close waits for it.
        if (closeGuard_.Step() == WindowStep::AskingToClose || closeGuard_.HoldClose()) return 0;
        // A session end that waited for this question waits no more, however it ends.
        struct Unblock {
            HWND window;
            bool blocked;
            ~Unblock() {
                if (blocked) ShutdownBlockReasonDestroy(window);
            }
        } unblock{Handle(), std::exchange(sessionEndBlocked_, false)};
        if (!MayClose()) return 0;
        closeGuard_.Closing();
        break;
    }
    case WM_QUERYENDSESSION:
        // Nothing is asked inside this message: the system would end the process in the middle
        // of the question. With unsaved edits the end is held, with the reason shown, and the
        // close's question comes once the message has returned. During a wait the end is held
        // likewise, and the close is taken once the wait is over.
        if (!editor_->HasUnsavedEdits() && !ui::InputHold::Active()) return TRUE;
        if (!sessionEndBlocked_) {
            sessionEndBlocked_ = true;
            ShutdownBlockReasonCreate(Handle(), Tr(*LanguageCatalog, keys::SessionEndBlockReason).c_str());
            PostMessageW(Handle(), WM_CLOSE, 0, 0);
        }
        return FALSE;
    case WM_ENDSESSION:
        // The process may end after this: nothing may write until it is seen to go on.
        closeGuard_.SessionEnds(wp != 0);
        return 0;
    case CloseGuard::kSessionGoesOn:
        closeGuard_.SessionGoesOn();
        return 0;
    default: break;
    }
    return ui::Form::HandleMessage(msg, wp, lp);
}

}  // namespace folivex
