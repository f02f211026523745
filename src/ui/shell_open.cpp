#include "ui/shell_open.h"

#include <shellapi.h>

#include <utility>

#include "ui/com_scope.h"

namespace folivex::ui {
namespace {

DWORD OpenThroughShell(HWND owner, const std::wstring& path) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // The window says why it failed; the shell's own box would say it a second time.
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;  // COM is let go as soon as it returns
    info.hwnd = owner;
    info.lpVerb = L"open";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    ComScope com;  // the shell may hand the file to an extension it reaches through COM
    if (ShellExecuteExW(&info)) return 0;
    const DWORD error = GetLastError();
    return error ? error : ERROR_NO_ASSOCIATION;
}

ShellOpener& Opener() {
    static ShellOpener opener = OpenThroughShell;
    return opener;
}

}  // namespace

DWORD OpenWithShell(HWND owner, const std::wstring& path) { return Opener()(owner, path); }

ShellOpener ReplaceShellOpener(ShellOpener opener) { return std::exchange(Opener(), std::move(opener)); }

}  // namespace folivex::ui
