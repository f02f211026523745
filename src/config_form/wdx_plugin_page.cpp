#include "config_form/wdx_plugin_page.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "config_form/busy_scope.h"
#include "config_form/name_warning.h"
#include "config_form/texts.h"
#include "wdx_host/wdx_folder_scan.h"
#include "config_model/error.h"
#include "config_model/file_io.h"
#include "config_model/ini_document.h"
#include "config_model/paths.h"
#include "wdx_host/isolated_check.h"
#include "wdx_host/pe_image.h"
#include "ui/pumped_wait.h"
#include "ui/start_phase.h"

namespace folivex {
namespace {

// While plugins are checked in a child process the window keeps painting, but takes no
// input: nothing else (a second scan, "OK") can start meanwhile, and a close or a session end
// waits for the check's end (the busy scope), so the check's time limits hold. The status label
// says what is going on and gets its old text back when the check ends in an error.
class PluginCheckRun {
public:
    PluginCheckRun(CloseGuard& guard, HWND window, ui::Label& status, const std::wstring& busy)
        : busy_(guard, window), window_(window), status_(status), previous_(status.Text()) {
        status_.SetText(busy);
        UpdateWindow(window_);
    }
    ~PluginCheckRun() {
        if (IsWindow(window_) && !finished_) status_.SetText(previous_);
    }
    PluginCheckRun(const PluginCheckRun&) = delete;
    PluginCheckRun& operator=(const PluginCheckRun&) = delete;

    void Finish(const std::wstring& status) {
        status_.SetText(status);
        finished_ = true;
    }
    // Whether the check's answer is still wanted: a close that waits for the check ends it at
    // its next look (a hung plugin's 10 s are not waited for), and the close is then taken.
    static bool Wanted(const CloseGuard& guard) { return guard.GoesOn() && !ui::InputHold::CloseKept(); }

private:
    BusyScope busy_;
    HWND window_;
    ui::Label& status_;
    std::wstring previous_;
    bool finished_ = false;
};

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
        if (const size_t at = text.find(L"%2"); at != std::wstring::npos)
            text.replace(at, 2, std::to_wstring(scan.unstorable));
    }
    if (!scan.untokenable.empty()) text += L" " + Tr(language, keys::TokenSkippedStatus, joined(scan.untokenable));
    // The first few skipped files by name; the status's tooltip names them all.
    const auto firstFew = [&](const std::vector<std::wstring>& names) {
        constexpr size_t kNamed = 3;
        if (names.size() <= kNamed + 1) return joined(names);
        const std::vector<std::wstring> few(names.begin(), names.begin() + kNamed);
        return Tr(language, keys::SkippedMoreNames, {joined(few), std::to_wstring(names.size() - kNamed)});
    };
    if (scan.foreign > 0)
        text += L" " + Tr(language, keys::SkippedForeignStatus, {std::to_wstring(scan.foreign), firstFew(scan.foreignNames)});
    if (scan.notLoadable > 0)
        text += L" " + Tr(language, keys::SkippedNotLoadableStatus,
                          {std::to_wstring(scan.notLoadable), firstFew(scan.notLoadableNames)});
    if (!scan.hung.empty()) text += L" " + Tr(language, keys::HungPluginsStatus, joined(scan.hung));
    if (!scan.crashed.empty()) text += L" " + Tr(language, keys::CrashedPluginsStatus, joined(scan.crashed));
    if (!scan.overMemory.empty()) text += L" " + Tr(language, keys::OverMemoryPluginsStatus, joined(scan.overMemory));
    return text;
}

// Every file a scan skipped, one a line with why, for the status's tooltip; empty when none.
std::wstring SkippedFilesList(const TLanguageCatalog& language, const WdxFolderScan& scan) {
    std::wstring list;
    const auto add = [&](const std::vector<std::wstring>& names, const std::wstring& why) {
        for (const std::wstring& name : names) list += (list.empty() ? L"" : L"\r\n") + name + L" (" + why + L")";
    };
    add(scan.foreignNames, Tr(language, keys::LineCheckForeign));
    add(scan.notLoadableNames, Tr(language, keys::LineCheckNotLoadable));
    add(scan.unstorableNames, Tr(language, keys::SkippedUnstorableReason));
    add(scan.untokenable, Tr(language, keys::SkippedUntokenableReason));
    return list;
}

}  // namespace

WdxPluginPage::WdxPluginPage(const FeatureContext& shared, ui::Container& box, const WdxGroupView& group,
                             PluginFieldCache& checks)
    : form_(shared.form),
      box_(box),
      settings_(shared.settings),
      language_(shared.language),
      pages_(shared.pages),
      guard_(shared.guard),
      group_(group),
      checks_(checks) {}

