#include "ui/dialogs.h"

#include <commdlg.h>
#include <shobjidl.h>

#include <vector>

#include "ui/com_scope.h"
#include "ui/field_box.h"
#include "ui/input_box.h"
#include "ui/system_function.h"

namespace folivex::ui {

Answer Win32Dialogs::ShowMessage(HWND owner, MessageKind kind, MessageButtons buttons, const std::wstring& text) {
    UINT type = buttons == MessageButtons::YesNo         ? MB_YESNO
                : buttons == MessageButtons::YesNoCancel ? MB_YESNOCANCEL
                                                         : MB_OK;
    switch (kind) {
    case MessageKind::Information: type |= MB_ICONINFORMATION; break;
    case MessageKind::Warning: type |= MB_ICONWARNING; break;
    case MessageKind::Confirmation: type |= MB_ICONQUESTION; break;
    case MessageKind::Error: type |= MB_ICONERROR; break;
    }
    const int result = MessageBoxW(owner, text.c_str(), title_.c_str(), type);
    if (buttons == MessageButtons::Ok) return Answer::Ok;
    if (result == IDYES) return Answer::Yes;
    // Escape or the box closed with its owner: Cancel where the box offers it.
    return result == IDNO || buttons == MessageButtons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<std::wstring> Win32Dialogs::InputBox(HWND owner, const InputRequest& request) {
    return ui::InputBox(*this, owner, request).Run();
}

std::optional<FieldChoice> Dialogs::FieldBox(HWND owner, const FieldRequest& request) {
    return ui::FieldBox(*this, owner, request).Run();
}

std::optional<std::wstring> Win32Dialogs::OpenFile(HWND owner, const std::wstring& filter,
                                                   const std::wstring& initialFile) {
    std::wstring filterList = filter;
    for (wchar_t& c : filterList) {
        if (c == L'|') c = L'\0';
    }
    filterList.append(2, L'\0');
    std::vector<wchar_t> file(32768, L'\0');
    initialFile.copy(file.data(), std::min(initialFile.size(), file.size() - 1));
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filterList.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    // The dialogs' library (and the printing ones it brings) is loaded for the first dialog.
    static const auto getOpenFileName =
        SystemFunction<decltype(&GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    ComScope com;  // the explorer-style dialog shows the shell's folders
    if (!getOpenFileName || !getOpenFileName(&ofn)) return std::nullopt;
    return std::wstring(file.data());
}

std::optional<std::wstring> Win32Dialogs::SelectFolder(HWND owner, const std::wstring& initialFolder) {
    ComScope com;
    IFileOpenDialog* dialog = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog))))
        return std::nullopt;
    std::optional<std::wstring> chosen;
    DWORD options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
    if (!initialFolder.empty()) {
        IShellItem* folder = nullptr;
        if (SUCCEEDED(SHCreateItemFromParsingName(initialFolder.c_str(), nullptr, IID_PPV_ARGS(&folder)))) {
            dialog->SetFolder(folder);
            folder->Release();
        }
    }
    if (SUCCEEDED(dialog->Show(owner))) {
        IShellItem* result = nullptr;
        if (SUCCEEDED(dialog->GetResult(&result))) {
            PWSTR path = nullptr;
            if (SUCCEEDED(result->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                chosen = path;
                CoTaskMemFree(path);
            }
            result->Release();
        }
    }
    dialog->Release();
    return chosen;
}

}  // namespace folivex::ui
