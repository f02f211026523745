#pragma once
// Where the test WDX plugins are built (tests/wdx_host/CMakeLists.txt): in the folder
// wdx_plugins\<processor> beside the test programs. Variants: all_exports, value_only,
// value_w_only, no_supported_field, no_value, no_default_params.
#include <windows.h>

#include <string>

#include "test_support.h"

namespace folivex::test {

// The environment variable that names the file the test plugins log their calls to.
inline constexpr wchar_t kPluginLogVariable[] = L"FOLIVEX_WDX_LOG";

inline std::wstring TestProgramFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path, n);
    return s.substr(0, s.find_last_of(L"\\/"));
}

// The processor this test program was built for, and the other one: each build tests its own
// direction (its own plugins load, the other one's are refused).
#ifdef _WIN64
inline constexpr wchar_t kThisProcessor[] = L"x64";
inline constexpr wchar_t kOtherProcessor[] = L"x86";
#else
inline constexpr wchar_t kThisProcessor[] = L"x86";
inline constexpr wchar_t kOtherProcessor[] = L"x64";
#endif

// The file name extension of a processor's plugins: ".wdx64" or ".wdx".
inline std::wstring PluginExtension(const std::wstring& processor) {
    return processor == L"x64" ? L".wdx64" : L".wdx";
}

// processor: L"x64" or L"x86".
inline std::wstring TestPluginFolder(const std::wstring& processor) {
    return TestProgramFolder() + L"\\wdx_plugins\\" + processor;
}

inline std::wstring TestPluginPath(const std::wstring& processor, const std::wstring& variant) {
    return TestPluginFolder(processor) + L"\\" + variant + PluginExtension(processor);
}

// What the plugins have logged so far, one line per call: "<variant> <event>[ <hex record>]"
// (empty while nothing has been logged).
inline std::string ReadPluginLog(const std::wstring& logFile) {
    return GetFileAttributesW(logFile.c_str()) == INVALID_FILE_ATTRIBUTES ? std::string() : ReadBytes(logFile);
}

}  // namespace folivex::test
