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
}  // namespace

TMainConfig::TMainConfig() { ResetDefaults(); }

void TMainConfig::ResetDefaults() {
    FileName.clear();
    LastScheme.clear();
    Language = L"English.lng";
    WdxFolder.clear();
    SchemeFile.clear();
    TCIni.clear();
    UnloadingFile.clear();
    Wdx_lng.clear();
    Run = false;
    AssocSchemExt = false;
    KnownPlugin = false;
    VerifyWdx = false;
    MaskEditBox = false;
    DisableEditBoxCompletly = false;
    CheckBeforeSave = true;
    RememberLast = true;
    PluginPathList.clear();
    PluginList.clear();
}

void TMainConfig::LoadFromFile(const std::wstring& path) {
    ResetDefaults();
    FileName = FullPath(path);
    const IniDocument doc = IniDocument::Open(FileName, IniMode::Reading);
    LastScheme = ReadText(doc, kMain, L"LastScheme", LastScheme);
    Language = ReadText(doc, kMain, L"Language", Language);
    WdxFolder = ReadText(doc, kMain, L"WdxFolder", WdxFolder);
    SchemeFile = ReadText(doc, kMain, L"SchemeFile", SchemeFile);
    TCIni = ReadText(doc, kMain, L"TCIni", TCIni);
    UnloadingFile = ReadText(doc, kMain, L"UnloadingFile", UnloadingFile);
    Wdx_lng = ReadText(doc, kMain, L"Wdx_lng", Wdx_lng);
    Run = ReadFlag(doc, kMain, L"Run", Run);
    AssocSchemExt = ReadFlag(doc, kMain, L"AssocSchemExt", AssocSchemExt);
    KnownPlugin = ReadFlag(doc, kMain, L"KnownPlugin", KnownPlugin);
    VerifyWdx = ReadFlag(doc, kMain, L"VerifyWdx", VerifyWdx);
    MaskEditBox = ReadFlag(doc, kMain, L"MaskEditBox", MaskEditBox);
    DisableEditBoxCompletly = ReadFlag(doc, kMain, L"DisableEditBoxCompletly", DisableEditBoxCompletly);
    CheckBeforeSave = ReadFlag(doc, kMain, L"CheckBeforeSave", CheckBeforeSave);
    RememberLast = ReadFlag(doc, kMain, L"RememberLast", RememberLast);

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

    SafeWrite w = BeginSafeWrite(FileName);
    IniDocument& doc = w.document;
    WriteText(doc, kMain, L"LastScheme", LastScheme);
    WriteText(doc, kMain, L"Language", Language);
    WriteText(doc, kMain, L"WdxFolder", WdxFolder);
    WriteText(doc, kMain, L"SchemeFile", SchemeFile);
    WriteText(doc, kMain, L"TCIni", TCIni);
    WriteText(doc, kMain, L"UnloadingFile", UnloadingFile);
    WriteText(doc, kMain, L"Wdx_lng", Wdx_lng);
    doc.WriteBool("Main", "Run", Run);
    doc.WriteBool("Main", "AssocSchemExt", AssocSchemExt);
    doc.WriteBool("Main", "KnownPlugin", KnownPlugin);
    doc.WriteBool("Main", "VerifyWdx", VerifyWdx);
    doc.WriteBool("Main", "MaskEditBox", MaskEditBox);
    doc.WriteBool("Main", "DisableEditBoxCompletly", DisableEditBoxCompletly);
    doc.WriteBool("Main", "CheckBeforeSave", CheckBeforeSave);
    doc.WriteBool("Main", "RememberLast", RememberLast);

    // The lists are rebuilt at the end of the file; every copy of a repeated list section
    // goes, so that no stale entry survives in a later one.
    doc.EraseEverySection("PluginPathList");
    for (size_t i = 0; i < PluginPathList.size(); ++i)
        WriteText(doc, kPluginPathList, std::to_wstring(i + 1), PluginPathList[i]);
    // Names equal but for ASCII case end in one line: the first's name and place, the
    // last's path. An empty name is not written.
    doc.EraseEverySection("PluginList");
    for (const TPluginEntry& p : PluginList) WriteText(doc, kPluginList, p.Name, p.Path);

    CommitSafeWrite(w, FileName);
}

std::wstring TMainConfig::ResolvePath(const std::wstring& path) const { return folivex::ResolvePath(path, FileName); }

std::wstring TMainConfig::SchemeFilePath() const {
    return ForSetting(L"SchemeFile", [&] { return ResolvePath(SchemeFile.empty() ? std::wstring(L"Scheme.ini") : SchemeFile); });
}

}  // namespace folivex
