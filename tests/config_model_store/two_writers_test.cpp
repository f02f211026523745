// Two writers of one file: windows of this program saving at the same moment, and another
// program changing the file between a save's read and its move. No save is lost.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "config_model/error.h"
#include "config_model/file_io.h"
#include "config_model/paths.h"
#include "config_model/safe_write.h"
#include "config_model/save_guard.h"
#include "config_model/scheme_store.h"
#include "test_support.h"

using namespace folivex;
using folivex::test::CountEntries;
using folivex::test::Narrow;
using folivex::test::ReadBytes;
using folivex::test::TempDir;
using folivex::test::WriteBytes;

namespace {

// This test program started again as one of the writers: it saves its schemes one after the
// other as soon as the start event is set, and ends with 0 when every save said it was saved.
constexpr const wchar_t* kWriterVariable = L"FOLIVEX_TEST_SAVE_WRITER";  // file|prefix|count|event

int RunWriter(const std::wstring& plan) {
    std::vector<std::wstring> part;
    for (size_t at = 0;;) {
        const size_t bar = plan.find(L'|', at);
        part.push_back(plan.substr(at, bar - at));
        if (bar == std::wstring::npos) break;
        at = bar + 1;
    }
    if (part.size() != 4) return 3;
    HANDLE start = OpenEventW(SYNCHRONIZE, FALSE, part[3].c_str());
    if (!start || WaitForSingleObject(start, 60000) != WAIT_OBJECT_0) return 4;
    const TSchemeStore store(part[0]);
    for (int i = 0; i < std::stoi(part[2]); ++i) {
        TSchemeConfig r;
        r.Header = part[1] + std::to_wstring(i);
        try {
            store.SaveScheme(part[1] + std::to_wstring(i), r);
        } catch (const Error&) {
            return 1;
        }
    }
    return 0;
}

// Before gtest's main: a writer never runs the tests.
const int writerMode = [] {
    wchar_t plan[2048];
    const DWORD n = GetEnvironmentVariableW(kWriterVariable, plan, 2048);
    if (n > 0 && n < 2048) ExitProcess(static_cast<UINT>(RunWriter(std::wstring(plan, n))));
    return 0;
}();

HANDLE StartWriter(const std::wstring& plan) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    SetEnvironmentVariableW(kWriterVariable, plan.c_str());
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\"";
    const BOOL started = CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableW(kWriterVariable, nullptr);
    if (!started) return nullptr;
    CloseHandle(pi.hThread);
    return pi.hProcess;
}

std::optional<Error> ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace

// Two processes save 100 schemes each into one file, all at once: every scheme either of them
// was told was saved is in the file, with its own content.
TEST(TwoWriters, TwoProcessesSavingAtOnceKeepEverySave) {
    TempDir dir;
    const std::wstring file = dir / L"Scheme.ini";
    constexpr int kRounds = 100;
    const std::wstring event = L"FolivexTwoWriters." + std::to_wstring(GetCurrentProcessId());
    HANDLE start = CreateEventW(nullptr, TRUE, FALSE, event.c_str());
    ASSERT_NE(start, nullptr);
    HANDLE writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = StartWriter(file + L"|" + (w ? L"B" : L"A") + L"|" + std::to_wstring(kRounds) + L"|" + event);
        ASSERT_NE(writers[w], nullptr);
    }
    Sleep(300);  // both waiting at the start
    SetEvent(start);
    ASSERT_EQ(WaitForMultipleObjects(2, writers, TRUE, 240000), WAIT_OBJECT_0);
    for (HANDLE h : writers) {
        DWORD code = 99;
        GetExitCodeProcess(h, &code);
        EXPECT_EQ(code, 0u) << "a save of a writer failed";
        CloseHandle(h);
    }
    CloseHandle(start);

    const TSchemeStore store(file);
    const std::vector<std::wstring> names = store.ListSchemes();
    const std::set<std::wstring> found(names.begin(), names.end());
    EXPECT_EQ(names.size(), found.size()) << "a scheme is in the file twice";
    for (const wchar_t* prefix : {L"A", L"B"}) {
        for (int i = 0; i < kRounds; ++i) {
            const std::wstring name = prefix + std::to_wstring(i);
            TSchemeConfig r;
            EXPECT_TRUE(store.LoadScheme(name, r)) << Narrow(name) << " was lost";
            EXPECT_EQ(r.Header, name);
        }
    }
    EXPECT_EQ(CountEntries(dir.Path()), 1);
}

