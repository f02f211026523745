// Plugin checks in a child process (CheckPluginsInChild) against the same checks in this
// process (TWdxHost), plugins that hang or crash, and where a plugin's own library comes from.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config_model/error.h"
#include "prober.h"
#include "test_support.h"
#include "wdx_host/isolated_check.h"
#include "wdx_host/pe_image.h"
#include "wdx_host/spare_check_child.h"
#include "wdx_host/wdx_host.h"
#include "wdx_host/wdx_plugin.h"
#include "wdx_test_plugins.h"

using namespace folivex;

namespace {

// This build's processor and the other one, as the plugin folders name them.
const std::wstring kOwn = kBuildMachine == kMachineX64 ? L"x64" : L"x86";
const std::wstring kForeign = kBuildMachine == kMachineX64 ? L"x86" : L"x64";
const std::wstring kSuffix = kOwn == L"x64" ? L".wdx64" : L".wdx";

std::wstring Own(const wchar_t* variant) { return test::TestPluginPath(kOwn, variant); }

const char* Name(PluginVerdict v) {
    switch (v) {
        case PluginVerdict::Accepted: return "accepted";
        case PluginVerdict::Rejected: return "rejected";
        case PluginVerdict::Hung: return "hung";
        case PluginVerdict::Crashed: return "crashed";
        case PluginVerdict::OverMemory: return "over-memory";
    }
    return "?";
}

std::string Names(const std::vector<PluginVerdict>& verdicts) {
    std::string s;
    for (PluginVerdict v : verdicts) s += std::string(Name(v)) + " ";
    return s;
}

size_t Occurrences(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// The processes this process started that are still running.
int ChildProcesses() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    int n = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        n += entry.th32ParentProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return n;
}

class IsolatedCheck : public ::testing::Test {
protected:
    std::string Log() const { return test::ReadPluginLog(log_); }
    void ClearLog() const { DeleteFileW(log_.c_str()); }
    // A copy of a test plugin in this test's folder.
    std::wstring Put(const std::wstring& from, const std::wstring& name) const {
        const std::wstring to = folder_ / name;
        EXPECT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << test::Narrow(from);
        return to;
    }

