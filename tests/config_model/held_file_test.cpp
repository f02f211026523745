// What the file layer does when things go wrong around a save: another program holds the file
// for a moment or for long, the path names no file, leftovers of a save cut short, a file
// too large to read.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "config_model/error.h"
#include "config_model/file_io.h"
#include "config_model/ini_document.h"
#include "config_model/paths.h"
#include "config_model/safe_write.h"
#include "config_model/scheme_store.h"
#include "test_support.h"

using namespace folivex;
using folivex::test::CountEntries;
using folivex::test::Narrow;
using folivex::test::ReadBytes;
using folivex::test::TempDir;
using folivex::test::WriteBytes;

namespace {

const std::string kOld = "[A]\r\nx=1\r\n";

void ChangeA(const std::wstring& file) {
    SafeWrite w = BeginSafeWrite(file);
    w.document.WriteString("A", "x", "new");
    CommitSafeWrite(w, file);
}

std::optional<Error> ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e;
    }
    return std::nullopt;
}

// The pauses between tries, counted instead of slept: the hold ends when they add up to its
// length, so the outcome never depends on the machine's speed.
class CountedPauses {
public:
    CountedPauses(HANDLE& hold, unsigned holdMs)
        : pause_([this, &hold, holdMs](unsigned ms) {
              paused_ += ms;
              pauses.push_back(ms);
              if (paused_ >= holdMs && hold != INVALID_HANDLE_VALUE) {
                  CloseHandle(hold);
                  hold = INVALID_HANDLE_VALUE;
              }
          }) {}
    std::vector<unsigned> pauses;

private:
    unsigned paused_ = 0;
    PauseForHolds pause_;
};

}  // namespace

