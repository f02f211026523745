#include <windows.h>

#include <optional>

#include "config_form/config_form.h"
#include "config_form/wdx_folder_scan.h"
#include "config_model/file_io.h"
#include "config_model/ini_document.h"
#include "wdx_host/wdx_host.h"

namespace folivex {

// The "WDX-Plugins" page (the known-plugin list) and the WDX actions of "Allgemein". The
// list changes in memory only; "OK" writes it with the other settings.

namespace {

bool IsExistingFolder(const std::wstring& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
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
    int index = SelectedPluginIndex();
    if (index < 0) {
        list.emplace_back();
        index = static_cast<int>(list.size()) - 1;
    }
    list[static_cast<size_t>(index)] = {name, path};  // stored as typed: neither resolved nor tested
    FillPluginList();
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
    // The folder as typed on "Allgemein", not the stored setting.
    const std::wstring folder = Settings->ResolvePath(TrimLow(WdxFolderEdit->Text()));
    if (!IsExistingFolder(folder)) {
        PluginStatusLabel->SetText(L"WDX-Ordner nicht gefunden.");
        return;
    }
    const int added = AppendWdxPluginsOfFolder(folder, Settings->FileName, Settings->PluginList);
    FillPluginList();
    PluginStatusLabel->SetText(std::to_wstring(added) + L" passende WDX-Plugins gefunden.");
}

void TConfigForm::CheckSelectedPlugin() {
    const int index = SelectedPluginIndex();
    if (index < 0) return;
    const TPluginEntry entry = Settings->PluginList[static_cast<size_t>(index)];
    TWdxHost host(Settings->FileName);
    host.Load(entry.Name, Settings->ResolvePath(entry.Path));
    PluginStatusLabel->SetText(host.IsLoaded(0) ? L"Plugin ist ladbar."
                                                : L"Plugin ist nicht ladbar oder hat die falsche Architektur.");
}

void TConfigForm::BrowseWdxFolder() {
    const std::wstring initial = Settings->ResolvePath(WdxFolderEdit->Text());
    if (std::optional<std::wstring> chosen = GetDialogs().SelectFolder(Handle(), initial))
        WdxFolderEdit->SetText(*chosen);
}

void TConfigForm::ScanNowClick() {
    // A scan that fails with an error leaves the page where it is.
    ScanWdxFolder();
    Pages->SetActivePage(WdxPage, PluginListBox);
}

}  // namespace folivex
