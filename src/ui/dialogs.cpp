#include "ui/dialogs.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shobjidl.h>

#include <vector>

#include "ui/com_scope.h"
#include "ui/field_box.h"
#include "ui/input_box.h"
#include "ui/system_function.h"

namespace folivex::ui {

Answer Win32Dialogs::ShowMessage(HWND owner, MessageKind kind, MessageButtons buttons, const std::wstring& text) {
    if (buttons != MessageButtons::Ok && words_) return Ask(owner, Question{kind, buttons, text, words_()});
    return MessageBoxAnswer(owner, kind, buttons, text);
}

Answer Win32Dialogs::MessageBoxAnswer(HWND owner, MessageKind kind, MessageButtons buttons, const std::wstring& text) {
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

Answer Win32Dialogs::Ask(HWND owner, const Question& question) {
    // Common controls 6 have task dialogs; an older library (no manifest) has none, and the
    // question is then a message box with the system's words.
    using TaskDialogFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
    static const auto taskDialog = SystemFunction<TaskDialogFunction>(L"comctl32.dll", "TaskDialogIndirect");
    if (!taskDialog || question.buttons == MessageButtons::Ok)
        return MessageBoxAnswer(owner, question.kind, question.buttons, question.text);
    const bool withCancel = question.buttons == MessageButtons::YesNoCancel;
    // Without Cancel, No is the button that Escape presses.
    std::vector<TASKDIALOG_BUTTON> buttons{{IDYES, question.words.yes.c_str()},
                                           {withCancel ? IDNO : IDCANCEL, question.words.no.c_str()}};
    if (withCancel) buttons.push_back({IDCANCEL, question.words.cancel.c_str()});
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    // Escape and the close box answer as Cancel (No where there is no Cancel).
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = title_.c_str();
    switch (question.kind) {
    case MessageKind::Warning: config.pszMainIcon = TD_WARNING_ICON; break;
    case MessageKind::Error: config.pszMainIcon = TD_ERROR_ICON; break;
    case MessageKind::Information: config.pszMainIcon = TD_INFORMATION_ICON; break;
    case MessageKind::Confirmation:
        config.dwFlags |= TDF_USE_HICON_MAIN;
        config.hMainIcon = LoadIconW(nullptr, IDI_QUESTION);
        break;
    }
    config.pszContent = question.text.c_str();
    config.cButtons = static_cast<UINT>(buttons.size());
    config.pButtons = buttons.data();
    config.nDefaultButton = IDYES;
    int pressed = 0;
    if (FAILED(taskDialog(&config, &pressed, nullptr, nullptr)))
        return MessageBoxAnswer(owner, question.kind, question.buttons, question.text);
    if (pressed == IDYES) return Answer::Yes;
    if (pressed == IDNO) return Answer::No;
    return withCancel ? Answer::Cancel : Answer::No;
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
        // Opened in the folder's parent with the folder named, so that the dialog shows where
        // it lies and "Open" takes it as it is.
        std::wstring folderPath = initialFolder;
        while (folderPath.size() > 3 && (folderPath.back() == L'\\' || folderPath.back() == L'/')) folderPath.pop_back();
        const size_t cut = folderPath.find_last_of(L"\\/");
        const std::wstring parent = cut == std::wstring::npos ? std::wstring() : folderPath.substr(0, cut == 2 ? 3 : cut);
        IShellItem* item = nullptr;
        if (!parent.empty() && cut + 1 < folderPath.size() &&
            SUCCEEDED(SHCreateItemFromParsingName(parent.c_str(), nullptr, IID_PPV_ARGS(&item)))) {
            dialog->SetFolder(item);
            dialog->SetFileName(folderPath.substr(cut + 1).c_str());
            item->Release();
        } else if (SUCCEEDED(SHCreateItemFromParsingName(folderPath.c_str(), nullptr, IID_PPV_ARGS(&item)))) {
            dialog->SetFolder(item);
            item->Release();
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