// Held at the open (no sharing: reading fails) or at the move (reading allowed, replacing
// not), briefly or for long: a brief hold is waited out and the change saved, a long one
// refused naming the file, with the target unchanged and nothing left beside it.
TEST(HeldFile, BriefHoldsAreWaitedOutLongOnesRefused) {
    const struct {
        const char* where;
        DWORD share;
        const wchar_t* message;
    } places[] = {
        {"at the open", 0, L"Unable to open file \""},
        {"at the move", FILE_SHARE_READ | FILE_SHARE_WRITE, L"Unable to create file \""},
    };
    const struct {
        unsigned holdMs;
        bool saved;
    } holds[] = {{500, true}, {1500, true}, {10000, false}};
    for (const auto& place : places) {
        for (const auto& h : holds) {
            SCOPED_TRACE(std::string(place.where) + ", held " + std::to_string(h.holdMs) + " ms");
            TempDir dir;
            const std::wstring file = dir / L"s.ini";
            WriteBytes(file, kOld);
            HANDLE hold = CreateFileW(file.c_str(), GENERIC_READ, place.share, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(hold, INVALID_HANDLE_VALUE);
            std::optional<Error> error;
            {
                CountedPauses pauses(hold, h.holdMs);
                error = ErrorOf([&] { ChangeA(file); });
                EXPECT_FALSE(pauses.pauses.empty());
            }
            if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
            EXPECT_EQ(!error, h.saved) << (error ? Narrow(error->Message()) : "");
            if (error) EXPECT_EQ(error->Message().rfind(place.message + file + L"\": ", 0), 0u) << Narrow(error->Message());
            EXPECT_EQ(ReadBytes(file), h.saved ? "[A]\r\nx=new\r\n" : kOld);
            EXPECT_EQ(CountEntries(dir.Path()), 1);
        }
    }
}

// Which failures count as a hold, and how long they are waited for: growing pauses of about
// 2 s in all, then the last code; any other failure at once.
TEST(HeldFile, OnlyHoldsAreRetriedForAboutTwoSeconds) {
    const struct {
        DWORD code;
        bool retried;
    } cases[] = {
        {ERROR_SHARING_VIOLATION, true}, {ERROR_LOCK_VIOLATION, true}, {ERROR_ACCESS_DENIED, true},
        {ERROR_FILE_NOT_FOUND, false},   {ERROR_DISK_FULL, false},     {ERROR_INVALID_NAME, false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        HANDLE none = INVALID_HANDLE_VALUE;
        CountedPauses pauses(none, ~0u);
        int attempts = 0;
        EXPECT_EQ(RetryWhileHeld(dir / L"f.ini", [&]() -> unsigned long { return ++attempts, c.code; }), c.code);
        unsigned total = 0;
        for (size_t i = 0; i < pauses.pauses.size(); ++i) {
            total += pauses.pauses[i];
            if (i > 0) EXPECT_GT(pauses.pauses[i], pauses.pauses[i - 1]);
        }
        EXPECT_EQ(attempts, c.retried ? static_cast<int>(pauses.pauses.size()) + 1 : 1);
        if (c.retried) {
            EXPECT_GE(total, 1500u);
            EXPECT_LE(total, 2500u);
        } else {
            EXPECT_EQ(total, 0u);
        }
    }
    // A folder denies access for good: no wait.
    HANDLE none = INVALID_HANDLE_VALUE;
    CountedPauses pauses(none, ~0u);
    EXPECT_EQ(RetryWhileHeld(dir.Path(), [] { return static_cast<unsigned long>(ERROR_ACCESS_DENIED); }),
              static_cast<unsigned long>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(pauses.pauses.empty());
}

// A folder that denies writing denies it for good: the save fails at once, naming the file
// it could not make, and waits for nothing. (Under Wine a Unix folder no one may write to
// shows it; where there is none, there is nothing to try.)
TEST(HeldFile, AFolderThatDeniesWritingFailsAtOnce) {
    const std::wstring folder = L"Z:\\sys\\kernel";
    if (!IsExistingFolder(folder)) GTEST_SKIP() << "no folder here denies writing";
    const std::wstring file = folder + L"\\Scheme.ini";
    ASSERT_FALSE(FileIsPresent(file));
    HANDLE none = INVALID_HANDLE_VALUE;
    CountedPauses pauses(none, ~0u);
    const std::optional<Error> e = ErrorOf([&] { TSchemeStore(file).SaveScheme(L"S", TSchemeConfig{}); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->Kind(), ErrorKind::CannotWrite) << Narrow(e->Message());
    EXPECT_EQ(e->SystemCode(), static_cast<unsigned long>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(pauses.pauses.empty());
    EXPECT_FALSE(FileIsPresent(file));
}

// Paths no file can have are refused by reading and by saving, before anything is written,
// naming the path; a path too long says its real length.
TEST(HeldFile, PathsTheSystemCannotUseAreRefused) {
    TempDir dir;
    const std::wstring tooLong = dir / (std::wstring(40030, L'a') + L".ini");
    const struct {
        const char* what;
        std::wstring path;
        ErrorKind kind;
    } cases[] = {
        {"too long", tooLong, ErrorKind::PathTooLong},
        {"NUL", dir / L"NUL", ErrorKind::Device},
        {"con.ini", dir / L"con.ini", ErrorKind::Device},
        {"COM1", dir / L"COM1", ErrorKind::Device},
        {"lpt1", dir / L"lpt1", ErrorKind::Device},
        {"a device path", L"\\\\.\\NUL", ErrorKind::Device},
        {"a pipe", L"\\\\.\\pipe\\x", ErrorKind::Device},
        {"a device through \\\\?\\", L"\\\\?\\GLOBALROOT\\Device\\Null", ErrorKind::Device},
        {"a stream", dir / L"Scheme.ini:stream", ErrorKind::Stream},
        {"a stream with its type", dir / L"Scheme.ini:s:$DATA", ErrorKind::Stream},
        {"a stream through \\\\?\\", L"\\\\?\\" + (dir / L"Scheme.ini:x"), ErrorKind::Stream},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& action : std::initializer_list<std::function<void()>>{
                 [&] { IniDocument::Open(c.path); }, [&] { ChangeA(c.path); },
                 [&] { TSchemeStore(c.path).SaveScheme(L"S", TSchemeConfig{}); },
                 [&] { TSchemeStore(c.path).ListSchemes(); }}) {
            const std::optional<Error> e = ErrorOf(action);
            ASSERT_TRUE(e.has_value());
            EXPECT_EQ(e->Kind(), c.kind) << Narrow(e->Message().substr(0, 200));
            if (c.kind == ErrorKind::PathTooLong) EXPECT_EQ(e->Count(), tooLong.size());
            if (c.kind == ErrorKind::Device || c.kind == ErrorKind::Stream) EXPECT_TRUE(e->Path() == c.path || e->Path() == FullPath(c.path));
        }
    }
    EXPECT_EQ(CountEntries(dir.Path()), 0);
    // Usable names that only begin like a device stay usable.
    for (const wchar_t* name : {L"CONFIG.ini", L"nul1.ini", L"COM10.ini", L"Scheme.ini"}) {
        SCOPED_TRACE(Narrow(name));
        ChangeA(dir / name);
        EXPECT_EQ(ReadBytes(dir / name), "[A]\r\nx=new\r\n");
    }
    // A setting that long is resolved whole: the count is its real one.
    const std::wstring setting = std::wstring(40030, L'b') + L"\\Scheme.ini";
    EXPECT_EQ(ResolvePath(setting, dir / L"Folivex.ini").size(), dir.Path().size() + 1 + setting.size());
}

// A save removes the leftovers of saves cut short: its own temporary files beside the target
// that are old and held by no process. Young ones, held ones and every other file stay.
TEST(HeldFile, TheNextSaveRemovesOnlyOldFreeLeftoversOfItsOwn) {
    TempDir dir;
    const std::wstring file = dir / L"s.ini";
    WriteBytes(file, kOld);
    const std::wstring guid = L"0F8FAD5B-D9CB-469F-A165-70867728950E";
    const struct {
        std::wstring name;
        bool old, held, removed;
    } cases[] = {
        {L"s.ini." + guid + L".tmp", true, false, true},
        {L"S.INI.1B4E28BA-2FA1-11D2-883F-B9A761BDE3FB.TMP", true, false, true},
        {L"s.ini.2C4E28BA-2FA1-11D2-883F-B9A761BDE3FB.tmp", false, false, false},
        {L"s.ini.3D4E28BA-2FA1-11D2-883F-B9A761BDE3FB.tmp", true, true, false},
        {L"other.ini." + guid + L".tmp", true, false, false},
        {L"s.ini.tmp", true, false, false},
        {L"s.ini.not-a-guid.tmp", true, false, false},
        {L"s.ini.4e8fad5b-d9cb-469f-a165-70867728950e.tmp", true, false, false},
        {L"s.ini." + guid + L".tmp.bak", true, false, false},
        {L"x.s.ini." + guid + L".tmp", true, false, false},
    };
    std::vector<HANDLE> held;
    for (const auto& c : cases) {
        WriteBytes(dir / c.name, "left over");
        if (c.old) {
            HANDLE h = CreateFileW((dir / c.name).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(h, INVALID_HANDLE_VALUE);
            FILETIME now{};
            GetSystemTimeAsFileTime(&now);
            const unsigned long long t =
                ((static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime) - 3600ull * 10'000'000;
            const FILETIME hourAgo{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};  // an hour ago
            ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &hourAgo));
            CloseHandle(h);
        }
        if (c.held) held.push_back(CreateFileW((dir / c.name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    }
    ChangeA(file);
    for (HANDLE h : held) CloseHandle(h);
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        EXPECT_EQ(GetFileAttributesW((dir / c.name).c_str()) == INVALID_FILE_ATTRIBUTES, c.removed);
    }
    EXPECT_EQ(ReadBytes(file), "[A]\r\nx=new\r\n");
}

// A file larger than the program reads whole is refused, also where its size does not fit a
// 32-bit number (which the x86 build would have read as its size modulo 4 GiB).
TEST(HeldFile, AFileTooLargeIsRefusedNotReadInPart) {
    TempDir dir;
    for (unsigned long long size : {kMaxReadBytes + 1, (4ull << 30) + 10}) {
        SCOPED_TRACE(size);
        const std::wstring file = dir / L"big.ini";
        HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end{};
        end.QuadPart = static_cast<LONGLONG>(size);
        ASSERT_TRUE(SetFilePointerEx(h, end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(h));
        CloseHandle(h);
        for (const auto& action : std::initializer_list<std::function<void()>>{[&] { IniDocument::Open(file); },
                                                                              [&] { ChangeA(file); }}) {
            const std::optional<Error> e = ErrorOf(action);
            ASSERT_TRUE(e.has_value());
            EXPECT_EQ(e->Kind(), ErrorKind::TooLarge);
            EXPECT_EQ(e->Count(), size);
        }
        DeleteFileW(file.c_str());
    }
}
