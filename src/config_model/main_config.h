#pragma once
#include <string>
#include <vector>

namespace folivex {

// A known WDX plugin: the name used in field tokens and the library's path as stored.
struct TPluginEntry {
    std::wstring Name;
    std::wstring Path;
};
using TPluginEntryArray = std::vector<TPluginEntry>;
using TUnicodeStringArray = std::vector<std::wstring>;

// Every field of section "Main", in the file's order: its type, its name (which is also its
// key) and its default. Reading, writing and the defaults all come from this list.
#define FOLIVEX_MAIN_SETTINGS(FIELD) \
    FIELD(std::wstring, LastScheme, L"") \
    FIELD(std::wstring, Language, L"English.lng") \
    FIELD(std::wstring, WdxFolder, L"") \
    FIELD(std::wstring, SchemeFile, L"") \
    FIELD(std::wstring, TCIni, L"") \
    FIELD(std::wstring, UnloadingFile, L"") \
    FIELD(std::wstring, Wdx_lng, L"") \
    FIELD(bool, Run, false) \
    FIELD(bool, AssocSchemExt, false) \
    FIELD(bool, KnownPlugin, false) \
    FIELD(bool, VerifyWdx, false) \
    FIELD(bool, MaskEditBox, false) \
    FIELD(bool, DisableEditBoxCompletly, false) \
    FIELD(bool, CheckBeforeSave, true) \
    FIELD(bool, RememberLast, true)

// The program's settings: section "Main" of the settings file plus the two list sections
// "PluginPathList" and "PluginList". The window reads and changes the fields directly.
class TMainConfig {
public:
    TMainConfig();  // every field at its default

    std::wstring FileName;  // full path of the settings file; set by LoadFromFile
#define FOLIVEX_SETTINGS_FIELD(type, name, def) type name;
    FOLIVEX_MAIN_SETTINGS(FOLIVEX_SETTINGS_FIELD)
#undef FOLIVEX_SETTINGS_FIELD
    TUnicodeStringArray PluginPathList;
    TPluginEntryArray PluginList;

    void ResetDefaults();
    // Defaults, then FileName = path made full, then whatever the file holds (a missing file
    // is no error).
    void LoadFromFile(const std::wstring& path);
    // Rewrites the file named by FileName through a temporary copy; keys and sections the
    // program does not know survive. Fails with "No configuration file selected" when
    // FileName is empty, and on a plugin name the file cannot hold; nothing is written then.
    void SaveToFile() const;
    // A stored path resolved against the settings file's folder.
    std::wstring ResolvePath(const std::wstring& path) const;
    // The scheme file: SchemeFile resolved, or "Scheme.ini" beside the settings file.
    std::wstring SchemeFilePath() const;
};

}  // namespace folivex
