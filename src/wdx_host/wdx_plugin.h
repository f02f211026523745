#pragma once
#include <windows.h>

#include <string>

#include "default_params.h"

namespace folivex {

// One WDX content plugin library, checked and loaded by the constructor: accepted (Loaded,
// library mapped) or rejected (nothing held) for the object's whole life.
class TWdxPlugin {
public:
    // WINAPI is stdcall in the x86 build and the platform convention in x64, as plugins expect.
    using ContentGetSupportedFieldProc = int(WINAPI*)(int fieldIndex, char* fieldName, char* units, int maxLen);
    using ContentGetValueProc = int(WINAPI*)(char* fileName, int fieldIndex, int unitIndex, void* fieldValue,
                                             int maxLen, int flags);
    using ContentGetValueWProc = int(WINAPI*)(wchar_t* fileName, int fieldIndex, int unitIndex, void* fieldValue,
                                              int maxLen, int flags);
    using ContentPluginUnloadingProc = void(WINAPI*)();
    using ContentSetDefaultParamsProc = void(WINAPI*)(ContentDefaultParams* params);

    // Accepts the library only when it is an image for this build's processor, the loader
    // takes it (its dependencies from its own folder or the system folder only) and it has
    // the required exports; then hands it the default parameters.
    // A file that cannot be opened raises an Error and nothing is held.
    TWdxPlugin(std::wstring name, const std::wstring& fileName, const std::wstring& iniFileName);
    // Calls ContentPluginUnloading (when exported) and releases the library.
    ~TWdxPlugin();
    TWdxPlugin(const TWdxPlugin&) = delete;
    TWdxPlugin& operator=(const TWdxPlugin&) = delete;

    HMODULE Handle() const noexcept { return handle_; }
    const std::wstring& Name() const noexcept { return name_; }
    const std::wstring& FileName() const noexcept { return fileName_; }
    bool Loaded() const noexcept { return loaded_; }
    ContentGetSupportedFieldProc ContentGetSupportedField() const noexcept { return getSupportedField_; }
    ContentGetValueProc ContentGetValue() const noexcept { return getValue_; }
    ContentGetValueWProc ContentGetValueW() const noexcept { return getValueW_; }
    ContentPluginUnloadingProc ContentPluginUnloading() const noexcept { return pluginUnloading_; }

private:
    void Release() noexcept;

    HMODULE handle_ = nullptr;
    std::wstring name_;
    std::wstring fileName_;
    bool loaded_ = false;
    ContentGetSupportedFieldProc getSupportedField_ = nullptr;
    ContentGetValueProc getValue_ = nullptr;
    ContentGetValueWProc getValueW_ = nullptr;
    ContentPluginUnloadingProc pluginUnloading_ = nullptr;
};

// Libraries loaded later by name come from the system folder only, never from the current
// folder or the program's. Called first thing by every program that loads plugins.
void UseSystemFolderForDlls();

// A name in the system ANSI code page, converted the system's default way (no flags).
std::string ToAnsiCodePage(const std::wstring& text);

}  // namespace folivex
