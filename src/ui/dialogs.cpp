#include "ui/dialogs.h"

#include <commdlg.h>
#include <shobjidl.h>

#include <vector>

#include "ui/control.h"
#include "ui/dpi.h"

namespace folivex::ui {
namespace {

// The one-line input box: a prompt, an edit, OK and Cancel, modal to its owner.
struct InputBoxState {
    HWND edit = nullptr;
    bool done = false;
    bool confirmed = false;
    std::wstring text;
};

LRESULT CALLBACK InputBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_NCCREATE:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        break;
    case WM_COMMAND:
        if (!state || (LOWORD(wp) != IDOK && LOWORD(wp) != IDCANCEL)) break;
        if (LOWORD(wp) == IDOK) {
            state->text.resize(static_cast<size_t>(GetWindowTextLengthW(state->edit)) + 1);
            state->text.resize(static_cast<size_t>(
                GetWindowTextW(state->edit, state->text.data(), static_cast<int>(state->text.size()))));
            state->confirmed = true;
        }
        state->done = true;
        return 0;
    case WM_CLOSE:
        if (state) state->done = true;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

std::wstring RunInputBox(HWND owner, const std::wstring& title, const std::wstring& prompt,
                         const std::wstring& initial) {
    static const wchar_t* className = RegisterWindowClass(L"FolivexInputBox", InputBoxProc);
    const int dpi = InitialDpi(owner);
    auto s = [dpi](int v) { return Scale(v, dpi); };
    InputBoxState state;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT frame{0, 0, s(400), s(120)};
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT);
    RECT ownerRect{};
    if (owner) GetWindowRect(owner, &ownerRect);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int x = ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2;
    const int y = ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2;
    HWND box = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, className, title.c_str(), style, x, y, width,
                               height, owner, nullptr, GetModuleHandleW(nullptr), &state);
    if (!box) return initial;
    HFONT font = CreateMessageFont(dpi, false);
    auto child = [&](const wchar_t* cls, const wchar_t* text, DWORD childStyle, DWORD ex, int l, int t, int w, int h,
                     int id) {
        HWND hwnd = CreateWindowExW(ex, cls, text, childStyle | WS_CHILD | WS_VISIBLE, s(l), s(t), s(w), s(h), box,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                    nullptr);
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return hwnd;
    };
    child(L"STATIC", prompt.c_str(), SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 12, 12, 376, 20, -1);
    state.edit = child(L"EDIT", initial.c_str(), ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE, 12, 36,
                       376, 25, 100);
    child(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 198, 78, 90, 29, IDOK);
    child(L"BUTTON", L"Abbrechen", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 298, 78, 90, 29, IDCANCEL);
    SendMessageW(state.edit, EM_SETSEL, 0, -1);

    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(box, SW_SHOW);
    SetFocus(state.edit);
    MSG msg{};
    bool quit = false;
    while (!state.done) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            quit = true;
            break;
        }
        if (!IsDialogMessageW(box, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (owner) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    DestroyWindow(box);
    DeleteObject(font);
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
    return state.confirmed ? state.text : initial;
}

// Keeps COM initialised for the lifetime of one dialog call.
struct ComScope {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    ~ComScope() {
        if (SUCCEEDED(hr)) CoUninitialize();
    }
};

}  // namespace

Answer Win32Dialogs::ShowMessage(HWND owner, MessageKind kind, MessageButtons buttons, const std::wstring& text) {
    UINT type = buttons == MessageButtons::YesNo ? MB_YESNO : MB_OK;
    switch (kind) {
    case MessageKind::Information: type |= MB_ICONINFORMATION; break;
    case MessageKind::Warning: type |= MB_ICONWARNING; break;
    case MessageKind::Confirmation: type |= MB_ICONQUESTION; break;
    case MessageKind::Error: type |= MB_ICONERROR; break;
    }
    const int result = MessageBoxW(owner, text.c_str(), title_.c_str(), type);
    if (buttons == MessageButtons::Ok) return Answer::Ok;
    return result == IDYES ? Answer::Yes : Answer::No;
}

std::wstring Win32Dialogs::InputBox(HWND owner, const std::wstring& title, const std::wstring& prompt,
                                    const std::wstring& initial) {
    return RunInputBox(owner, title, prompt, initial);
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
    if (!GetOpenFileNameW(&ofn)) return std::nullopt;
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
