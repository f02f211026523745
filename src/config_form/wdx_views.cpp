/*
 * Builds the controls for the plugin folder settings and the plugin list, and runs the actions
 * behind their buttons. ShowSettings and StoreSettings carry the folder, scheme file and check box
 * between a settings object and the controls, while the list actions edit PluginList in the shared
 * settings and then refill the list box from it. Scanning a folder and checking one entry both
 * hold a PluginCheckRun, which disables the window and keeps messages flowing until the result
 * text is set. BuildGroup and BuildPage have to run before the methods that use their controls;
 * the two Arrange methods return early until then.
 */
#include "config_form/wdx_views.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "config_form/name_warning.h"
#include "config_form/texts.h"
#include "config_form/wdx_folder_scan.h"
#include "config_model/error.h"
#include "config_model/file_io.h"
#include "config_model/ini_document.h"
#include "wdx_host/isolated_check.h"

namespace folivex {
namespace {

bool IsExistingFolder(const std::wstring& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
    // A failed query returns INVALID_FILE_ATTRIBUTES, which has every bit set, so the directory
    // bit alone would make a missing path look like a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// While plugins are checked in a child process the window keeps painting and answering, but
// takes no input: nothing else (a second scan, "OK") can start meanwhile. The status label
// says what is going on and gets its old text back when the check ends in an error.
class PluginCheckRun {
public:
    // The old label text is copied in the initializer list, before the busy text replaces it.
    PluginCheckRun(HWND window, ui::Label& status, const std::wstring& busy)
        : window_(window), status_(status), previous_(status.Text()) {
        running = true;
        // Read before the window is disabled, so that the destructor can hand the focus back to
        // the control that had it. It is null when no window of this thread has the focus.
        focus_ = GetFocus();
        EnableWindow(window_, FALSE);
        status_.SetText(busy);
        UpdateWindow(window_);
    }
    // Runs on a normal return and when an exception unwinds the action, so the window can't stay
    // disabled. Enabling comes before SetFocus because a disabled window does not take keyboard
    // focus.
    ~PluginCheckRun() {
        EnableWindow(window_, TRUE);
        if (focus_) SetFocus(focus_);
        if (!finished_) status_.SetText(previous_);
        running = false;
    }
    // A copy's destructor would enable the window and clear the running flag while the original
    // run is still going on.
    PluginCheckRun(const PluginCheckRun&) = delete;
    PluginCheckRun& operator=(const PluginCheckRun&) = delete;

    void Finish(const std::wstring& status) {
        status_.SetText(status);
        finished_ = true;
    }
    // Returns after the process ends, a message arrives or the time is up, without telling which,
    // so the caller has to look at the process itself. MWMO_INPUTAVAILABLE also ends the wait for
    // input that was already seen but is still queued.
    static void Wait(HANDLE process, DWORD milliseconds) {
        MsgWaitForMultipleObjectsEx(1, &process, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        ui::ProcessPendingMessages();
    }

    // Shared by all instances. Wait dispatches messages while an action is still on the stack, so
    // ScanWdxFolder and CheckSelectedPlugin test this flag to avoid starting inside one another.
    static inline bool running = false;

private:
    HWND window_;
    HWND focus_ = nullptr;
    ui::Label& status_;
    std::wstring previous_;
    bool finished_ = false;
};

// Starts with the counts and appends one sentence for each non-empty group of names. With 3 added,
// 1 unstorable and "a" and "b" hung, the skipped text gets 3 and 1, and the hung text follows with
// "a, b".
std::wstring ScanStatusText(const TLanguageCatalog& language, const WdxFolderScan& scan) {
    const auto joined = [](const std::vector<std::wstring>& names) {
        std::wstring text;
        for (const std::wstring& name : names) text += (text.empty() ? L"" : L", ") + name;
        return text;
    };
    std::wstring text;
    if (scan.unstorable == 0) {
        text = Tr(language, keys::PluginsFoundStatus, std::to_wstring(scan.added));
    } else {
        // The first argument is a number, so the "%2" found afterwards is the text's own.
        text = Tr(language, keys::PluginsFoundSkippedStatus, std::to_wstring(scan.added));
        // A catalog text without "%2" is left as it is, and the second count is then not shown.
        if (const size_t at = text.find(L"%2"); at != std::wstring::npos)
            text.replace(at, 2, std::to_wstring(scan.unstorable));
    }
    if (!scan.hung.empty()) text += L" " + Tr(language, keys::HungPluginsStatus, joined(scan.hung));
    if (!scan.crashed.empty()) text += L" " + Tr(language, keys::CrashedPluginsStatus, joined(scan.crashed));
    if (!scan.overMemory.empty()) text += L" " + Tr(language, keys::OverMemoryPluginsStatus, joined(scan.overMemory));
    return text;
}

}  // namespace

WdxViews::WdxViews(ui::Form& form, TMainConfig& settings, const TLanguageCatalog& language, PageSwitcher& pages)
    : form_(form), settings_(settings), language_(language), pages_(pages) {}

// The click handlers capture this, so the object must outlive the buttons' use of them.
// ScanNowButton is created last because ArrangeGroup takes it as the sign that the whole group
// exists.
void WdxViews::BuildGroup(ui::Container& g) {
    Builder b(form_);
    WdxGroup = b.Keyed<ui::GroupBox>(g, keys::WdxGroup, 255, 205, 650, 145);
    WdxFolderEdit = b.LabeledEdit(*WdxGroup, keys::WdxFolderLabel, 12, 25, 390);
    WdxFolderButton = b.SignButton(*WdxGroup, L"…", 575, 24, 45, [this] { BrowseWdxFolder(); });
    SchemeFileEdit = b.LabeledEdit(*WdxGroup, keys::SchemeFileLabel, 12, 58, 390);
    VerifyWdxCheck = b.CheckBox(*WdxGroup, keys::CheckBox12, 12, 94, 220);
    ScanNowButton = b.Button(*WdxGroup, keys::Button10, 425, 94, 195, [this] { ScanNowClick(); });
}

void WdxViews::BuildPage(ui::Container& w) {
    Builder b(form_);
    PluginListBox = b.Make<ui::ListBox>(w, 16, 16, 365, 490);
    PluginListBox->onClick = [this] { ShowSelectedPlugin(); };
    PluginListBox->SetAccessibleNameFrom({&pages_.Get(PageId::Wdx)});  // the page holds nothing else of its kind
    PluginNameEdit = b.LabeledEdit(w, keys::PluginNameLabel, 405, 24, 300);
    PluginFileEdit = b.LabeledEdit(w, keys::PluginFileLabel, 405, 60, 300);
    AddPluginButton = b.Button(w, keys::AddPluginButton, 405, 100, 190, [this] { AddOrUpdatePlugin(); });
    RemovePluginButton = b.Button(w, keys::RemovePluginButton, 405, 136, 190, [this] { RemoveSelectedPlugin(); });
    ScanFolderButton = b.Button(w, keys::ScanFolderButton, 405, 172, 190, [this] { ScanWdxFolder(); });
    CheckPluginButton = b.Button(w, keys::CheckPluginButton, 405, 208, 190, [this] { CheckSelectedPlugin(); });
    PluginStatusLabel = b.Make<ui::Label>(w, L"", 405, 254, 420, 60);  // status: set by the actions
    PluginStatusLabel->SetWordWrap(true);
    b.Keyed<ui::Label>(w, keys::PluginNameHint, 405, 324, 480, 20);
    // Set last, so ArrangePage does nothing until both edits exist.
    pageBox_ = &w;
}

// Re-layout rules 6 to 9: the group follows the page's width, its rows the group's.
void WdxViews::ArrangeGroup() {
    if (!ScanNowButton) return;
    using std::max;
    // With a left edge of 255, a parent 940 wide gives 667; one 700 wide would give 427 and is
    // raised to 500.
    WdxGroup->SetWidth(max(WdxGroup->Parent()->ClientWidth() - WdxGroup->Left() - 18, 500));
    const int w = WdxGroup->ClientWidth();
    WdxFolderButton->SetLeft(w - WdxFolderButton->Width() - 12);
    // The 22 is the button's right margin of 12 plus a gap of 10 between edit and button.
    WdxFolderEdit->SetWidth(max(w - WdxFolderEdit->Left() - (WdxFolderButton->Width() + 22), 220));
    SchemeFileEdit->SetWidth(max(w - SchemeFileEdit->Left() - 12, 220));
    ScanNowButton->SetLeft(w - ScanNowButton->Width() - 12);
}

// Re-layout rule 16: the two edits follow the page's width.
void WdxViews::ArrangePage() {
    if (!pageBox_) return;
    for (ui::Edit* edit : {PluginNameEdit, PluginFileEdit})
        edit->SetWidth(std::max(pageBox_->ClientWidth() - edit->Left() - 18, 240));
}

void WdxViews::ShowSettings(const TMainConfig& settings) {
    WdxFolderEdit->SetText(settings.WdxFolder);
    SchemeFileEdit->SetText(settings.SchemeFile);
    VerifyWdxCheck->SetChecked(settings.VerifyWdx);
}

// Writes to the object passed in, not to settings_, and leaves its PluginList alone.
void WdxViews::StoreSettings(TMainConfig& settings) const {
    settings.WdxFolder = TrimLow(WdxFolderEdit->Text());
    settings.SchemeFile = TrimLow(SchemeFileEdit->Text());
    settings.VerifyWdx = VerifyWdxCheck->Checked();
}

// Adds the names in PluginList order, so a row number is also an index into PluginList. Every
// change to that list must be followed by this call.
void WdxViews::FillPluginList() {
    PluginListBox->BeginUpdate();
    PluginListBox->Clear();
    for (const TPluginEntry& entry : settings_.PluginList) PluginListBox->Add(entry.Name);
    PluginListBox->EndUpdate();
}

int WdxViews::SelectedPluginIndex() const {
    const int index = PluginListBox->ItemIndex();
    return index >= 0 && index < static_cast<int>(settings_.PluginList.size()) ? index : -1;
}

void WdxViews::ShowSelectedPlugin() {
    const int index = SelectedPluginIndex();
    if (index < 0) return;
    const TPluginEntry& entry = settings_.PluginList[static_cast<size_t>(index)];
    PluginNameEdit->SetText(entry.Name);
    PluginFileEdit->SetText(entry.Path);
}

// The selection, not the name, decides between update and add. With three entries and row 1
// selected, entry 1 is overwritten; with nothing selected, a new entry gets index 3.
void WdxViews::AddOrUpdatePlugin() {
    const std::wstring name = TrimLow(PluginNameEdit->Text());
    if (name.empty()) return;
    const std::wstring path = TrimLow(PluginFileEdit->Text());
    if (path.empty()) return;
    // Such a name would come back from the settings file as another entry, or none.
    if (const std::wstring warning = NameWarning(language_, name, NameRole::Key); !warning.empty()) {
        form_.Warn(warning);
        return;
    }
    TPluginEntryArray& list = settings_.PluginList;
    int index = SelectedPluginIndex();
    if (index < 0) {
        list.emplace_back();
        index = static_cast<int>(list.size()) - 1;
    }
    list[static_cast<size_t>(index)] = {name, path};  // stored as typed: neither resolved nor tested
    FillPluginList();
    // The rows were just rebuilt, so the edited or added entry is selected again; another click on
    // the add button then updates it.
    PluginListBox->SetItemIndex(index);
}

void WdxViews::RemoveSelectedPlugin() {
    const int index = SelectedPluginIndex();
    if (index < 0) return;
    // Later entries move down by one, which the refill repeats in the list box.
    settings_.PluginList.erase(settings_.PluginList.begin() + index);
    FillPluginList();
    PluginNameEdit->SetText(L"");
    PluginFileEdit->SetText(L"");
}

void WdxViews::ScanWdxFolder() {
    if (PluginCheckRun::running) return;
    // The folder as typed on "Allgemein", not the stored setting.
    const std::wstring folder = settings_.ResolvePath(TrimLow(WdxFolderEdit->Text()));
    // Returns before a PluginCheckRun exists, so no destructor puts the old label text back over
    // this message.
    if (!IsExistingFolder(folder)) {
        PluginStatusLabel->SetText(Tr(language_, keys::FolderMissingStatus));
        return;
    }
    PluginCheckRun run(form_.Handle(), *PluginStatusLabel, Tr(language_, keys::CheckingStatus));
    const WdxFolderScan scan =
        AppendWdxPluginsOfFolder(folder, settings_.FileName, settings_.PluginList, PluginCheckRun::Wait);
    // The scan was handed PluginList itself, so the list box has to be refilled to match it.
    FillPluginList();
    run.Finish(ScanStatusText(language_, scan));
}

void WdxViews::CheckSelectedPlugin() {
    if (PluginCheckRun::running) return;
    const int index = SelectedPluginIndex();
    if (index < 0) return;
    // A copy, so the entry does not depend on PluginList staying unchanged while messages are
    // handled during the check.
    const TPluginEntry entry = settings_.PluginList[static_cast<size_t>(index)];
    PluginCheckRun run(form_.Handle(), *PluginStatusLabel, Tr(language_, keys::CheckingStatus));
    const PluginCheckResult checked =
        CheckPluginsInChild(settings_.FileName, {settings_.ResolvePath(entry.Path)}, PluginCheckRun::Wait);
    // Thrown before Finish, so unwinding restores the previous label text.
    if (checked.error) throw Error(*checked.error);
    // One path was passed in, so its verdict is the first. A hung or crashed plugin counts as a
    // result and sets the status, not as an error.
    switch (checked.verdicts.at(0)) {
        case PluginVerdict::Accepted: run.Finish(Tr(language_, keys::LoadableStatus)); break;
        case PluginVerdict::Rejected: run.Finish(Tr(language_, keys::NotLoadableStatus)); break;
        case PluginVerdict::Hung: run.Finish(Tr(language_, keys::HungStatus)); break;
        case PluginVerdict::Crashed: run.Finish(Tr(language_, keys::CrashedStatus)); break;
        case PluginVerdict::OverMemory: run.Finish(Tr(language_, keys::OverMemoryStatus)); break;
    }
}

// A cancelled dialog yields no value and leaves the edit unchanged. A chosen folder goes into the
// edit only; StoreSettings carries it into the settings.
void WdxViews::BrowseWdxFolder() {
    const std::wstring initial = settings_.ResolvePath(WdxFolderEdit->Text());
    if (std::optional<std::wstring> chosen = form_.GetDialogs().SelectFolder(form_.Handle(), initial))
        WdxFolderEdit->SetText(*chosen);
}

void WdxViews::ScanNowClick() {
    // A scan that fails with an error leaves the page where it is.
    ScanWdxFolder();
    // Also reached when the folder is missing, since ScanWdxFolder then returns normally; the page
    // shown holds the label with that message.
    pages_.Show(PageId::Wdx, PluginListBox);
}

}  // namespace folivex