    test::TempDir folder_;
    std::wstring log_ = folder_ / L"calls.log";
    std::wstring ini_ = folder_ / L"Folivex.ini";
    test::ScopedEnv logVariable_{test::kPluginLogVariable, log_.c_str()};
};

TEST_F(IsolatedCheck, TheChildMakesTheSameCallsInTheSameOrderAndAcceptsTheSameAsTheHostHere) {
    const std::wstring short63 = folder_ / L"short.wdx64";
    test::WriteBytes(short63, std::string(63, 'M'));
    const std::vector<std::wstring> paths = {
        Own(L"value_only"), Own(L"no_supported_field"), short63, Own(L"no_default_params"),
        test::TestPluginPath(kForeign, L"all_exports"), Own(L"all_exports"), Own(L"value_w_only"), Own(L"no_value")};

    std::vector<PluginVerdict> here;
    {
        TWdxHost host(ini_);
        for (const std::wstring& path : paths) {
            host.Load(path, path);
            here.push_back(host.IsLoaded(host.Count() - 1) ? PluginVerdict::Accepted : PluginVerdict::Rejected);
        }
    }
    const std::string hereLog = Log();
    ASSERT_EQ(Names(here), "accepted rejected rejected accepted rejected accepted accepted rejected ");
    ASSERT_NE(hereLog.find("all_exports ContentPluginUnloading"), std::string::npos) << hereLog;

    ClearLog();
    const PluginCheckResult child = CheckPluginsInChild(ini_, paths);
    EXPECT_EQ(Names(child.verdicts), Names(here));
    EXPECT_FALSE(child.error.has_value());
    EXPECT_EQ(Log(), hereLog);  // every call, the settings path handed over, release in load order

    ClearLog();
    EXPECT_TRUE(CheckPluginsInChild(ini_, {}).verdicts.empty());
    EXPECT_EQ(Log(), "");
}

TEST_F(IsolatedCheck, AFileThatCannotBeOpenedEndsTheCheckWithTheHostsErrorAfterReleasingTheOthers) {
    const std::wstring missing = folder_ / L"missing.wdx64";
    const std::vector<std::wstring> paths = {Own(L"no_default_params"), Own(L"value_only"), missing,
                                             Own(L"all_exports")};
    std::wstring hereError;
    {
        TWdxHost host(ini_);
        try {
            for (const std::wstring& path : paths) host.Load(path, path);
        } catch (const Error& e) {
            hereError = e.Message();
        }
    }
    const std::string hereLog = Log();
    ASSERT_NE(hereError.find(missing), std::wstring::npos);

    ClearLog();
    const PluginCheckResult child = CheckPluginsInChild(ini_, paths);
    EXPECT_EQ(Names(child.verdicts), "accepted accepted ");
    ASSERT_TRUE(child.error.has_value());
    EXPECT_EQ(test::Narrow(*child.error), test::Narrow(hereError));
    EXPECT_EQ(Log(), hereLog);
    EXPECT_EQ(Log().find("all_exports"), std::string::npos);
}

// Each misbehaving plugin between two good ones: it alone is reported; after a load that
// never finished a new child goes on with the next plugin; a plugin blamed for a crash is
// checked once more alone; one the ended child held unreleased is checked again.
TEST_F(IsolatedCheck, APluginThatHangsOrCrashesIsReportedAndTheOthersAreStillChecked) {
    SetPluginTimeLimit(4000);
    struct Case {
        const wchar_t* variant;
        PluginVerdict verdict;
        bool inLoad;  // else in the release
        size_t loads;  // of the misbehaving plugin
    } cases[] = {
        {L"hang_in_attach", PluginVerdict::Hung, true, 1},
        {L"crash_in_defaults", PluginVerdict::Crashed, true, 2},
        {L"hang_in_unloading", PluginVerdict::Hung, false, 1},
        {L"crash_in_unloading", PluginVerdict::Crashed, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::Narrow(c.variant));
        ClearLog();
        const std::string variant = test::Narrow(c.variant);
        const std::vector<std::wstring> paths = {Put(Own(L"all_exports"), L"first" + kSuffix), Own(c.variant),
                                                 Put(Own(L"value_only"), L"last" + kSuffix)};
        const PluginCheckResult result = CheckPluginsInChild(ini_, paths);
        EXPECT_FALSE(result.error.has_value());
        ASSERT_EQ(result.verdicts.size(), 3u);
        EXPECT_EQ(Name(result.verdicts[0]), std::string("accepted"));
        EXPECT_EQ(Name(result.verdicts[1]), std::string(Name(c.verdict)));
        EXPECT_EQ(Name(result.verdicts[2]), std::string("accepted"));

        const std::string log = Log();
        EXPECT_EQ(Occurrences(log, variant + " attach\n"), c.loads) << log;
        if (c.inLoad) {
            // The first, which that child never released, and the one after it were loaded
            // and released by a child of their own.
            const std::string again = "value_only attach\nall_exports ContentPluginUnloading\nall_exports detach\n"
                                      "value_only detach\n";
            EXPECT_EQ(Occurrences(log, "value_only attach\n"), 1u) << log;
            EXPECT_EQ(Occurrences(log, "all_exports attach\n"), 2u) << log;
            EXPECT_EQ(log.substr(log.size() - std::min(log.size(), again.size())), again) << log;
            EXPECT_LT(log.rfind(variant + " attach"), log.rfind("all_exports attach")) << log;
        } else {
            // All three were loaded; the first was released, the misbehaving one was not, and
            // the last, never released by that child, was checked again by a fresh one.
            EXPECT_NE(log.find("value_only attach\nall_exports ContentPluginUnloading\nall_exports detach\n" +
                               variant + " ContentPluginUnloading\n"),
                      std::string::npos)
                << log;
            EXPECT_EQ(Occurrences(log, "value_only attach\n"), 2u) << log;
            EXPECT_NE(log.find("value_only attach\nvalue_only detach\n"), std::string::npos) << log;
        }
    }
    SetPluginTimeLimit(10000);
}

// The loader takes a plugin's own library from the plugin's folder and never from the current
// folder or the program's, where a library of the same name is planted.
TEST_F(IsolatedCheck, APluginsLibraryComesFromItsOwnFolderNeverFromTheCurrentOrTheProgramsFolder) {
    const std::wstring library = L"folivex_wdx_dep.dll";
    const std::wstring planted = test::TestPluginFolder(kOwn) + L"\\dep_planted\\" + library;
    const std::wstring beside = test::TestPluginFolder(kOwn) + L"\\dep_beside\\" + library;
    test::TempDir current;
    ASSERT_TRUE(CopyFileW(planted.c_str(), (current / library).c_str(), FALSE));
    const std::wstring inProgramFolder = test::TestProgramFolder() + L"\\" + library;
    ASSERT_TRUE(CopyFileW(planted.c_str(), inProgramFolder.c_str(), FALSE));
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(current.Path().c_str()));