// Another program changes the file while a save is between its read and its move. A program
// that had it open for writing before the save began writes into it: the save is made again on
// the new content. One that opens it meanwhile is kept out until the save is done; one that
// puts another file in its place is either kept out too or its file is the one saved into.
TEST(TwoWriters, AChangeByAnotherProgramDuringTheSaveIsKept) {
    const std::string outside = "[Other]\r\nx=2\r\n\r\n[Outside]\r\ny=1\r\n";
    enum class Way { WritesThroughItsOpenFile, OpensToWrite, MovesAFileInPlace };
    for (Way way : {Way::WritesThroughItsOpenFile, Way::OpensToWrite, Way::MovesAFileInPlace}) {
        SCOPED_TRACE(static_cast<int>(way));
        TempDir dir;
        const std::wstring file = dir / L"Scheme.ini";
        WriteBytes(file, "[Other]\r\nx=1\r\n");
        HANDLE open = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(open, INVALID_HANDLE_VALUE);
        if (way != Way::WritesThroughItsOpenFile) CloseHandle(open);
        int changes = 0;
        bool keptOut = false;
        ChangeFile(file, [&](IniDocument& doc) {
            if (++changes == 1) {
                if (way == Way::WritesThroughItsOpenFile) {
                    DWORD written = 0;
                    ASSERT_TRUE(WriteFile(open, outside.data(), static_cast<DWORD>(outside.size()), &written, nullptr));
                    ASSERT_TRUE(SetEndOfFile(open));
                    CloseHandle(open);
                } else if (way == Way::OpensToWrite) {
                    HANDLE late = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                              nullptr, OPEN_EXISTING, 0, nullptr);
                    keptOut = late == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
                    if (!keptOut) CloseHandle(late);
                } else {
                    WriteBytes(dir / L"other.ini", outside);
                    keptOut = !MoveFileExW((dir / L"other.ini").c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING);
                }
            }
            doc.WriteString("Ours", "z", "1");
        });
        if (way == Way::OpensToWrite) EXPECT_TRUE(keptOut) << "a writer got in between the read and the move";
        if (keptOut) {
            // What it could not do during the save it does after it, on the saved file.
            EXPECT_EQ(changes, 1);
            EXPECT_EQ(ReadBytes(file), "[Other]\r\nx=1\r\n\r\n[Ours]\r\nz=1\r\n");
            DeleteFileW((dir / L"other.ini").c_str());
        } else {
            EXPECT_EQ(changes, 2);
            EXPECT_EQ(ReadBytes(file), outside + "\r\n[Ours]\r\nz=1\r\n");
        }
        EXPECT_EQ(CountEntries(dir.Path()), 1);
    }
}

// A file another program changes at every try is not saved into: the save is refused with its
// own kind of error, and the file keeps what that program wrote.
TEST(TwoWriters, ASaveRefusesAFileThatKeepsChanging) {
    TempDir dir;
    const std::wstring file = dir / L"Scheme.ini";
    WriteBytes(file, "[Other]\r\nx=0\r\n");
    HANDLE open = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    int changes = 0;
    std::string last;
    const std::optional<Error> e = ErrorOf([&] {
        ChangeFile(file, [&](IniDocument& doc) {
            last = "[Other]\r\nx=" + std::to_string(++changes) + "0\r\n";
            DWORD written = 0;
            SetFilePointer(open, 0, nullptr, FILE_BEGIN);
            WriteFile(open, last.data(), static_cast<DWORD>(last.size()), &written, nullptr);
            SetEndOfFile(open);
            doc.WriteString("Ours", "z", "1");
        });
    });
    CloseHandle(open);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Kind(), ErrorKind::ChangedMeanwhile);
    EXPECT_EQ(e->Path(), file);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(ReadBytes(file), last);
    EXPECT_EQ(CountEntries(dir.Path()), 1);
}

// Windows of this program take turns: a save waits while another holds its turn on the file
// (the window answering meanwhile), and gives up after about 10 s with its own kind of error.
TEST(TwoWriters, ASaveWaitsForTheTurnOfAnotherWindow) {
    for (const bool brief : {true, false}) {
        SCOPED_TRACE(brief ? "a brief turn" : "a long turn");
        TempDir dir;
        const std::wstring file = dir / L"Scheme.ini";
        WriteBytes(file, "[Other]\r\nx=1\r\n");
        HANDLE taken = CreateEventW(nullptr, TRUE, FALSE, nullptr), done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread other([&] {  // a mutex belongs to a thread: another thread stands for another window
            SaveTurn turn(file, file);
            SetEvent(taken);
            WaitForSingleObject(done, 60000);
        });
        WaitForSingleObject(taken, 60000);
        unsigned paused = 0;
        std::optional<Error> e;
        {
            PauseForHolds pauses([&](unsigned ms) {
                paused += ms;
                if (brief && paused >= 1000) {
                    SetEvent(done);
                    other.join();
                }
            });
            e = ErrorOf([&] { TSchemeStore(file).SaveScheme(L"Ours", TSchemeConfig{}); });
        }
        if (!brief) {
            SetEvent(done);
            other.join();
        }
        EXPECT_GE(paused, 1000u);
        if (brief) {
            EXPECT_FALSE(e.has_value()) << Narrow(e->Message());
            EXPECT_TRUE(TSchemeStore(file).SchemeExists(L"Ours"));
        } else {
            ASSERT_TRUE(e.has_value());
            EXPECT_EQ(e->Kind(), ErrorKind::SaveBusy);
            EXPECT_EQ(e->Path(), file);
            EXPECT_GE(paused, 9000u);
            EXPECT_LE(paused, 11000u);
            EXPECT_EQ(ReadBytes(file), "[Other]\r\nx=1\r\n");
        }
        CloseHandle(taken);
        CloseHandle(done);
    }
}

// A save that starts while another save of the same window waits (a second click handled during
// the first one's wait): the outer save finds the file changed by the inner one and makes its
// change again on top of it, so both are kept.
TEST(TwoWriters, ASaveInsideAnotherSaveOfTheSameWindowKeepsBoth) {
    TempDir dir;
    const std::wstring file = dir / L"Scheme.ini";
    const TSchemeStore store(file);
    store.SaveScheme(L"First", TSchemeConfig{});
    int changes = 0;
    ChangeFile(file, [&](IniDocument& doc) {
        if (++changes == 1) store.SaveScheme(L"Inner", TSchemeConfig{});
        doc.WriteString("Outer", "x", "1");
    });
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"First", L"Inner", L"Outer"}));
    EXPECT_EQ(CountEntries(dir.Path()), 1);
}
