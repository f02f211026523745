#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "app/resources.h"
#include "config_form/config_form.h"
#include "config_form/error_words.h"
#include "wdx_host/isolated_check.h"
#include "wdx_host/wdx_plugin.h"

namespace {

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // a long path did not fit
    }
    return path.substr(0, path.find_last_of(L"\\/"));
}

std::vector<std::wstring> Arguments() {
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 1; i < count; ++i) arguments.emplace_back(list[i]);
    LocalFree(list);
    return arguments;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    folivex::UseSystemFolderForDlls();
    // This program started as the child that checks plugins for a window: only that.
    if (const std::optional<int> code = folivex::ServePluginCheckChild()) return *code;
    folivex::ui::Win32Dialogs dialogs(L"FolivexConfig");
    std::unique_ptr<folivex::TConfigForm> form;
    try {
        form = std::make_unique<folivex::TConfigForm>(dialogs, folivex::TConfigFormInputs{ProgramFolder(), Arguments()});
    } catch (...) {
        // The window itself could not be built (a file that cannot be read is shown in the
        // open window instead): say why, in the built-in texts, as no language was chosen yet.
        dialogs.ShowMessage(nullptr, folivex::ui::MessageKind::Error, folivex::ui::MessageButtons::Ok,
                            folivex::ErrorWords(folivex::TLanguageCatalog{}, std::current_exception()));
        return 1;
    }
    const auto icon = [instance](int size) {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, size, size, 0));
    };
    form->SetIcon(icon(GetSystemMetrics(SM_CXICON)), icon(GetSystemMetrics(SM_CXSMICON)));
    form->SetQuitOnClose(true);
    form->Show();
    const int code = folivex::ui::RunMessageLoop();
    // The window and what it holds go with the process (see SetQuitOnClose): a plugin-check
    // child with its job, a thread asking plugins with the rest.
    ExitProcess(static_cast<UINT>(code));
}