    test::TempDir withLibrary, alone;
    const std::wstring pluginName = L"dep_user" + kSuffix;
    ASSERT_TRUE(CopyFileW(Own(L"dep_user").c_str(), (withLibrary / pluginName).c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(beside.c_str(), (withLibrary / library).c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(Own(L"dep_user").c_str(), (alone / pluginName).c_str(), FALSE));

    struct Case {
        std::wstring path;
        bool loaded;
        std::string log;
    } cases[] = {
        {withLibrary / pluginName, true, "dep_user attach beside\ndep_user ContentSetDefaultParams\n"},
        {alone / pluginName, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::Narrow(c.path));
        ClearLog();
        {
            TWdxPlugin plugin(L"p", c.path, ini_);
            EXPECT_EQ(plugin.Loaded(), c.loaded);
            EXPECT_EQ(Log(), c.log);
        }
        // The same in the child, which sets the search order as the program does.
        ClearLog();
        const PluginCheckResult child = CheckPluginsInChild(ini_, {c.path});
        ASSERT_EQ(child.verdicts.size(), 1u);
        EXPECT_EQ(child.verdicts[0] == PluginVerdict::Accepted, c.loaded);
        EXPECT_EQ(Log().substr(0, c.log.size()), c.log);
        EXPECT_EQ(Log().find("planted"), std::string::npos) << Log();
    }
    SetCurrentDirectoryW(previous);
    DeleteFileW(inProgramFolder.c_str());
}

// A plugin that crashes on its release, loaded before one that hangs in its load: the ended
// child never released the first, so a fresh child checks it again and finds the crash.
TEST_F(IsolatedCheck, APluginCrashingOnReleaseBeforeAHangingOneIsReported) {
    SetPluginTimeLimit(3000);
    const PluginCheckResult result =
        CheckPluginsInChild(ini_, {Own(L"crash_in_unloading"), Own(L"hang_in_attach"), Own(L"value_only")});
    SetPluginTimeLimit(10000);
    EXPECT_EQ(Names(result.verdicts), "crashed hung accepted ");
}

// The request goes to the child through memory the caller fills at once: a request far larger
// than a pipe's buffer is handed over before the caller's first wait, however slow the child.
TEST_F(IsolatedCheck, ARequestOfAThousandLongPathsIsHandedOverWithoutWaiting) {
    std::wstring detour;
    for (int i = 0; i < 18; ++i) detour += L"folder\\..\\";
    const std::wstring base = test::TestPluginFolder(kOwn) + L"\\";
    std::vector<std::wstring> paths(1000, base + detour + L"value_only" + kSuffix);
    int waits = 0;
    const PluginCheckResult result =
        CheckPluginsInChild(ini_, paths, [&](HANDLE process, DWORD ms) { ++waits, WaitForSingleObject(process, ms); });
    EXPECT_EQ(Occurrences(Names(result.verdicts), "accepted"), 1000u);
    EXPECT_GT(waits, 0);
}

// A WM_QUIT that comes while plugins are checked ends the child at once and the check is
// given up; the message stays for the caller's loop.
TEST_F(IsolatedCheck, AQuitMessageAbandonsTheCheckAndStaysQueued) {
    SetPluginTimeLimit(30000);
    int waits = 0;
    const DWORD start = GetTickCount();
    const PluginCheckResult result = CheckPluginsInChild(
        ini_, {Own(L"value_only"), Own(L"hang_in_attach"), Own(L"all_exports")}, [&](HANDLE process, DWORD ms) {
            if (++waits == 3) PostQuitMessage(7);
            WaitForSingleObject(process, ms);
        });
    const DWORD took = GetTickCount() - start;
    SetPluginTimeLimit(10000);
    EXPECT_TRUE(result.abandoned);
    EXPECT_LT(took, 20000u);  // far below the 30 s the hanging plugin would be given
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

// The child runs under a memory limit of its job: a plugin that allocates without end is
// ended by it and reported as such.
TEST_F(IsolatedCheck, APluginAllocatingWithoutEndIsStoppedByTheMemoryLimit) {
    SetPluginMemoryLimit(256u << 20);
    const PluginCheckResult result = CheckPluginsInChild(ini_, {Own(L"alloc_in_defaults"), Own(L"value_only")});
    SetPluginMemoryLimit(std::uint64_t{1} << 30);
    EXPECT_EQ(Names(result.verdicts), "over-memory accepted ");
}

// A child started ahead waits without work until a check takes it, then checks as one started
// for the check (under the memory limit set since); one not taken ends with its owner.
TEST_F(IsolatedCheck, AChildStartedAheadChecksUnderTheLimitsOfItsCheckAndEndsWithItsOwner) {
    const int before = ChildProcesses();
    {
        SpareCheckChild spare;
        const auto prepareAndWait = [&] {
            spare.Prepare();
            for (const DWORD start = GetTickCount(); !spare.Ready() && GetTickCount() - start < 30000;) Sleep(10);
        };
        prepareAndWait();
        ASSERT_TRUE(spare.Ready());
        EXPECT_EQ(Log(), "");  // waiting, it has loaded nothing
        SetPluginMemoryLimit(256u << 20);
        std::unique_ptr<PluginCheckChild> child = spare.Take();
        ASSERT_TRUE(child);
        EXPECT_FALSE(spare.Ready());
        const PluginCheckResult result =
            CheckPluginsInChild(ini_, {Own(L"alloc_in_defaults"), Own(L"value_only")}, {}, {}, child.get());
        SetPluginMemoryLimit(std::uint64_t{1} << 30);
        EXPECT_EQ(Names(result.verdicts), "over-memory accepted ");

        prepareAndWait();
        EXPECT_EQ(ChildProcesses(), before + 1);
    }
    for (const DWORD start = GetTickCount(); ChildProcesses() > before && GetTickCount() - start < 5000;) Sleep(10);
    EXPECT_EQ(ChildProcesses(), before);
}

// The child's own work (its start, the time between plugins) has a limit of its own: a child
// over it is ended, no plugin is blamed, and the check fails with an error that says so.
TEST_F(IsolatedCheck, TheChildsOwnTimeLimitEndsTheCheckAndReadsAsSuch) {
    SetOwnWorkLimit(1);  // far below any process start
    SetPluginTimeLimit(30000);
    const DWORD start = GetTickCount();
    std::wstring error;
    try {
        CheckPluginsInChild(ini_, {Own(L"hang_in_attach"), Own(L"value_only")});
    } catch (const Error& e) {
        error = e.Message();
    }
    const DWORD took = GetTickCount() - start;
    SetOwnWorkLimit(60000);
    SetPluginTimeLimit(10000);
    EXPECT_NE(error.find(L"eigenes Zeitlimit"), std::wstring::npos) << test::Narrow(error);
    EXPECT_LT(took, 20000u);  // not the hanging plugin's 30 s
    EXPECT_EQ(Log(), "");     // ended before any plugin was loaded
}

// Plugins run in a single-threaded apartment, as in the window's thread.
TEST_F(IsolatedCheck, TheChildInitialisesComAsASingleThreadedApartment) {
    const PluginCheckResult result = CheckPluginsInChild(ini_, {Own(L"com_in_defaults")});
    EXPECT_EQ(Names(result.verdicts), "accepted ");
    EXPECT_NE(Log().find("com_in_defaults com 1\n"), std::string::npos) << Log();  // S_FALSE: already so
}

// Only the pipe ends reach the child: a handle this program opened inheritable is not open
// there (and so in nothing a plugin starts from there either).
TEST_F(IsolatedCheck, AnInheritableHandleOfTheCallerIsNotSeenByAPlugin) {
    const std::wstring file = folder_ / L"probe.bin";
    test::WriteBytes(file, std::string(4242, 'x'));
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE probe = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(probe, INVALID_HANDLE_VALUE);
    test::ScopedEnv variable(L"FOLIVEX_PROBE_HANDLE",
                             std::to_wstring(reinterpret_cast<std::uintptr_t>(probe)).c_str());
    {
        TWdxPlugin here(L"p", Own(L"probe_handle"), ini_);  // the probe itself works
    }
    EXPECT_NE(Log().find("probe_handle probe seen\n"), std::string::npos) << Log();
    ClearLog();
    EXPECT_EQ(Names(CheckPluginsInChild(ini_, {Own(L"probe_handle")}).verdicts), "accepted ");
    EXPECT_NE(Log().find("probe_handle probe unseen\n"), std::string::npos) << Log();
    CloseHandle(probe);
}

}  // namespace

namespace {

// The processes a process started that are still running.
std::vector<DWORD> ChildrenOf(DWORD parent) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    std::vector<DWORD> children;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ParentProcessID == parent) children.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return children;
}

// A window's process killed while its child waits for a request: the child goes with it.
TEST_F(IsolatedCheck, AChildWhoseWindowsProcessIsKilledEnds) {
    const std::wstring ready = folder_ / L"ready";
    test::ScopedEnv hold(L"FOLIVEX_TEST_HOLD_CHILD", ready.c_str());
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION holder{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &holder));
    for (const DWORD start = GetTickCount(); GetFileAttributesW(ready.c_str()) == INVALID_FILE_ATTRIBUTES &&
                                             GetTickCount() - start < 60000;)
        Sleep(20);
    const std::vector<DWORD> children = ChildrenOf(holder.dwProcessId);
    ASSERT_EQ(children.size(), 1u);
    HANDLE child = OpenProcess(SYNCHRONIZE, FALSE, children[0]);
    ASSERT_TRUE(child);
    TerminateProcess(holder.hProcess, 1);
    const DWORD killed = GetTickCount();
    const DWORD ended = WaitForSingleObject(child, 30000);
    std::printf("the child ended %lu ms after its window's process\n", static_cast<unsigned long>(GetTickCount() - killed));
    EXPECT_EQ(ended, WAIT_OBJECT_0);  // before, it waited for its request for ever
    if (ended != WAIT_OBJECT_0) TerminateProcess(child, 1);
    CloseHandle(child);
    CloseHandle(holder.hProcess);
    CloseHandle(holder.hThread);
}