void WdxPluginPage::Build() {
    ui::Container& w = box_;
    Builder b(form_);
    // The list's caption takes its top; its key moves the focus to the list.
    PluginListLabel = b.Keyed<ui::Label>(w, keys::PluginListLabel, 16, 16, 365, 20);
    PluginListLabel->ShowAccessKey();
    PluginListBox = b.Make<ui::ListBox>(w, 16, 40, 365, 466);
    PluginListBox->onClick = [this] { ShowSelectedPlugin(); };
    PluginListBox->SetAccessibleNameFrom({PluginListLabel});
    PluginNameEdit = b.LabeledEdit(w, keys::PluginNameLabel, 405, 24, 300, &nameLabel_);
    PluginFileEdit = b.LabeledEdit(w, keys::PluginFileLabel, 405, 60, 300, &fileLabel_);
    AddPluginButton = b.Button(w, keys::AddPluginButton, 405, 100, 190, [this] { AddOrUpdatePlugin(); });
    RemovePluginButton = b.Button(w, keys::RemovePluginButton, 405, 136, 190, [this] { RemoveSelectedPlugin(); });
    ScanFolderButton = b.Button(w, keys::ScanFolderButton, 405, 172, 190, [this] { ScanWdxFolder(); });
    CheckPluginButton = b.Button(w, keys::CheckPluginButton, 405, 208, 190, [this] { CheckSelectedPlugin(); });
    PluginStatusLabel = b.Make<ui::Label>(w, L"", 405, 254, 420, 60);  // status: set by the actions
    PluginStatusLabel->SetWordWrap(true);
    PluginStatusLabel->NotifyClicks();  // so that its tooltip shows
    // The hint wraps to a second line where the page is too narrow for it in one.
    PluginNameHintLabel = b.Keyed<ui::Label>(w, keys::PluginNameHint, 405, 324, 480, 40);
    PluginNameHintLabel->SetWordWrap(true);
    if (settingsShown_) FillPluginList();
    pages_.Get(PageId::Wdx).onShown = [this] { PrepareCheckChild(); };
}

void WdxPluginPage::PrepareCheckChild() {
    if (IsWindowVisible(box_.Handle())) spareChild_.Prepare();
}

// The list at the left; at its right the two edits (their labels a column), the four buttons
// (one width), the status and the hint, following the page's width.
void WdxPluginPage::Describe(ui::Layout& page) {
    ui::Stack& list = page.Column(0);
    list.NewRow().Text(*PluginListLabel);
    list.NewRow().Fixed(*PluginListBox);
    ui::Stack& s = page.Column(1);
    ui::Column& labels = s.NewColumn();
    s.NewRow().In(labels, *nameLabel_).Fill(*PluginNameEdit, 150);
    s.NewRow().In(labels, *fileLabel_).Fill(*PluginFileEdit, 150);
    ui::Column& buttons = s.NewColumn();
    for (ui::Button* button : {AddPluginButton, RemovePluginButton, ScanFolderButton, CheckPluginButton})
        s.NewRow().In(buttons, *button);
    s.NewRow().Fill(*PluginStatusLabel, 300).OnlyWithText();
    s.NewRow().Fill(*PluginNameHintLabel, 300);
}

void WdxPluginPage::ShowSettings(const TMainConfig&) {
    // The list is the settings' own: a page built later fills it from there.
    settingsShown_ = true;
    if (PluginListBox) FillPluginList();
    ui::StartPhaseDone("the plugin list");
}

void WdxPluginPage::FillPluginList() {
    std::vector<std::wstring> names;
    for (const TPluginEntry& entry : settings_.PluginList) names.push_back(entry.Name);
    PluginListBox->SetItems(names);
}

int WdxPluginPage::SelectedPluginIndex() const {
    const int index = PluginListBox->ItemIndex();
    return index >= 0 && index < static_cast<int>(settings_.PluginList.size()) ? index : -1;
}

void WdxPluginPage::ShowSelectedPlugin() {
    const int index = SelectedPluginIndex();
    if (index < 0) return;
    const TPluginEntry& entry = settings_.PluginList[static_cast<size_t>(index)];
    PluginNameEdit->SetText(entry.Name);
    PluginFileEdit->SetText(entry.Path);
}

void WdxPluginPage::AddOrUpdatePlugin() {
    const std::wstring name = TrimLow(PluginNameEdit->Text());
    if (name.empty()) return;
    const std::wstring path = TrimLow(PluginFileEdit->Text());
    if (path.empty()) return;
    // Such a name would come back from the settings file as another entry, or none.
    if (WarnUnstorableName(form_, language_, name, NameRole::Key)) return;
    TPluginEntryArray& list = settings_.PluginList;
    int index = SelectedPluginIndex();
    if (index < 0) {
        list.emplace_back();
        index = static_cast<int>(list.size()) - 1;
    }
    list[static_cast<size_t>(index)] = {name, path};  // stored as typed: neither resolved nor tested
    FillPluginList();
    PluginListBox->SetItemIndex(index);
}

