#pragma once
// Where the test WDX plugins are built (tests/wdx_host/CMakeLists.txt): in the folder
// wdx_plugins\<processor> beside the test programs. Variants: all_exports, value_only,
// value_w_only, no_supported_field, no_value, no_default_params.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace folivex::test {

// The environment variable that names the file the test plugins log their calls to.
inline constexpr wchar_t kPluginLogVariable[] = L"FOLIVEX_WDX_LOG";

inline std::wstring TestProgramFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path, n);
    return s.substr(0, s.find_last_of(L"\\/"));
}

// processor: L"x64" or L"x86".
inline std::wstring TestPluginFolder(const std::wstring& processor) {
    return TestProgramFolder() + L"\\wdx_plugins\\" + processor;
}

inline std::wstring TestPluginPath(const std::wstring& processor, const std::wstring& variant) {
    return TestPluginFolder(processor) + L"\\" + variant + (processor == L"x64" ? L".wdx64" : L".wdx");
}

// The lines the plugins have logged so far ("<variant> <event>[ <hex record>]").
inline std::string ReadPluginLog(const std::wstring& logFile) {
    std::ifstream in(std::filesystem::path(logFile), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace folivex::test