// A child that could not be put into a job of its own is ended before it gets a request; one
// started outside the surrounding job takes its place, and without that the check fails.
TEST_F(IsolatedCheck, AChildOutsideAJobOfItsOwnIsNotUsed) {
    for (const int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        ClearLog();
        const int before = ChildProcesses();
        FailJobAssignmentsForTests(failing);
        std::optional<Error> error;
        PluginCheckResult result;
        try {
            result = CheckPluginsInChild(ini_, {Own(L"all_exports")});
        } catch (const Error& e) {
            error = e;
        }
        FailJobAssignmentsForTests(0);
        if (failing == 1) {
            EXPECT_FALSE(error);
            EXPECT_EQ(Names(result.verdicts), "accepted ");
            EXPECT_EQ(Occurrences(Log(), "all_exports attach"), 1u) << Log();
        } else {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->Kind(), ErrorKind::CheckCannotStart);
            EXPECT_EQ(Log(), "");  // no plugin was loaded anywhere
        }
        EXPECT_EQ(ChildProcesses(), before);
    }
}

// A child whose process writes to the board or the pipe what is no answer to its request (here
// a plugin that names plugin 5000 of a check of three) is ended and reads as a crash of that
// plugin; the others are still checked.
TEST_F(IsolatedCheck, WhatAChildsProcessWritesOutsideItsRequestEndsItAsACrash) {
    for (const wchar_t* garbler : {L"garble_board", L"garble_pipe"}) {
        SCOPED_TRACE(test::Narrow(garbler));
        const PluginCheckResult result = CheckPluginsInChild(ini_, {Own(L"value_only"), Own(garbler), Own(L"all_exports")});
        EXPECT_EQ(Names(result.verdicts), "accepted crashed accepted ");
        EXPECT_FALSE(result.error);
        const PluginFieldList fields = ListPluginFieldsInChild(ini_, Own(garbler));
        EXPECT_EQ(fields.outcome, FieldListOutcome::Crashed);
    }
}

// Taking a spare child that is still starting keeps the caller's messages flowing.
TEST_F(IsolatedCheck, TheCallerAnswersWhileASpareChildIsSlowToStart) {
    SpareCheckChild spare([] {
        Sleep(3000);  // longer than the prober's time-out
        return std::make_unique<PluginCheckChild>();
    });
    spare.Prepare();
    test::Prober prober;
    std::unique_ptr<PluginCheckChild> child = spare.Take(test::Prober::Wait);
    prober.Stop();
    ASSERT_TRUE(child);
    EXPECT_EQ(prober.Missed(), 0) << "answered " << prober.Answered();
    EXPECT_GT(prober.Answered(), 0);
    EXPECT_EQ(Names(CheckPluginsInChild(ini_, {Own(L"all_exports")}, {}, {}, child.get()).verdicts), "accepted ");
}

}  // namespace
