// The "WDX-Plugins" page on the test display: the list and its edits, the folder scan, the
// plugin check, and the WDX actions of "Allgemein". Plugins are the test plugins of both
// processors (their log shows what was loaded and released).
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "form_harness.h"
#include "wdx_host/isolated_check.h"
#include "wdx_test_plugins.h"

namespace folivex {
namespace {

using test::FormHarness;
using test::Narrow;
using test::ReadBytes;
using test::WriteBytes;
using ui::MessageKind;

// The processor of this build and the other one, as the test plugin folders name them.
const std::wstring kOwn = sizeof(void*) == 8 ? L"x64" : L"x86";
const std::wstring kForeign = sizeof(void*) == 8 ? L"x86" : L"x64";

std::wstring NotFound(const std::wstring& folder) { return L"WDX-Ordner \u201E" + folder + L"\u201C nicht gefunden."; }
const std::wstring kLoadable = L"Plugin ist ladbar.";
const std::wstring kNotLoadable = L"Plugin ist nicht ladbar: Windows l\u00E4dt die Datei nicht, oder ihr fehlen die Funktionen eines WDX-Plugins.";
const std::wstring kBusy = L"Plugins werden gepr\u00fcft \u2026";
const std::wstring kHung = L"Plugin antwortet nicht.";
const std::wstring kCrashed = L"Plugin abgest\u00fcrzt.";
std::wstring Found(int count) { return std::to_wstring(count) + L" passende WDX-Plugins gefunden."; }
// What follows the count for files skipped for the other processor, and for any other refusal.
// `names`: the files named in the status.
std::wstring SkippedForeign(int count, const std::wstring& names) {
    return L" " + std::to_wstring(count) + L" \u00fcbersprungen, f\u00fcr einen anderen Prozessor gebaut: " + names + L".";
}
std::wstring SkippedNotLoadable(int count, const std::wstring& names) {
    return L" " + std::to_wstring(count) + L" \u00fcbersprungen, nicht ladbar: " + names + L".";
}
// "Auswahl prüfen" on a plugin of the other processor names the build that loads it.
const std::wstring kForeignStatus = std::wstring(L"Das Plugin ist f\u00fcr einen anderen Prozessor gebaut; laden kann es das ") +
                                    (sizeof(void*) == 8 ? L"32-Bit-Programm (x86)" : L"64-Bit-Programm (x64)") +
                                    L" von FolivexConfig.";

// A short time limit for plugins that hang, for one test.
struct ShortTimeLimit {
    // The limit is a global setting, so the tests that use this declare it as their first local:
    // it then holds until the rest of the test is torn down. The destructor also runs when a fatal
    // assertion leaves the test early. It sets a fixed 10000 and does not restore a value read
    // before.
    ShortTimeLimit() { SetPluginTimeLimit(4000); }
    ~ShortTimeLimit() { SetPluginTimeLimit(10000); }
};

// One "name=path" line per entry in list order, so a single string comparison covers the count,
// the order and both texts. Expected texts with umlauts have to go through Narrow as well to
// match.
std::string Entries(const TPluginEntryArray& list) {
    std::string s;
    for (const TPluginEntry& e : list) s += Narrow(e.Name) + "=" + Narrow(e.Path) + "\n";
    return s;
}

// Takes the list by value, so sorting leaves the form's own list alone. Used for scan results,
// whose order follows the directory listing. Names compare by character code, which puts capitals
// before small letters.
std::string SortedEntries(TPluginEntryArray list) {
    std::sort(list.begin(), list.end(), [](const TPluginEntry& a, const TPluginEntry& b) { return a.Name < b.Name; });
    return Entries(list);
}

// Reads the control and not the settings list. The two can differ, as after a scan that stops with
// an error, so tests compare this with literal names or with Names of the settings list.
std::string Items(const ui::ListBox& list) {
    std::string s;
    for (int i = 0; i < list.Count(); ++i) s += Narrow(list.Item(i)) + "\n";
    return s;
}

std::string Names(const TPluginEntryArray& list) {
    std::string s;
    for (const TPluginEntry& e : list) s += Narrow(e.Name) + "\n";
    return s;
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa". Callers include the leading space or the line end in the word to avoid hits
// inside longer log words.
size_t Occurrences(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// The bytes are read as unsigned char because a plain char above 127 may be negative, and the
// shift would then give a negative index. The byte 0xDC gives 13 and 12, hence "dc".
std::string Hex(const std::string& bytes) {
    std::string s;
    for (unsigned char c : bytes) {
        s += "0123456789abcdef"[c >> 4];
        s += "0123456789abcdef"[c & 15];
    }
    return s;
}

// The settings file's path as a plugin receives it in its default-parameters record.
std::string AnsiHex(const std::wstring& text) {
    // The first call has no buffer and returns the number of bytes needed. The length is passed
    // explicitly, so no terminator is counted or written, and the "00" at the end is added for it:
    // "C:\" becomes "433a5c00". With the terminator in the pattern, a longer path that merely
    // begins the same does not match.
    const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    return Hex(bytes) + "00";
}

// A test writes the settings file, starts the form, works its controls and then compares three
// things: the status line, the list in memory and in the list box, and the log the test plugins
// write. The log is the evidence for what was loaded, since the form itself does not show it.
class WdxPage : public ::testing::Test {
protected:
    // The file has to be written before the form starts, because the form reads its list at the
    // start. With an empty string nothing is written. F() and the helpers built on it may be used
    // only after this call.
    TConfigForm& Start(const std::string& settings = {}) {
        if (!settings.empty()) WriteBytes(h.DefaultSettingsPath(), settings);
        return h.Start();
    }
    TConfigForm& F() { return h.Form(); }

    // Creates one level only, so the parent must exist already: "plugins" has to be made before
    // "plugins\d.wdx". A folder that already exists counts as a failure. The check is not fatal
    // because a fatal one cannot be used in a function that returns a value.
    std::wstring MakeFolder(const std::wstring& name) {
        const std::wstring path = h.Dir() / name;
        EXPECT_TRUE(CreateDirectoryW(path.c_str(), nullptr)) << Narrow(path);
        return path;
    }
    // A copy of a test plugin under another name.
    static void PutPlugin(const std::wstring& processor, const wchar_t* variant, const std::wstring& target) {
        // FALSE lets the copy overwrite an existing target. A failure here leaves only this
        // helper, and the calling test runs on, so later failures may just follow from a plugin
        // that was not copied.
        ASSERT_TRUE(CopyFileW(test::TestPluginPath(processor, variant).c_str(), target.c_str(), FALSE))
            << Narrow(target) << " from " << Narrow(test::TestPluginPath(processor, variant));
    }

    // Leaves the list selection alone, and that decides what the click does: with an entry
    // selected it is overwritten, without one a new entry is appended.
    void TypePlugin(const std::wstring& name, const std::wstring& path) {
        F().Plugins().PluginNameEdit->SetText(name);
        F().Plugins().PluginFileEdit->SetText(path);
        F().Plugins().AddPluginButton->Click();
        ui::ProcessPendingMessages();
    }
    // Messages still queued after the click are handled before returning, so the checks that
    // follow see the page in its settled state.
    void Click(ui::Button* button) {
        button->Click();
        ui::ProcessPendingMessages();
    }
    std::wstring Status() { return F().Plugins().PluginStatusLabel->Text(); }
    // Reads the file afresh at each call and gets everything logged since the test began, so
    // counts add up over several clicks. An empty result means that no test plugin ran any of its
    // logging code.
    std::string Log() { return test::ReadPluginLog(logFile); }

    // Every plugin library loaded so far has been released again.
    void ExpectNothingLoaded(const std::vector<std::wstring>& paths) {
        // Two different views: the log also covers plugins loaded in a child process, while
        // GetModuleHandleW sees this process only and does not itself add a reference. A plugin
        // whose process was ended while it hung leaves an attach without a detach, so the tests
        // with hanging plugins do not call this.
        const std::string log = Log();
        EXPECT_EQ(Occurrences(log, " attach\n"), Occurrences(log, " detach\n")) << log;
        for (const std::wstring& path : paths) EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr) << Narrow(path);
    }
    // Every plugin that was handed default parameters got the settings file's full path.
    void ExpectSettingsPathHandedOver(size_t times) {
        // The first count says how often defaults were handed over, the second how often the
        // expected path was in them. Requiring the same number for both rules out a call with some
        // other path. The number is the total for the test so far.
        const std::string log = Log();
        EXPECT_EQ(Occurrences(log, " ContentSetDefaultParams "), times) << log;
        EXPECT_EQ(Occurrences(log, AnsiHex(F().Settings->FileName)), times) << log;
    }

    FormHarness h;
    test::TempDir logDir;
    // The order of these members matters: the file name is built from logDir, and logEnv takes the
    // pointer to this string. They are destroyed in reverse, so the variable goes before the
    // string and the folder do.
    std::wstring logFile = logDir / L"plugins.log";
    test::ScopedEnv logEnv{test::kPluginLogVariable, logFile.c_str()};
};

// The child processes of this process now: a plugin-check child is this program started
// again. A process's parent is known by its id only, which may have been another's before
// (other test programs share the system), so the program's name is compared too.
size_t ChildProcesses() {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring path(self, length);
    const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    size_t count = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        count += entry.th32ParentProcessID == GetCurrentProcessId() && _wcsicmp(entry.szExeFile, name.c_str()) == 0;
    CloseHandle(snapshot);
    return count;
}

// Handles messages for `milliseconds`, or until `done` holds.
template <class Done>
bool PumpFor(DWORD milliseconds, const Done& done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > milliseconds) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        ui::ProcessPendingMessages();
    }
    return true;
}

// --- The page ---------------------------------------------------------------------------

TEST_F(WdxPage, NoPluginCheckChildStartsBeforeAPluginActionOrAPageThatAsksPlugins) {
    // The children of earlier windows are gone first.
    ASSERT_TRUE(PumpFor(20000, [] { return ChildProcesses() == 0; }));
    // The remembered scheme's line 5 names a listed plugin: it is judged once its page is shown.
    WriteBytes(h.Dir() / L"Scheme.ini", "[Kept]\r\nUse=e\r\nWdxInfo=@Mod=Size@p" + Narrow(test::PluginExtension(kOwn)) + "\r\n");
    TConfigForm& f = Start("[Main]\r\nLastScheme=Kept\r\n[PluginList]\r\np" + Narrow(test::PluginExtension(kOwn)) + "=" +
                           Narrow(test::TestPluginPath(kOwn, L"all_exports")) + "\r\n");
    // A while for one to start, had the start asked for it.
    EXPECT_FALSE(PumpFor(1000, [] { return ChildProcesses() > 0; }));
    // The plugins page starts one ahead of its first check once shown.
    f.Pages->SetActivePage(f.WdxPage);
    EXPECT_TRUE(PumpFor(20000, [] { return ChildProcesses() > 0; }));
}

TEST_F(WdxPage, ControlsSitWhereTheLayoutSaysWithTheirCaptions) {
    TConfigForm& f = Start();
    f.Pages->SetActivePage(f.WdxPage);
    ui::ProcessPendingMessages();
    EXPECT_EQ(Narrow(f.WdxPage->Text()), "WDX-Plugins");
    const int editWidth = std::max(f.WdxBox->ClientWidth() - 565 - 18, 150);
    const int labelWidth = std::max(f.WdxBox->ClientWidth() - 405 - 18, 300);
    const ui::ScrollBox& box = *f.WdxBox;
    test::ExpectBounds({
        {L"Bekannte Plugins:", f.Plugins().PluginListLabel, 16, 16, 365, 20},
        {L"list", f.Plugins().PluginListBox, 16, 40, 365, 466},
        // Each label a pixel above where it was made: its text on the line of its edit's.
        {L"Pluginname:", test::GermanChildByKey(box, keys::PluginNameLabel), 405, 27, 155, 20},
        {L"name edit", f.Plugins().PluginNameEdit, 565, 24, editWidth, 25},
        {L"Datei:", test::GermanChildByKey(box, keys::PluginFileLabel), 405, 63, 155, 20},
        {L"file edit", f.Plugins().PluginFileEdit, 565, 60, editWidth, 25},
        {L"Hinzufügen/Aktualisieren", test::GermanChildByKey(box, keys::AddPluginButton), 405, 100, 190, 29},
        {L"Entfernen", test::GermanChildByKey(box, keys::RemovePluginButton), 405, 136, 190, 29},
        {L"Ordner einlesen", test::GermanChildByKey(box, keys::ScanFolderButton), 405, 172, 190, 29},
        {L"Auswahl prüfen", test::GermanChildByKey(box, keys::CheckPluginButton), 405, 208, 190, 29},
        // The status line shows nothing yet and keeps no room: the hint stands in its place.
        {L"hint", test::GermanChildByKey(box, keys::PluginNameHint), 405, 254, labelWidth, 40},
    }, f.CurrentDpi());
    EXPECT_EQ(f.Plugins().AddPluginButton, test::GermanChildByKey(box, keys::AddPluginButton));
    EXPECT_EQ(f.Plugins().RemovePluginButton, test::GermanChildByKey(box, keys::RemovePluginButton));
    EXPECT_EQ(f.Plugins().ScanFolderButton, test::GermanChildByKey(box, keys::ScanFolderButton));
    EXPECT_EQ(f.Plugins().CheckPluginButton, test::GermanChildByKey(box, keys::CheckPluginButton));
    EXPECT_EQ(Status(), L"");
    EXPECT_TRUE(f.Plugins().PluginStatusLabel->WordWrap());
}

TEST_F(WdxPage, StartFillsTheListInStoredOrderAndAClickShowsTheEntryAsStored) {
    // The names are deliberately not in alphabetical order, so a list box that sorts would fail.
    // The paths cover a variable, an absolute path and a relative one, and each has to appear in
    // the edit without being resolved.
    const std::string settings =
        "[Main]\r\nWdxFolder=x\r\n[PluginList]\r\nzeta.wdx=%COMMANDER_PATH%\\zeta.wdx\r\nAlpha.wdx64=C:\\p\\a.wdx64\r\n"
        "mid=rel\\mid.wdx\r\n";
    TConfigForm& f = Start(settings);
    EXPECT_EQ(Items(*f.Plugins().PluginListBox), "zeta.wdx\nAlpha.wdx64\nmid\n");
    // Nothing is selected after the start, so an add made right away appends instead of
    // overwriting the first entry.
    EXPECT_EQ(f.Plugins().PluginListBox->ItemIndex(), -1);
    test::ClickListItem(*f.Plugins().PluginListBox, 0);
    EXPECT_EQ(Narrow(f.Plugins().PluginNameEdit->Text()), "zeta.wdx");
    EXPECT_EQ(Narrow(f.Plugins().PluginFileEdit->Text()), "%COMMANDER_PATH%\\zeta.wdx");
    test::ClickListItem(*f.Plugins().PluginListBox, 2);
    EXPECT_EQ(Narrow(f.Plugins().PluginNameEdit->Text()), "mid");
    EXPECT_EQ(Narrow(f.Plugins().PluginFileEdit->Text()), "rel\\mid.wdx");
    // Filling the list and selecting entries must not load plugins.
    EXPECT_TRUE(Log().empty());
}

// --- Add, update, remove ------------------------------------------------------------------

TEST_F(WdxPage, AddAppendsWithoutSelectionOverwritesTheSelectedEntryAndRemoveClearsTheSelection) {
    const std::string settings = "[PluginList]\r\none=C:\\1.wdx\r\ntwo=C:\\2.wdx\r\nthree=C:\\3.wdx\r\n";
    TConfigForm& f = Start(settings);
    auto& list = f.Settings->PluginList;

    // Selected: the entry is overwritten in place, both texts trimmed, the path as typed.
    test::ClickListItem(*f.Plugins().PluginListBox, 1);
    // The path has a variable, a ".." and a folder that does not exist. It is stored unchanged, so
    // an add neither resolves the path nor looks whether the file is there.
    TypePlugin(L"  zwei.wdx ", L"\t %COMMANDER_PATH%\\..\\missing\\2.wdx  ");
    EXPECT_EQ(Entries(list), "one=C:\\1.wdx\nzwei.wdx=%COMMANDER_PATH%\\..\\missing\\2.wdx\nthree=C:\\3.wdx\n");
    EXPECT_EQ(Items(*f.Plugins().PluginListBox), "one\nzwei.wdx\nthree\n");
    EXPECT_EQ(f.Plugins().PluginListBox->ItemIndex(), 1);

    // Still selected after the update: a second add overwrites the same entry again.
    TypePlugin(L"deux", L"C:\\deux.wdx");
    EXPECT_EQ(Entries(list), "one=C:\\1.wdx\ndeux=C:\\deux.wdx\nthree=C:\\3.wdx\n");

    // Remove: later entries move down, nothing stays selected, both edits are cleared.
    Click(f.Plugins().RemovePluginButton);
    EXPECT_EQ(Entries(list), "one=C:\\1.wdx\nthree=C:\\3.wdx\n");
    EXPECT_EQ(Items(*f.Plugins().PluginListBox), "one\nthree\n");
    EXPECT_EQ(f.Plugins().PluginListBox->ItemIndex(), -1);
    EXPECT_EQ(f.Plugins().PluginNameEdit->Text(), L"");
    EXPECT_EQ(f.Plugins().PluginFileEdit->Text(), L"");

    // Without a selection "Entfernen" and "Auswahl prüfen" do nothing, and an add appends
    // (no check for duplicate names) and selects the new entry.
    Click(f.Plugins().RemovePluginButton);
    Click(f.Plugins().CheckPluginButton);
    EXPECT_EQ(Entries(list), "one=C:\\1.wdx\nthree=C:\\3.wdx\n");
    EXPECT_EQ(Status(), L"");
    TypePlugin(L"one", L"C:\\other.wdx");
    EXPECT_EQ(Entries(list), "one=C:\\1.wdx\nthree=C:\\3.wdx\none=C:\\other.wdx\n");
    EXPECT_EQ(Items(*f.Plugins().PluginListBox), "one\nthree\none\n");
    EXPECT_EQ(f.Plugins().PluginListBox->ItemIndex(), 2);

    // All of it in memory only; no plugin was loaded.
    EXPECT_EQ(ReadBytes(h.DefaultSettingsPath()), settings);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(h.Dialogs().Shown().empty());
}

TEST_F(WdxPage, BlankTextsStoreNothingSilentlyAndNamesTheFileCannotHoldAreRefusedWithAWarning) {
    TConfigForm& f = Start("[PluginList]\r\nkept=C:\\k.wdx\r\n");
    // The entry stays selected throughout the loop. An add that got through would therefore
    // overwrite "kept", and the comparison in the loop would catch it even though the number of
    // entries stayed the same.
    test::ClickListItem(*f.Plugins().PluginListBox, 0);
    struct Case {
        const wchar_t* name;
        const wchar_t* path;
        bool warned;
    };
    // Blank names or paths are dropped without a message. A name with "=" is refused because an
    // ini line is split there: "a=b" would come back as name "a" with the rest in the path. A
    // leading ";" marks a comment line. "  ;x" shows that the name is trimmed before it is
    // checked.
    const Case cases[] = {
        {L"", L"C:\\p.wdx", false},         {L" \t \r\n", L"C:\\p.wdx", false}, {L"name", L"", false},
        {L"name", L"  \t", false},          {L"a=b", L"C:\\p.wdx", true},       {L"=x", L"C:\\p.wdx", true},
        {L";comment", L"C:\\p.wdx", true},  {L"  ;x", L"C:\\p.wdx", true},
    };
    for (const Case& c : cases) {
        // The answer has to be queued before the click, since the warning is shown while the click
        // is still being handled. AllAnswered after the loop then shows that each expected warning
        // really appeared.
        if (c.warned) h.Dialogs().ExpectMessage(MessageKind::Warning, std::nullopt);
        TypePlugin(c.name, c.path);
        EXPECT_EQ(Entries(f.Settings->PluginList), "kept=C:\\k.wdx\n") << Narrow(c.name) << " / " << Narrow(c.path);
        EXPECT_EQ(Items(*f.Plugins().PluginListBox), "kept\n");
    }
    EXPECT_TRUE(h.Dialogs().AllAnswered());
    // The warning says what is wrong with the name.
    EXPECT_NE(h.Dialogs().LastMessage().find(L";x"), std::wstring::npos) << Narrow(h.Dialogs().LastMessage());
    // A ";" inside a name is no problem.
    TypePlugin(L"a;b", L"C:\\p.wdx");
    // Replaces "kept" and does not append, because that entry is still selected.
    EXPECT_EQ(Entries(f.Settings->PluginList), "a;b=C:\\p.wdx\n");
}

TEST_F(WdxPage, TheListReachesTheSettingsFileWithOkOnly) {
    const std::wstring folder = MakeFolder(L"plugins");
    PutPlugin(kOwn, L"all_exports", folder + L"\\scanned.wdx64");
    const std::string settings = "[Main]\r\nWdxFolder=plugins\r\n[PluginList]\r\nold=C:\\old.wdx\r\n";
    TConfigForm& f = Start(settings);
    TypePlugin(L"Gr\u00f6\u00dfe.wdx", L"%COMMANDER_PATH%\\g.wdx");
    Click(f.WdxSettings().ScanNowButton);
    ASSERT_EQ(Status(), Found(1));
    // At this point the typed entry and the scanned one are both in the list in memory, yet the
    // file still has its first content.
    EXPECT_EQ(ReadBytes(h.DefaultSettingsPath()), settings);

    Click(f.OkButton);
    // A separate configuration object reads the file back, so the comparison rests on what was
    // written and not on the form's memory. The umlauts check that the text survives the round
    // trip, and the typed path keeps its variable while the scanned one is absolute.
    TMainConfig saved;
    saved.LoadFromFile(h.DefaultSettingsPath());
    EXPECT_EQ(Entries(saved.PluginList), Narrow(L"old=C:\\old.wdx\nGr\u00f6\u00dfe.wdx=%COMMANDER_PATH%\\g.wdx\n"
                                                L"scanned.wdx64=" + folder + L"\\scanned.wdx64\n"));
}

// --- Folder scan --------------------------------------------------------------------------

TEST_F(WdxPage, ScanTakesTheFilesOfTheMaskThatThisBuildLoadsWithAbsolutePathsAndReleasesThem) {
    const std::wstring folder = MakeFolder(L"plugins");
    PutPlugin(kOwn, L"all_exports", folder + L"\\a.wdx");
    PutPlugin(kOwn, L"all_exports", folder + L"\\b.wdx64");
    PutPlugin(kOwn, L"value_w_only", folder + L"\\c.wdx.bak");
    MakeFolder(L"plugins\\d.wdx");
    PutPlugin(kOwn, L"all_exports", folder + L"\\d.wdx\\inner.wdx64");
    PutPlugin(kOwn, L"all_exports", folder + L"\\e.dll");
    PutPlugin(kOwn, L"no_value", folder + L"\\f.wdx64");       // rejected by the host
    PutPlugin(kForeign, L"all_exports", folder + L"\\g.wdx");  // the other processor's
    ASSERT_TRUE(SetFileAttributesW((folder + L"\\b.wdx64").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    ASSERT_EQ(GetFileAttributesW((folder + L"\\b.wdx64").c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));

    // The folder as typed on "Allgemein" counts, relative to the settings file, not the stored one.
    TConfigForm& f = Start("[Main]\r\nWdxFolder=elsewhere\r\n[PluginList]\r\nold=C:\\old.wdx\r\n");
    f.WdxSettings().WdxFolderEdit->SetText(L"  plugins\\ ");
    Click(f.WdxSettings().ScanNowButton);
    EXPECT_EQ(f.Pages->ActivePage(), f.WdxPage);
    EXPECT_EQ(Narrow(Status()), Narrow(Found(3) + SkippedForeign(1, L"g.wdx") + SkippedNotLoadable(1, L"f.wdx64")));
    ASSERT_EQ(f.Settings->PluginList.size(), 4u);
    EXPECT_EQ(Entries({f.Settings->PluginList[0]}), "old=C:\\old.wdx\n");
    const TPluginEntryArray added(f.Settings->PluginList.begin() + 1, f.Settings->PluginList.end());
    EXPECT_EQ(SortedEntries(added), Narrow(L"a.wdx=" + folder + L"\\a.wdx\nb.wdx64=" + folder + L"\\b.wdx64\nc.wdx.bak=" +
                                          folder + L"\\c.wdx.bak\n"));
    EXPECT_EQ(Items(*f.Plugins().PluginListBox), Names(f.Settings->PluginList));
    EXPECT_EQ(f.Plugins().PluginListBox->ItemIndex(), -1);
    EXPECT_EQ(Narrow(f.Settings->WdxFolder), "elsewhere");

    // Four own-processor plugins were loaded (f.wdx64 too, then rejected); the two with the
    // export got the settings file's full path; all are released.
    const std::string log = Log();
    EXPECT_EQ(Occurrences(log, " attach\n"), 4u) << log;
    EXPECT_EQ(log.find("inner"), std::string::npos);
    ExpectSettingsPathHandedOver(2);
    ExpectNothingLoaded({folder + L"\\a.wdx", folder + L"\\b.wdx64", folder + L"\\c.wdx.bak", folder + L"\\f.wdx64"});

    // A second scan finds the same files already listed.
    const std::string before = Entries(f.Settings->PluginList);
    Click(f.Plugins().ScanFolderButton);
    EXPECT_EQ(Narrow(Status()), Narrow(Found(0) + SkippedForeign(1, L"g.wdx") + SkippedNotLoadable(1, L"f.wdx64")));
    EXPECT_EQ(Entries(f.Settings->PluginList), before);
    ExpectNothingLoaded({folder + L"\\a.wdx", folder + L"\\b.wdx64", folder + L"\\c.wdx.bak"});
}

TEST_F(WdxPage, ScanSkipsFilesWhoseNamesTheSettingsFileOrAFieldTokenCannotHoldSoOkSaves) {
    const std::wstring folder = MakeFolder(L"plugins");
    for (const wchar_t* name : {L";old.wdx64", L"size=bytes.wdx64", L"good.wdx64", L"a@b.wdx64"})
        PutPlugin(kOwn, L"all_exports", folder + L"\\" + name);
    TConfigForm& f = Start("[Main]\r\nWdxFolder=plugins\r\n");
    Click(f.WdxSettings().ScanNowButton);
    EXPECT_EQ(Narrow(Status()), Narrow(L"1 passende WDX-Plugins gefunden, 2 \u00fcbersprungen: Name nicht speicherbar. "
                                       L"\u00DCbersprungen, da ein Token den Namen nicht fassen kann: a@b.wdx64."));
    EXPECT_EQ(Entries(f.Settings->PluginList), Narrow(L"good.wdx64=" + folder + L"\\good.wdx64\n"));
    EXPECT_EQ(Occurrences(Log(), " attach\n"), 1u) << Log();  // the skipped files were never loaded

    Click(f.OkButton);
    // Saving must go through without a message. One unstorable name taken over by the scan would
    // put that at risk for the whole list.
    EXPECT_TRUE(h.Dialogs().Shown().empty());
    TMainConfig saved;
    saved.LoadFromFile(h.DefaultSettingsPath());
    EXPECT_EQ(Entries(saved.PluginList), Narrow(L"good.wdx64=" + folder + L"\\good.wdx64\n"));
}

TEST_F(WdxPage, ScanOverAPluginThatHangsAndOneThatCrashesAnswersThroughoutAddsTheGoodOneAndReportsBoth) {
    ShortTimeLimit limit;
    const std::wstring folder = MakeFolder(L"plugins");
    PutPlugin(kOwn, L"hang_in_attach", folder + L"\\hang.wdx64");
    PutPlugin(kOwn, L"crash_in_defaults", folder + L"\\crash.wdx64");
    PutPlugin(kOwn, L"all_exports", folder + L"\\good.wdx64");
    TConfigForm& f = Start();
    f.WdxSettings().WdxFolderEdit->SetText(folder);
    f.Pages->SetActivePage(f.WdxPage);
    ui::ProcessPendingMessages();

    // From another thread, while the plugin hangs: is the window disabled, does it answer,
    // and does a click on "Ordner einlesen" start a second scan inside the first?
    const HWND form = f.Handle(), label = f.Plugins().PluginStatusLabel->Handle(), scan = f.Plugins().ScanFolderButton->Handle();
    // Each flag starts with the value that fails the test, so a probe that gets nowhere cannot
    // look like a success.
    bool hangSeen = false, enabledDuring = true, answered = false;
    std::wstring textDuring;
    // A second thread is needed because the click below returns only when the scan is over. What
    // the probe writes is read after the join, so the variables need no lock.
    std::thread probe([&] {
        // Polls the log in steps of 10 ms and gives up after 6000 tries, about a minute. The
        // thread therefore ends, and the join returns, even if the hanging plugin is never loaded.
        for (int i = 0; i < 6000 && !hangSeen; ++i, Sleep(10)) hangSeen = Log().find("hang_in_attach attach") != std::string::npos;
        enabledDuring = IsWindowEnabled(form);
        DWORD_PTR result = 0;
        // The click is sent first and the label read afterwards. Both messages have to be handled
        // by the form's thread, so the busy text in the second answer shows that the form kept
        // answering and that the scan was still running after the click.
        SendMessageTimeoutW(scan, BM_CLICK, 0, 0, SMTO_NORMAL, 60000, &result);
        wchar_t text[256] = {};
        answered = SendMessageTimeoutW(label, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 60000,
                                       &result) != 0;
        textDuring = text;
    });
    Click(f.Plugins().ScanFolderButton);
    // Has to come before the fatal check below: leaving the test with the thread still joinable
    // would end the whole program.
    probe.join();

    ASSERT_TRUE(hangSeen) << Log();
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(answered);
    EXPECT_EQ(Narrow(textDuring), Narrow(kBusy));  // answered while the scan was still running
    EXPECT_TRUE(IsWindowEnabled(form));
    EXPECT_EQ(Narrow(Status()), Narrow(L"1 passende WDX-Plugins gefunden. Plugin antwortet nicht: hang.wdx64. "
                                       L"Plugin abgest\u00fcrzt: crash.wdx64."));
    EXPECT_EQ(Entries(f.Settings->PluginList), Narrow(L"good.wdx64=" + folder + L"\\good.wdx64\n"));
    EXPECT_EQ(Items(*f.Plugins().PluginListBox), "good.wdx64\n");
    // The click during the scan started nothing: the hanging plugin was loaded once, the
    // crashing one once more alone before it was blamed, and the good one, which the child
    // ended at the hang never released, once more by a fresh child.
    const std::string log = Log();
    EXPECT_EQ(Occurrences(log, "hang_in_attach attach\n"), 1u) << log;
    EXPECT_EQ(Occurrences(log, "crash_in_defaults attach\n"), 2u) << log;
    EXPECT_EQ(Occurrences(log, "all_exports attach\n"), 2u) << log;
    EXPECT_TRUE(h.Dialogs().Shown().empty());
}

TEST_F(WdxPage, ScanOfOnlyTheOtherProcessorsPluginsFindsNoneAndLoadsNothing) {
    const std::wstring folder = MakeFolder(L"foreign");
    const std::wstring ext = kForeign == L"x64" ? L".wdx64" : L".wdx";
    for (const wchar_t* variant : {L"all_exports", L"value_only", L"no_default_params"})
        PutPlugin(kForeign, variant, folder + L"\\" + variant + ext);
    TConfigForm& f = Start();
    f.WdxSettings().WdxFolderEdit->SetText(folder);
    Click(f.Plugins().ScanFolderButton);
    // The files come in the folder's own order: the status names them as its tooltip lists them.
    std::vector<std::wstring> listed;
    const auto tooltipNames = [&] {
        listed.clear();
        std::wstring tip = f.Plugins().PluginStatusLabel->Hint() + L"\r\n";
        for (size_t at = 0, end; (end = tip.find(L"\r\n", at)) != std::wstring::npos; at = end + 2) {
            const std::wstring line = tip.substr(at, end - at);
            const size_t why = line.find(L" (anderer Prozessor)");
            EXPECT_EQ(why + std::wstring(L" (anderer Prozessor)").size(), line.size()) << Narrow(line);
            listed.push_back(line.substr(0, why));
        }
        std::vector<std::wstring> sorted = listed;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    };
    EXPECT_EQ(tooltipNames(), (std::vector<std::wstring>{L"all_exports" + ext, L"no_default_params" + ext, L"value_only" + ext}));
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(Narrow(Status()), Narrow(Found(0) + SkippedForeign(3, listed[0] + L", " + listed[1] + L", " + listed[2])));
    EXPECT_TRUE(f.Settings->PluginList.empty());
    EXPECT_EQ(f.Plugins().PluginListBox->Count(), 0);
    EXPECT_EQ(Log(), "");

    // Beyond four, the status names the first three and counts the rest; the tooltip names all.
    for (const wchar_t* more : {L"d", L"e"}) PutPlugin(kForeign, L"all_exports", folder + L"\\" + more + ext);
    Click(f.Plugins().ScanFolderButton);
    ASSERT_EQ(tooltipNames().size(), 5u);
    EXPECT_EQ(Narrow(Status()),
              Narrow(Found(0) + SkippedForeign(5, listed[0] + L", " + listed[1] + L", " + listed[2] + L" und 2 weitere")));
    // A check afterwards says its own outcome, without the scan's list.
    f.Plugins().PluginNameEdit->SetText(L"d");
    f.Plugins().PluginFileEdit->SetText(folder + L"\\d" + ext);
    Click(f.Plugins().AddPluginButton);
    Click(f.Plugins().CheckPluginButton);
    EXPECT_EQ(Narrow(Status()), Narrow(kForeignStatus));
    EXPECT_EQ(f.Plugins().PluginStatusLabel->Hint(), L"");
}

TEST_F(WdxPage, ANameTypedByHandKeepsTheSameFileOutWhateverItsLetterCase) {
    const std::wstring folder = MakeFolder(L"plugins");
    PutPlugin(kOwn, L"all_exports", folder + L"\\foo.wdx");
    PutPlugin(kOwn, L"all_exports", folder + L"\\\u00fcber.wdx64");
    PutPlugin(kOwn, L"all_exports", folder + L"\\new.wdx64");
    // The literal is split after \xdc because B and E are hexadecimal digits and would otherwise
    // be read as part of the escape. The single byte stands for the capital U umlaut in the
    // Western ANSI code page, as the check below expects.
    TConfigForm& f = Start("[PluginList]\r\n\xdc" "BER.WDX64=elsewhere\r\n");
    TypePlugin(L"FOO.WDX", L"somewhere");
    ASSERT_EQ(Names(f.Settings->PluginList), Narrow(L"\u00dcBER.WDX64\nFOO.WDX\n"));

    f.WdxSettings().WdxFolderEdit->SetText(folder);
    Click(f.Plugins().ScanFolderButton);
    EXPECT_EQ(Status(), Found(1));
    // Only new.wdx64 is added. The listed paths "elsewhere" and "somewhere" have nothing to do
    // with the folder, so the match is made by name alone, and ignoring case has to work for
    // umlauts as well as for plain letters.
    EXPECT_EQ(Entries(f.Settings->PluginList),
              Narrow(L"\u00dcBER.WDX64=elsewhere\nFOO.WDX=somewhere\nnew.wdx64=" + folder + L"\\new.wdx64\n"));
    ExpectNothingLoaded({folder + L"\\foo.wdx", folder + L"\\\u00fcber.wdx64", folder + L"\\new.wdx64"});
}

TEST_F(WdxPage, AMissingFolderIsReportedLeavesTheListAndStillBringsThePageToTheFront) {
    // The name fits the plugin mask but the path is a file, so a test for mere existence would
    // wrongly accept it as a folder.
    WriteBytes(h.Dir() / L"file.wdx", "not a folder");
    TConfigForm& f = Start("[PluginList]\r\nkept=C:\\k.wdx\r\n");
    // The folder looked for is named as resolved; none typed, none is looked for.
    const std::wstring none = L"Kein WDX-Ordner angegeben.";
    const std::pair<const wchar_t*, std::wstring> cases[] = {
        {L"", none},
        {L"   ", none},
        {L"missing", NotFound(h.Dir() / L"missing")},
        {L"file.wdx", NotFound(h.Dir() / L"file.wdx")},
        {L"%COMMANDER_PATH%\\missing", NotFound(h.Dir() / L"missing")},  // the variable unset: the settings' folder
    };
    for (const auto& [typed, status] : cases) {
        // Several cases expect the same text, so the label is overwritten before each click.
        // Otherwise a click that did nothing could pass on the text of the one before.
        f.Plugins().PluginStatusLabel->SetText(L"before");
        f.WdxSettings().WdxFolderEdit->SetText(typed);
        Click(f.Plugins().ScanFolderButton);
        EXPECT_EQ(Narrow(Status()), Narrow(status)) << Narrow(typed);

        f.Plugins().PluginStatusLabel->SetText(L"before");
        // The second button is tried from the general page, so that the change to the plugin page
        // can be seen even though the scan fails.
        f.Pages->SetActivePage(f.GeneralPage);
        Click(f.WdxSettings().ScanNowButton);
        EXPECT_EQ(Narrow(Status()), Narrow(status)) << Narrow(typed);
        EXPECT_EQ(f.Pages->ActivePage(), f.WdxPage) << Narrow(typed);
        EXPECT_EQ(Entries(f.Settings->PluginList), "kept=C:\\k.wdx\n");
        EXPECT_EQ(Items(*f.Plugins().PluginListBox), "kept\n");
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(WdxPage, AFileTheScanCannotOpenStopsItAddsNothingAndStaysOnTheGeneralPage) {
    const std::wstring folder = MakeFolder(L"plugins");
    for (const wchar_t* name : {L"p1.wdx64", L"p2.wdx64", L"p3.wdx64", L"p4.wdx64"})
        PutPlugin(kOwn, L"all_exports", folder + L"\\" + name);
    const std::wstring locked = folder + L"\\p3.wdx64";
    // Which plugins the listing gives before the locked one depends on the file system.
    std::vector<std::wstring> before;
    {
        WIN32_FIND_DATAW found{};
        HANDLE listing = FindFirstFileW((folder + L"\\*.wdx*").c_str(), &found);
        ASSERT_NE(listing, INVALID_HANDLE_VALUE);
        do {
            if (std::wstring(found.cFileName) == L"p3.wdx64") break;
            before.push_back(found.cFileName);
        } while (FindNextFileW(listing, &found));
        FindClose(listing);
    }
    ASSERT_FALSE(before.empty()) << "the locked plugin should not come first";

    TConfigForm& f = Start();
    f.WdxSettings().WdxFolderEdit->SetText(folder);
    f.Plugins().PluginStatusLabel->SetText(L"previous");
    {
        HANDLE hold = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hold, INVALID_HANDLE_VALUE);
        h.Dialogs().ExpectMessage(MessageKind::Error, std::nullopt);
        Click(f.WdxSettings().ScanNowButton);
        CloseHandle(hold);
    }
    const std::wstring error = h.Dialogs().LastMessage();
    EXPECT_NE(error.find(locked), std::wstring::npos) << Narrow(error);
    EXPECT_EQ(f.Pages->ActivePage(), f.GeneralPage);
    EXPECT_EQ(Status(), L"previous");
    // A scan commits what it shows: a failed one adds nothing, so the list and the settings agree.
    EXPECT_TRUE(f.Settings->PluginList.empty()) << Entries(f.Settings->PluginList);
    EXPECT_EQ(f.Plugins().PluginListBox->Count(), 0);
    ExpectNothingLoaded({folder + L"\\p1.wdx64", folder + L"\\p2.wdx64", folder + L"\\p4.wdx64"});

    // Once the file can be read, a new scan adds them all.
    Click(f.Plugins().ScanFolderButton);
    EXPECT_EQ(Status(), Found(4));
    EXPECT_EQ(SortedEntries(f.Settings->PluginList),
              Narrow(L"p1.wdx64=" + folder + L"\\p1.wdx64\np2.wdx64=" + folder + L"\\p2.wdx64\np3.wdx64=" + folder +
                     L"\\p3.wdx64\np4.wdx64=" + folder + L"\\p4.wdx64\n"));
    EXPECT_EQ(Items(*f.Plugins().PluginListBox), Names(f.Settings->PluginList));
    ExpectNothingLoaded({folder + L"\\p1.wdx64", folder + L"\\p2.wdx64", folder + L"\\p3.wdx64", folder + L"\\p4.wdx64"});
}

// --- "Auswahl prüfen" ---------------------------------------------------------------------

TEST_F(WdxPage, CheckLoadsTheStoredEntryResolvedAndReportsWhetherThisBuildCanUseIt) {
    const std::wstring tc = MakeFolder(L"tc");
    struct Case {
        const wchar_t* file;
        const std::wstring& processor;
        const wchar_t* variant;
        const std::wstring& status;
    };
    const Case cases[] = {
        {L"all.wdx64", kOwn, L"all_exports", kLoadable},
        {L"ansi.wdx64", kOwn, L"value_only", kLoadable},
        {L"nodefaults.wdx64", kOwn, L"no_default_params", kLoadable},
        {L"nofield.wdx64", kOwn, L"no_supported_field", kNotLoadable},
        {L"novalue.wdx64", kOwn, L"no_value", kNotLoadable},
        {L"foreign.wdx", kForeign, L"all_exports", kForeignStatus},
    };
    std::string settings = "[PluginList]\r\n";
    std::vector<std::wstring> paths;
    for (const Case& c : cases) {
        PutPlugin(c.processor, c.variant, tc + L"\\" + c.file);
        settings += Narrow(c.file) + "=%COMMANDER_PATH%\\" + Narrow(c.file) + "\r\n";
        paths.push_back(tc + L"\\" + c.file);
    }
    test::ScopedEnv commander(L"COMMANDER_PATH", tc.c_str());
    TConfigForm& f = Start(settings);
    const std::string stored = Entries(f.Settings->PluginList);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        test::ClickListItem(*f.Plugins().PluginListBox, i);
        f.Plugins().PluginFileEdit->SetText(L"the edits do not count");
        Click(f.Plugins().CheckPluginButton);
        EXPECT_EQ(Narrow(Status()), Narrow(cases[i].status)) << Narrow(cases[i].file);
        ExpectNothingLoaded(paths);
    }
    EXPECT_EQ(Entries(f.Settings->PluginList), stored);  // still in the %COMMANDER_PATH% form
    ExpectSettingsPathHandedOver(1);  // only all.wdx64 is accepted and has the export
}

TEST_F(WdxPage, CheckOfAPluginThatHangsOrCrashesWhileLoadingOrReleasingSaysSo) {
    ShortTimeLimit limit;
    const std::wstring folder = MakeFolder(L"plugins");
    struct Case {
        const wchar_t* variant;
        const std::wstring& status;
    } cases[] = {
        {L"hang_in_attach", kHung},
        {L"crash_in_defaults", kCrashed},
        {L"hang_in_unloading", kHung},
        {L"crash_in_unloading", kCrashed},
    };
    std::string settings = "[PluginList]\r\n";
    for (const Case& c : cases) {
        PutPlugin(kOwn, c.variant, folder + L"\\" + c.variant + L".wdx64");
        settings += Narrow(c.variant) + "=plugins\\" + Narrow(c.variant) + ".wdx64\r\n";
    }
    TConfigForm& f = Start(settings);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        test::ClickListItem(*f.Plugins().PluginListBox, i);
        Click(f.Plugins().CheckPluginButton);
        EXPECT_EQ(Narrow(Status()), Narrow(cases[i].status)) << Narrow(cases[i].variant);
        // The window is enabled again after a failed check too; otherwise the user would be left
        // with a form that takes no input.
        EXPECT_TRUE(IsWindowEnabled(f.Handle()));
    }
    EXPECT_TRUE(h.Dialogs().Shown().empty());
}

TEST_F(WdxPage, CheckOfAPathThatIsGoneShowsTheErrorAndKeepsTheStatusLine) {
    const std::wstring folder = MakeFolder(L"plugins");
    PutPlugin(kOwn, L"all_exports", folder + L"\\good.wdx64");
    TConfigForm& f = Start("[PluginList]\r\ngood=plugins\\good.wdx64\r\ngone=plugins\\gone.wdx64\r\n");
    // The first check puts a known text into the status line. Only then can the second show that
    // an error leaves the line untouched.
    test::ClickListItem(*f.Plugins().PluginListBox, 0);
    Click(f.Plugins().CheckPluginButton);
    ASSERT_EQ(Narrow(Status()), Narrow(kLoadable));

    test::ClickListItem(*f.Plugins().PluginListBox, 1);
    h.Dialogs().ExpectMessage(MessageKind::Error, std::nullopt);
    Click(f.Plugins().CheckPluginButton);
    const std::wstring error = h.Dialogs().LastMessage();
    // The message names the full path, although the entry holds the relative "plugins\gone.wdx64".
    EXPECT_NE(error.find(folder + L"\\gone.wdx64"), std::wstring::npos) << Narrow(error);
    EXPECT_EQ(Narrow(Status()), Narrow(kLoadable));
    EXPECT_EQ(Entries(f.Settings->PluginList), "good=plugins\\good.wdx64\ngone=plugins\\gone.wdx64\n");
    ExpectNothingLoaded({folder + L"\\good.wdx64"});
}

// --- The folder dialog on "Allgemein" -----------------------------------------------------

TEST_F(WdxPage, FolderDialogStartsAtTheTypedFolderResolvedAndTakesTheChoiceAsReturned) {
    test::ScopedEnv commander(L"COMMANDER_PATH", L"C:\\TC");
    TConfigForm& f = Start("[Main]\r\nWdxFolder=stored\r\n");
    f.WdxSettings().WdxFolderEdit->SetText(L" plugins\\wdx ");
    // The first argument is the folder the dialog must be opened with, the second the answer it
    // gives. " plugins\wdx " is trimmed and resolved against the settings folder for the start,
    // while the answer goes into the edit as it is.
    h.Dialogs().ExpectFolder(h.Dir() / L"plugins\\wdx", L"D:\\Chosen Folder");
    Click(f.WdxSettings().WdxFolderButton);
    EXPECT_EQ(Narrow(f.WdxSettings().WdxFolderEdit->Text()), "D:\\Chosen Folder");

    f.WdxSettings().WdxFolderEdit->SetText(L"%COMMANDER_PATH%\\Plugins");
    h.Dialogs().ExpectFolder(L"C:\\TC\\Plugins", std::nullopt);  // cancelled: the text stays
    Click(f.WdxSettings().WdxFolderButton);
    EXPECT_EQ(Narrow(f.WdxSettings().WdxFolderEdit->Text()), "%COMMANDER_PATH%\\Plugins");

    f.WdxSettings().WdxFolderEdit->SetText(L"");
    // An empty edit opens the dialog with an empty start folder and is not resolved to the
    // settings folder.
    h.Dialogs().ExpectFolder(L"", std::nullopt);
    Click(f.WdxSettings().WdxFolderButton);
    EXPECT_EQ(f.WdxSettings().WdxFolderEdit->Text(), L"");
    // The chosen folder reaches only the edit; the stored one is still the value read at the
    // start.
    EXPECT_EQ(Narrow(f.Settings->WdxFolder), "stored");
    EXPECT_TRUE(h.Dialogs().AllAnswered());
}

}  // namespace
}  // namespace folivex
