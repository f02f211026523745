/*
 * Decides in the constructor whether a library is a usable plugin: header test, load, export
 * lookup, then the default parameters. A library turned down on the way is not kept mapped, and
 * loaded_ ends false. An accepted one stays mapped until the destructor, so the export pointers
 * are valid exactly as long as the object holds its handle.
 */
#include "wdx_plugin.h"

#include "config_model/paths.h"
#include "config_model/win1252.h"
#include "pe_image.h"

namespace folivex {

namespace {
// A missing export comes back as null, so callers test the result before calling through it.
template <typename Proc>
Proc Lookup(HMODULE module, const char* name) {
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
}  // namespace

std::string ToAnsiCodePage(const std::wstring& text) { return ToCodePage(text, CP_ACP); }

void UseSystemFolderForDlls() { SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32); }

TWdxPlugin::TWdxPlugin(std::wstring name, const std::wstring& fileName, const std::wstring& iniFileName)
    : name_(std::move(name)), fileName_(FullPath(fileName)) {
    // A foreign image never reaches the loader: the header test comes first.
    loaded_ = FileIsImageFor(fileName_, kBuildMachine);
    if (loaded_) {
        // Its own folder serves its dependencies; never the current folder or the program's.
        handle_ = LoadLibraryExW(fileName_.c_str(), nullptr,
                                 LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
        loaded_ = handle_ != nullptr;
    }
    if (!loaded_) return;

    getSupportedField_ = Lookup<ContentGetSupportedFieldProc>(handle_, "ContentGetSupportedField");
    getValueW_ = Lookup<ContentGetValueWProc>(handle_, "ContentGetValueW");
    getValue_ = Lookup<ContentGetValueProc>(handle_, "ContentGetValue");
    pluginUnloading_ = Lookup<ContentPluginUnloadingProc>(handle_, "ContentPluginUnloading");
    auto setDefaultParams = Lookup<ContentSetDefaultParamsProc>(handle_, "ContentSetDefaultParams");

    // Either value export is enough: ContentGetValue alone passes, but ContentGetSupportedField
    // with neither of them does not.
    if (!getSupportedField_ || (!getValueW_ && !getValue_)) {
        // Not a usable plugin: released at once, without ContentPluginUnloading.
        Release();
        return;
    }
    if (setDefaultParams) {
        // A local: the pointer the plugin receives is valid only during the call.
        ContentDefaultParams params = MakeDefaultParams(ToAnsiCodePage(iniFileName));
        setDefaultParams(&params);
    }
}

TWdxPlugin::~TWdxPlugin() {
    // Must precede Release, since the function's code lies in the library that FreeLibrary may
    // unmap.
    if (handle_ && pluginUnloading_) pluginUnloading_();
    Release();
}

void TWdxPlugin::Release() noexcept {
    if (handle_) FreeLibrary(handle_);
    handle_ = nullptr;
    loaded_ = false;
    getSupportedField_ = nullptr;
    getValue_ = nullptr;
    getValueW_ = nullptr;
    pluginUnloading_ = nullptr;
}

}  // namespace folivex