void WdxPluginPage::RemoveSelectedPlugin() {
    const int index = SelectedPluginIndex();
    if (index < 0) return;
    settings_.PluginList.erase(settings_.PluginList.begin() + index);
    FillPluginList();
    PluginNameEdit->SetText(L"");
    PluginFileEdit->SetText(L"");
}

void WdxPluginPage::ScanWdxFolder() {
    // The folder as typed on "Allgemein", not the stored setting.
    const std::wstring folder = settings_.ResolvePath(group_.TypedFolder());
    if (!IsExistingFolder(folder)) {
        PluginStatusLabel->SetText(folder.empty() ? Tr(language_, keys::NoFolderStatus)
                                                  : Tr(language_, keys::FolderMissingStatus, folder));
        return;
    }
    PluginCheckRun run(guard_, form_.Handle(), *PluginStatusLabel, Tr(language_, keys::CheckingStatus));
    // The scan commits what it shows: its additions reach the settings only when it ran to
    // its end, and the list shows them at once (a failed scan leaves both as they were).
    TPluginEntryArray found = settings_.PluginList;
    const WdxFolderScan scan =
        AppendWdxPluginsOfFolder(folder, settings_.FileName, found, ui::WaitHandlingMessages,
                                 spareChild_.Take(ui::WaitHandlingMessages), [this] { return PluginCheckRun::Wanted(guard_); });
    if (scan.abandoned || !IsWindow(form_.Handle())) return;
    settings_.PluginList = std::move(found);
    FillPluginList();
    if (!guard_.GoesOn()) return;
    run.Finish(ScanStatusText(language_, scan));
    PluginStatusLabel->SetHint(SkippedFilesList(language_, scan));
    PrepareCheckChild();
}

void WdxPluginPage::CheckSelectedPlugin() {
    const int index = SelectedPluginIndex();
    if (index < 0) return;
    const TPluginEntry entry = settings_.PluginList[static_cast<size_t>(index)];
    PluginCheckRun run(guard_, form_.Handle(), *PluginStatusLabel, Tr(language_, keys::CheckingStatus));
    PluginStatusLabel->SetHint(L"");
    const std::unique_ptr<PluginCheckChild> child = spareChild_.Take(ui::WaitHandlingMessages);
    const std::wstring path = settings_.ResolvePath(entry.Path);
    const PluginCheckResult checked = CheckPluginsInChild(settings_.FileName, {path}, ui::WaitHandlingMessages,
                                                          [this] { return PluginCheckRun::Wanted(guard_); }, child.get());
    if (checked.abandoned || !guard_.GoesOn()) return;
    PrepareCheckChild();
    if (checked.error)
        throw Error(ErrorKind::PluginCannotOpen, *checked.error, checked.errorPath, checked.errorCode);
    // The field dialog marks a plugin found not loadable.
    if (checked.verdicts.at(0) == PluginVerdict::Accepted || checked.verdicts.at(0) == PluginVerdict::Rejected)
        checks_.NoteLoadable(path, checked.verdicts.at(0) == PluginVerdict::Accepted);
    switch (checked.verdicts.at(0)) {
        case PluginVerdict::Accepted: run.Finish(Tr(language_, keys::LoadableStatus)); break;
        case PluginVerdict::Rejected: run.Finish(RejectedStatus(path)); break;
        case PluginVerdict::Hung: run.Finish(Tr(language_, keys::HungStatus)); break;
        case PluginVerdict::Crashed: run.Finish(Tr(language_, keys::CrashedStatus)); break;
        case PluginVerdict::OverMemory: run.Finish(Tr(language_, keys::OverMemoryStatus)); break;
    }
}

// A plugin for the other processor is said to be so, naming the build that loads it.
std::wstring WdxPluginPage::RejectedStatus(const std::wstring& path) const {
    const bool x64 = kBuildMachine == kMachineX64;
    if (!FileIsImageFor(path, x64 ? kMachineX86 : kMachineX64)) return Tr(language_, keys::NotLoadableStatus);
    return Tr(language_, keys::ForeignPluginStatus, Tr(language_, x64 ? keys::AboutBuild32 : keys::AboutBuild64));
}

void WdxPluginPage::ScanNowClick() {
    // A scan that fails with an error leaves the page where it is.
    pages_.Ready(PageId::Wdx);
    ScanWdxFolder();
    if (guard_.GoesOn()) pages_.Show(PageId::Wdx, PluginListBox);
}

}  // namespace folivex
