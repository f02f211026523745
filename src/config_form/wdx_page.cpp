/*
 * Keeps the list of known plugins and checks plugins in a child process while the window stays
 * painted but takes no input. Settings->PluginList is the data and PluginListBox shows it row for
 * row, so a change to the list is followed by FillPluginList. A scan or check first looks at
 * PluginCheckRun::running, then creates a PluginCheckRun, passes its Wait to the checking code and
 * ends with Finish. If an exception cuts this short, the destructor gives back the window, the
 * focus and the old status text.
 */
#include <windows.h>

#include <optional>

#include "config_form/config_form.h"
#include "config_form/wdx_folder_scan.h"
#include "config_model/error.h"
#include "config_model/file_io.h"
#include "config_model/ini_document.h"
#include "wdx_host/isolated_check.h"

namespace folivex {

// The "WDX-Plugins" page (the known-plugin list) and the WDX actions of "Allgemein". The
// list changes in memory only; "OK" writes it with the other settings.

namespace {

// False for an empty path, a missing one and one that names a file.
bool IsExistingFolder(const std::wstring& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// While plugins are checked in a child process the window keeps painting and answering, but
// takes no input: nothing else (a second scan, "OK") can start meanwhile. The status label
// says what is going on and gets its old text back when the check ends in an error.
class PluginCheckRun {
public:
    PluginCheckRun(HWND window, ui::Label& status) : window_(window), status_(status), previous_(status.Text()) {
        running = true;
        // Remembered before the window is disabled, because disabling it can take the focus away.
        focus_ = GetFocus();
        EnableWindow(window_, FALSE);
        status_.SetText(L"Plugins werden geprüft …");
        UpdateWindow(window_);
    }
    ~PluginCheckRun() {
        // Enabled before SetFocus, since a disabled window cannot take the keyboard focus. Being a
        // destructor, this also runs when the check throws.
        EnableWindow(window_, TRUE);
        if (focus_) SetFocus(focus_);
        if (!finished_) status_.SetText(previous_);
        running = false;
    }
    PluginCheckRun(const PluginCheckRun&) = delete;
    PluginCheckRun& operator=(const PluginCheckRun&) = delete;

    void Finish(const std::wstring& status) {
        status_.SetText(status);
        finished_ = true;
    }
    // Returns when the process ends, the time is up or a message is waiting, so a return alone
    // does not mean that the process has ended. MWMO_INPUTAVAILABLE also wakes it for input
    // already seen but still in the queue, which would otherwise wait for the timeout.
    static void Wait(HANDLE process, DWORD milliseconds) {
        MsgWaitForMultipleObjectsEx(1, &process, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        ui::ProcessPendingMessages();
    }

    // Static so that a command can test it before creating a run of its own: Wait handles
    // messages, so a handler may be entered while a check is still under way.
    static inline bool running = false;

private:
    HWND window_;
    HWND focus_ = nullptr;
    ui::Label& status_;
    std::wstring previous_;
    bool finished_ = false;
};

// Adds a part only when it has something to tell: 3 added, 1 unstorable and a.wdx hung give "3
// passende WDX-Plugins gefunden, 1 übersprungen: Name nicht speicherbar. Plugin antwortet nicht:
// a.wdx."
std::wstring ScanStatusText(const WdxFolderScan& scan) {
    const auto joined = [](const std::vector<std::wstring>& names) {
        std::wstring text;
        for (const std::wstring& name : names) text += (text.empty() ? L"" : L", ") + name;
        return text;
    };
    std::wstring text = std::to_wstring(scan.added) + L" passende WDX-Plugins gefunden";
    if (scan.unstorable > 0) text += L", " + std::to_wstring(scan.unstorable) + L" übersprungen: Name nicht speicherbar";
    text += L".";
    if (!scan.hung.empty()) text += L" Plugin antwortet nicht: " + joined(scan.hung) + L".";
    if (!scan.crashed.empty()) text += L" Plugin abgestürzt: " + joined(scan.crashed) + L".";
    return text;
}

}  // namespace

void TConfigForm::BuildWdxPage() {
    ui::ScrollBox& w = *WdxBox;
    PluginListBox = Make<ui::ListBox>(w, 16, 16, 365, 490);
    PluginListBox->onClick = [this] { ShowSelectedPlugin(); };
    PluginNameEdit = AddLabeledEdit(w, L"Pluginname:", 405, 24, 300);
    PluginFileEdit = AddLabeledEdit(w, L"Datei:", 405, 60, 300);
    AddPluginButton = AddButton(w, L"Hinzufügen/Aktualisieren", 405, 100, 190, [this] { AddOrUpdatePlugin(); });
    RemovePluginButton = AddButton(w, L"Entfernen", 405, 136, 190, [this] { RemoveSelectedPlugin(); });
    ScanFolderButton = AddButton(w, L"Ordner einlesen", 405, 172, 190, [this] { ScanWdxFolder(); });
    CheckPluginButton = AddButton(w, L"Auswahl prüfen", 405, 208, 190, [this] { CheckSelectedPlugin(); });
    PluginStatusLabel = Make<ui::Label>(w, L"", 405, 254, 420, 60);
    PluginStatusLabel->SetWordWrap(true);
    Make<ui::Label>(w, L"Pluginname ist der Name in @Mod=Feld.Einheit@Pluginname.", 405, 324, 480, 20);
}

void TConfigForm::FillPluginList() {
    PluginListBox->BeginUpdate();
    PluginListBox->Clear();
    for (const TPluginEntry& entry : Settings->PluginList) PluginListBox->Add(entry.Name);
    PluginListBox->EndUpdate();
}

// A row number doubles as the index into PluginList. No selection, or a row beyond the list, gives
// -1.
int TConfigForm::SelectedPluginIndex() const {
    const int index = PluginListBox->ItemIndex();
    return index >= 0 && index < static_cast<int>(Settings->PluginList.size()) ? index : -1;
}

void TConfigForm::ShowSelectedPlugin() {
    const int index = SelectedPluginIndex();
    if (index < 0) return;
    const TPluginEntry& entry = Settings->PluginList[static_cast<size_t>(index)];
    PluginNameEdit->SetText(entry.Name);
    PluginFileEdit->SetText(entry.Path);
}

void TConfigForm::AddOrUpdatePlugin() {
    const std::wstring name = TrimLow(PluginNameEdit->Text());
    if (name.empty()) return;
    const std::wstring path = TrimLow(PluginFileEdit->Text());
    if (path.empty()) return;
    // Such a name would come back from the settings file as another entry, or none.
    if (!PluginNameProblem(name).empty()) {
        Warn(L"Der Pluginname \"" + name + L"\" kann nicht gespeichert werden: Er darf kein \"=\" enthalten "
             L"und nicht mit \";\" beginnen.");
        return;
    }
    TPluginEntryArray& list = Settings->PluginList;
    // With a row selected its entry is replaced, even under a new name; only without a selection
    // is an entry appended.
    int index = SelectedPluginIndex();
    if (index < 0) {
        list.emplace_back();
        index = static_cast<int>(list.size()) - 1;
    }
    list[static_cast<size_t>(index)] = {name, path};  // stored as typed: neither resolved nor tested
    FillPluginList();
    // Refilling cleared the list box, so the row is selected again; another click on the button
    // then updates this entry instead of adding one.
    PluginListBox->SetItemIndex(index);
}

void TConfigForm::RemoveSelectedPlugin() {
    const int index = SelectedPluginIndex();
    if (index < 0) return;
    Settings->PluginList.erase(Settings->PluginList.begin() + index);
    FillPluginList();
    PluginNameEdit->SetText(L"");
    PluginFileEdit->SetText(L"");
}

void TConfigForm::ScanWdxFolder() {
    if (PluginCheckRun::running) return;
    // The folder as typed on "Allgemein", not the stored setting.
    const std::wstring folder = Settings->ResolvePath(TrimLow(WdxFolderEdit->Text()));
    if (!IsExistingFolder(folder)) {
        PluginStatusLabel->SetText(L"WDX-Ordner nicht gefunden.");
        return;
    }
    // Created only after the folder test, whose message would otherwise be replaced by the old
    // text when the run ends.
    PluginCheckRun run(Handle(), *PluginStatusLabel);
    const WdxFolderScan scan =
        AppendWdxPluginsOfFolder(folder, Settings->FileName, Settings->PluginList, PluginCheckRun::Wait);
    FillPluginList();
    run.Finish(ScanStatusText(scan));
}

void TConfigForm::CheckSelectedPlugin() {
    if (PluginCheckRun::running) return;
    const int index = SelectedPluginIndex();
    if (index < 0) return;
    // A copy, because messages are handled during the check and a reference would depend on the
    // list staying unchanged.
    const TPluginEntry entry = Settings->PluginList[static_cast<size_t>(index)];
    PluginCheckRun run(Handle(), *PluginStatusLabel);
    const PluginCheckResult checked =
        CheckPluginsInChild(Settings->FileName, {Settings->ResolvePath(entry.Path)}, PluginCheckRun::Wait);
    // Thrown while run is alive, so its destructor restores the earlier status text. One path was
    // handed in, hence the single verdict read below.
    if (checked.error) throw Error(*checked.error);
    switch (checked.verdicts.at(0)) {
        case PluginVerdict::Accepted: run.Finish(L"Plugin ist ladbar."); break;
        case PluginVerdict::Rejected: run.Finish(L"Plugin ist nicht ladbar oder hat die falsche Architektur."); break;
        case PluginVerdict::Hung: run.Finish(L"Plugin antwortet nicht."); break;
        case PluginVerdict::Crashed: run.Finish(L"Plugin abgestürzt."); break;
    }
}

void TConfigForm::BrowseWdxFolder() {
    // The dialog starts from the typed folder, resolved to a full path; the choice goes into the
    // editor, not into the settings.
    const std::wstring initial = Settings->ResolvePath(WdxFolderEdit->Text());
    if (std::optional<std::wstring> chosen = GetDialogs().SelectFolder(Handle(), initial))
        WdxFolderEdit->SetText(*chosen);
}

void TConfigForm::ScanNowClick() {
    // A scan that fails with an error leaves the page where it is.
    ScanWdxFolder();
    Pages->SetActivePage(WdxPage);
}

}  // namespace folivex
