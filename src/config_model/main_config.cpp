#include "main_config.h"

#include "error.h"
#include "ini_access.h"
#include "paths.h"
#include "safe_write.h"
#include "stored_name.h"
#include "win1252.h"

namespace folivex {

namespace {
const std::wstring kMain = L"Main";
const std::wstring kPluginPathList = L"PluginPathList";
const std::wstring kPluginList = L"PluginList";

std::wstring ReadField(const IniDocument& doc, const std::wstring& key, const std::wstring& def) {
    return ReadText(doc, kMain, key, def);
}
bool ReadField(const IniDocument& doc, const std::wstring& key, bool def) { return ReadFlag(doc, kMain, key, def); }
void WriteField(IniDocument& doc, const std::wstring& key, const std::wstring& value) {
    WriteText(doc, kMain, key, value);
}
void WriteField(IniDocument& doc, const std::wstring& key, bool value) {
    doc.WriteBool("Main", ToWindows1252(key), value);
}
}  // namespace

TMainConfig::TMainConfig() { ResetDefaults(); }

void TMainConfig::ResetDefaults() {
    FileName.clear();
#define FOLIVEX_SETTINGS_DEFAULT(type, name, def) name = def;
    FOLIVEX_MAIN_SETTINGS(FOLIVEX_SETTINGS_DEFAULT)
#undef FOLIVEX_SETTINGS_DEFAULT
    PluginPathList.clear();
    PluginList.clear();
}

void TMainConfig::LoadFromFile(const std::wstring& path) {
    ResetDefaults();
    FileName = FullPath(path);
    const IniDocument doc = IniDocument::Open(FileName);
#define FOLIVEX_SETTINGS_READ(type, name, def) name = ReadField(doc, L"" #name, name);
    FOLIVEX_MAIN_SETTINGS(FOLIVEX_SETTINGS_READ)
#undef FOLIVEX_SETTINGS_READ

    // The lists are read by position: a key that a hand-edited file repeats keeps its own
    // value instead of the first one's, so nothing the file holds is lost by the next save.
    for (const auto& [key, value] : doc.ReadSectionPairs("PluginPathList"))
        PluginPathList.push_back(FromWindows1252(value));
    for (const auto& [key, value] : doc.ReadSectionPairs("PluginList"))
        PluginList.push_back({FromWindows1252(key), FromWindows1252(value)});
}

void TMainConfig::SaveToFile() const {
    if (FileName.empty()) throw Error(ErrorKind::NoSettingsFile, L"No configuration file selected");
    // An empty name is simply not written.
    for (const TPluginEntry& p : PluginList)
        if (!p.Name.empty()) CheckStoredName(p.Name, NameRole::Key);

    // Made again on the file's new content when another program changed it meanwhile.
    ChangeFile(FileName, [&](IniDocument& doc) {
#define FOLIVEX_SETTINGS_WRITE(type, name, def) WriteField(doc, L"" #name, name);
        FOLIVEX_MAIN_SETTINGS(FOLIVEX_SETTINGS_WRITE)
#undef FOLIVEX_SETTINGS_WRITE

        // The lists are rebuilt at the end of the file; every copy of a repeated list section
        // goes, so that no stale entry survives in a later one.
        doc.EraseEverySection("PluginPathList");
        for (size_t i = 0; i < PluginPathList.size(); ++i)
            WriteText(doc, kPluginPathList, std::to_wstring(i + 1), PluginPathList[i]);
        // Names equal but for ASCII case end in one line: the first's name and place, the
        // last's path. An empty name is not written.
        doc.EraseEverySection("PluginList");
        for (const TPluginEntry& p : PluginList) WriteText(doc, kPluginList, p.Name, p.Path);
    });
}

std::wstring TMainConfig::ResolvePath(const std::wstring& path) const { return folivex::ResolvePath(path, FileName); }

std::wstring TMainConfig::SchemeFilePath() const {
    return ForSetting(L"SchemeFile", [&] { return ResolvePath(SchemeFile.empty() ? std::wstring(L"Scheme.ini") : SchemeFile); });
}

}  // namespace folivex
