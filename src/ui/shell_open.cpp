#include "ui/shell_open.h"

#include <shellapi.h>

#include <utility>

namespace folivex::ui {
namespace {

bool OpenThroughShell(HWND owner, const std::wstring& path) {
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

ShellOpener& Opener() {
    static ShellOpener opener = OpenThroughShell;
    return opener;
}

}  // namespace

bool OpenWithShell(HWND owner, const std::wstring& path) { return Opener()(owner, path); }

ShellOpener ReplaceShellOpener(ShellOpener opener) { return std::exchange(Opener(), std::move(opener)); }

}  // namespace folivex::ui
