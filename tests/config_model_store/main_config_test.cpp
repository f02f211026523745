// TMainConfig against real files: the bytes it writes and what it makes of hand-written files.
#include <gtest/gtest.h>

#include "config_model/error.h"
#include "config_model/main_config.h"
#include "test_support.h"

namespace folivex {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The [Main] section at its defaults, with the keys in the order a new file gets them. No list
// section follows, because empty lists are not written.
const std::string kDefaultMain =
    "[Main]\r\nLastScheme=\r\nLanguage=English.lng\r\nWdxFolder=\r\nSchemeFile=\r\nTCIni=\r\nUnloadingFile=\r\n"
    "Wdx_lng=\r\nRun=0\r\nAssocSchemExt=0\r\nKnownPlugin=0\r\nVerifyWdx=0\r\nMaskEditBox=0\r\n"
    "DisableEditBoxCompletly=0\r\nCheckBeforeSave=1\r\nRememberLast=1\r\n";

TEST(MainConfig, MissingFileGivesDefaultsAndSavingCreatesFileAndFolder) {
    TempDir dir;
    TMainConfig c;
    // Values set before the load must not survive it: a missing file resets the scheme name and
    // the plugin list as well.
    c.LastScheme = L"stale";
    c.PluginList.push_back({L"x", L"y"});
    // The path is stored with ".." resolved, although "sub" does not exist. The folder "new" is
    // created by the save, not by the load.
    c.LoadFromFile(dir / L"sub\\..\\new\\Folivex.ini");
    EXPECT_EQ(c.FileName, dir / L"new\\Folivex.ini");
    EXPECT_EQ(c.LastScheme, L"");
    EXPECT_EQ(c.Language, L"English.lng");
    EXPECT_FALSE(c.Run);
    EXPECT_TRUE(c.CheckBeforeSave);
    EXPECT_TRUE(c.RememberLast);
    EXPECT_TRUE(c.PluginList.empty());
    c.SaveToFile();
    EXPECT_EQ(ReadBytes(dir / L"new\\Folivex.ini"), kDefaultMain);
}

TEST(MainConfig, EveryFieldRoundTripsAndListsAreWrittenAtTheEnd) {
    TempDir dir;
    TMainConfig c;
    c.LoadFromFile(dir / L"Folivex.ini");
    c.LastScheme = L"Größe";
    c.Language = L"Deutsch.lng";
    c.WdxFolder = L"%COMMANDER_PATH%\\Plugins";
    c.SchemeFile = L"..\\Schemes.ini";
    c.TCIni = L"C:\\TC\\wincmd.ini";
    c.UnloadingFile = L"u.txt";
    c.Wdx_lng = L"w.lng";
    c.Run = c.AssocSchemExt = c.KnownPlugin = c.VerifyWdx = c.MaskEditBox = c.DisableEditBoxCompletly = true;
    // These two default to true, so false is the value that proves they are really stored and
    // read.
    c.CheckBeforeSave = c.RememberLast = false;
    // The two lists are stored differently: paths get the keys 1, 2 and so on, while a plugin uses
    // its Name as the key and its Path as the value.
    c.PluginPathList = {L"C:\\a", L"b"};
    c.PluginList = {{L"FileInfo", L"C:\\p\\fileinfo.wdx"}, {L"Ärger", L"x.wdx64"}};
    c.SaveToFile();
    // The file holds Windows-1252 bytes: F6 is "ö", DF is "ß", C4 is "Ä". The literal is broken
    // after \xDF because the "e" that follows would be read as another hex digit; the "r" after
    // \xC4 needs no break.
    EXPECT_EQ(ReadBytes(dir / L"Folivex.ini"),
              "[Main]\r\nLastScheme=Gr\xF6\xDF" "e\r\nLanguage=Deutsch.lng\r\nWdxFolder=%COMMANDER_PATH%\\Plugins\r\n"
              "SchemeFile=..\\Schemes.ini\r\nTCIni=C:\\TC\\wincmd.ini\r\nUnloadingFile=u.txt\r\nWdx_lng=w.lng\r\n"
              "Run=1\r\nAssocSchemExt=1\r\nKnownPlugin=1\r\nVerifyWdx=1\r\nMaskEditBox=1\r\n"
              "DisableEditBoxCompletly=1\r\nCheckBeforeSave=0\r\nRememberLast=0\r\n\r\n"
              "[PluginPathList]\r\n1=C:\\a\r\n2=b\r\n\r\n"
              "[PluginList]\r\nFileInfo=C:\\p\\fileinfo.wdx\r\n\xC4rger=x.wdx64\r\n");
    // A second object does the reading, so no value can be left over from the one that saved.
    TMainConfig d;
    d.LoadFromFile(dir / L"Folivex.ini");
    EXPECT_EQ(d.LastScheme, c.LastScheme);
    EXPECT_EQ(d.Language, c.Language);
    EXPECT_EQ(d.WdxFolder, c.WdxFolder);
    EXPECT_EQ(d.SchemeFile, c.SchemeFile);
    EXPECT_EQ(d.TCIni, c.TCIni);
    EXPECT_EQ(d.UnloadingFile, c.UnloadingFile);
    EXPECT_EQ(d.Wdx_lng, c.Wdx_lng);
    EXPECT_EQ(d.PluginPathList, c.PluginPathList);
    ASSERT_EQ(d.PluginList.size(), 2u);
    EXPECT_EQ(d.PluginList[1].Name, L"Ärger");
    EXPECT_EQ(d.PluginList[1].Path, L"x.wdx64");
    EXPECT_TRUE(d.Run && d.AssocSchemExt && d.KnownPlugin && d.VerifyWdx && d.MaskEditBox &&
                d.DisableEditBoxCompletly);
    EXPECT_FALSE(d.CheckBeforeSave || d.RememberLast);
}

TEST(MainConfig, HandWrittenFileLoadsAndSavesAsThePartSays) {
    TempDir dir;
    const std::wstring file = dir / L"Folivex.ini";
    // The lists stand before and between other sections, [Main] holds an unknown key and lacks
    // most known ones, and "Alpha" occurs twice in different case.
    WriteBytes(file,
               "; top comment\r\n"
               "[PluginList]\r\nAlpha=a1.wdx\r\n=orphan\r\nbeta=b.wdx\r\nALPHA=a2.wdx\r\n"
               "[Main]\r\nCustom=keep me\r\nLanguage=\r\nRun=true\r\nRememberLast=10\r\n"
               "[PluginPathList]\r\n7=seven\r\n2=two\r\n"
               "[Other]\r\nz=1\r\n");
    TMainConfig c;
    c.LoadFromFile(file);
    EXPECT_EQ(c.Language, L"");  // present but empty: no default
    EXPECT_FALSE(c.Run);         // "true" is not "1"
    // "10" counts as set, and the save below turns it into "1".
    EXPECT_TRUE(c.RememberLast);
    // File order decides, not the number in the key: 7 stands before 2, and the save renumbers
    // them 1 and 2.
    EXPECT_EQ(c.PluginPathList, (TUnicodeStringArray{L"seven", L"two"}));
    // Read by position: a repeated key keeps its own value; "=orphan" gives an empty name
    // (which is not written back).
    ASSERT_EQ(c.PluginList.size(), 4u);
    EXPECT_EQ(c.PluginList[1].Name, L"");
    EXPECT_EQ(c.PluginList[1].Path, L"orphan");
    EXPECT_EQ(c.PluginList[3].Name, L"ALPHA");
    EXPECT_EQ(c.PluginList[3].Path, L"a2.wdx");
    // On saving, "ALPHA" matches the "Alpha" already written, so the later value replaces a1.wdx
    // while the first spelling and position stay.
    c.PluginList[3].Path = L"later.wdx";
    c.SaveToFile();
    // Keys already in [Main] keep their place, unknown ones included, and missing keys are
    // appended behind them. The list sections are removed and written anew at the end, which puts
    // [Other] before them.
    EXPECT_EQ(ReadBytes(file),
              "; top comment\r\n"
              "[Main]\r\nCustom=keep me\r\nLanguage=\r\nRun=0\r\nRememberLast=1\r\nLastScheme=\r\nWdxFolder=\r\n"
              "SchemeFile=\r\nTCIni=\r\nUnloadingFile=\r\nWdx_lng=\r\nAssocSchemExt=0\r\nKnownPlugin=0\r\n"
              "VerifyWdx=0\r\nMaskEditBox=0\r\nDisableEditBoxCompletly=0\r\nCheckBeforeSave=1\r\n\r\n"
              "[Other]\r\nz=1\r\n\r\n"
              "[PluginPathList]\r\n1=seven\r\n2=two\r\n\r\n"
              "[PluginList]\r\nAlpha=later.wdx\r\nbeta=b.wdx\r\n");
    // Four entries became two: the pair differing only in case was merged and the nameless one
    // dropped.
    c.LoadFromFile(file);
    ASSERT_EQ(c.PluginList.size(), 2u);
    EXPECT_EQ(c.PluginList[0].Name, L"Alpha");
}

TEST(MainConfig, EmptyListsLeaveNoSection) {
    TempDir dir;
    const std::wstring file = dir / L"Folivex.ini";
    // The second [PluginList] must go too, or "stale" would come back as a plugin on the next
    // load. The file also has no [Main], so the save has to create it.
    WriteBytes(file, "[PluginPathList]\r\n1=a\r\n[PluginList]\r\nx=y\r\n[PluginList]\r\nstale=z\r\n");
    TMainConfig c;
    c.LoadFromFile(file);
    c.PluginPathList.clear();
    c.PluginList.clear();
    c.SaveToFile();
    EXPECT_EQ(ReadBytes(file), kDefaultMain);
}

TEST(MainConfig, RefusedSavesWriteNothing) {
    TempDir dir;
    TMainConfig c;
    try {
        c.SaveToFile();
        // FAIL leaves the test at once, so the handler below sees only what SaveToFile threw.
        FAIL() << "saved without a file name";
    } catch (const Error& e) {
        EXPECT_EQ(e.Message(), L"No configuration file selected");
    }
    const std::wstring file = dir / L"Folivex.ini";
    WriteBytes(file, "[Main]\r\nRun=1\r\n");
    c.LoadFromFile(file);
    // Neither name can be a key: "a=b" would be split at its first "=", and a line starting with
    // ";" is a comment.
    for (const wchar_t* name : {L"a=b", L";a"}) {
        // The valid entry comes first, so a save that checked names only while writing would be
        // caught by the unchanged bytes.
        c.PluginList = {{L"ok", L"1"}, {name, L"2"}};
        EXPECT_THROW(c.SaveToFile(), Error) << test::Narrow(name);
        EXPECT_EQ(ReadBytes(file), "[Main]\r\nRun=1\r\n");
        // The folder still holds just the settings file, so a refused save leaves no temporary
        // file behind either.
        EXPECT_EQ(test::CountEntries(dir.Path()), 1);
    }
}

TEST(MainConfig, UnreadableFileFailsWithDefaultsAndTheNewFileName) {
    TempDir dir;
    const std::wstring file = dir / L"Folivex.ini";
    WriteBytes(file, "[Main]\r\nLastScheme=x\r\n");
    // Share mode 0 makes every other attempt to open the file fail until the handle is closed,
    // even from this process.
    HANDLE lock = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    TMainConfig c;
    c.Language = L"other";
    EXPECT_THROW(c.LoadFromFile(file), Error);
    CloseHandle(lock);
    // The new name and the defaults are in place although reading failed, so neither the earlier
    // "other" nor the "x" from the file shows up.
    EXPECT_EQ(c.FileName, file);
    EXPECT_EQ(c.Language, L"English.lng");
    EXPECT_EQ(c.LastScheme, L"");
}

// A hand-edited file may repeat a key; the lists are read by position, so the save keeps all.
TEST(MainConfig, RepeatedListKeysKeepEveryValue) {
    TempDir dir;
    const std::wstring file = dir / L"Folivex.ini";
    // Looking key 7 up by name would give "a" twice and lose "c"; reading by position keeps all
    // three, and the save numbers them 1 to 3.
    WriteBytes(file, "[PluginPathList]\r\n7=a\r\n2=b\r\n7=c\r\n\r\n[PluginList]\r\nx=1\r\ny=2\r\n");
    TMainConfig c;
    c.LoadFromFile(file);
    EXPECT_EQ(c.PluginPathList, (TUnicodeStringArray{L"a", L"b", L"c"}));
    c.SaveToFile();
    EXPECT_NE(ReadBytes(file).find("[PluginPathList]\r\n1=a\r\n2=b\r\n3=c\r\n"), std::string::npos);
}

TEST(MainConfig, PathsResolveAgainstTheSettingsFolder) {
    TempDir dir;
    // The plugin path below depends on this variable, so a value set on the machine running the
    // test must not reach it.
    test::ScopedEnv noCommander(L"COMMANDER_PATH", nullptr);
    TMainConfig c;
    c.LoadFromFile(dir / L"cfg\\Folivex.ini");
    // An empty SchemeFile means Scheme.ini beside the settings file. A relative one starts from
    // that folder too, so "..\other.ini" leaves cfg. Nothing has to exist on disk for this.
    EXPECT_EQ(c.SchemeFilePath(), dir / L"cfg\\Scheme.ini");
    c.SchemeFile = L"..\\other.ini";
    EXPECT_EQ(c.SchemeFilePath(), dir / L"other.ini");
    // Without a COMMANDER_PATH the variable stands for the settings folder.
    EXPECT_EQ(c.ResolvePath(L"%COMMANDER_PATH%\\Plugins"), dir / L"cfg\\Plugins");
    // The reset also forgets the file name, so a save is refused until a file is loaded again.
    c.ResetDefaults();
    EXPECT_EQ(c.FileName, L"");
}

}  // namespace
}  // namespace folivex
