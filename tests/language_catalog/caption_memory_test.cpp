// A language file with a 1 MB text for one kind of keyed text at a time: the program (a copy
// of this build's, with the file in its own "lng" folder) shows its window, the window
// answers, and its peak working set stays near that of a start with an ordinary file.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <string>

#include "test_support.h"

namespace folivex {
namespace {

using test::TempDir;
using test::WriteBytes;

struct Start {
    bool window = false;
    bool answered = false;
    double peakMegabytes = 0;
};

// Starts the program on a settings file that selects lng\Test.lng holding `texts`, waits for
// its window, asks the window to answer (a message it must handle), reads the process's peak
// working set, and closes it.
Start StartWithLanguage(const TempDir& dir, const std::string& texts) {
    const std::wstring program = dir / L"FolivexConfig.exe";
    if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) {
        CopyFileW(test::BuildPath(L"bin\\FolivexConfig.exe").c_str(), program.c_str(), FALSE);
        CreateDirectoryW((dir / L"lng").c_str(), nullptr);
        WriteBytes(dir / L"Folivex.ini", "[Main]\r\nLanguage=Test.lng\r\n");
    }
    WriteBytes(dir / L"lng\\Test.lng", "[Translation]\r\nLanguage=Test\r\n" + texts);
    std::wstring commandLine = L"\"" + program + L"\" \"" + (dir / L"Folivex.ini") + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    Start result;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return result;
    const HWND window = test::WaitForProcessWindow(process.dwProcessId, 600);
    result.window = window != nullptr;
    DWORD_PTR reply = 0;
    // Generous: under Wine on a shared machine a start alone can take seconds.
    result.answered = window && SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &reply) != 0;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof(memory)))
        result.peakMegabytes = static_cast<double>(memory.PeakWorkingSetSize) / (1 << 20);
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}

TEST(CaptionMemory, AMegabyteTextOfAnyKindCostsTheWindowNoMore) {
    TempDir dir;
    const Start normal = StartWithLanguage(dir, "");
    ASSERT_TRUE(normal.window && normal.answered);
    ASSERT_GT(normal.peakMegabytes, 1.0) << "no working set measured";
    std::printf("peak working set, ordinary language file: %.1f MB\n", normal.peakMegabytes);

    // One key of every section the window shows at start. The first tab's caption was the
    // costly one: drawn as one run of text, it took about 500 bytes per character.
    const std::pair<const char*, const char*> kinds[] = {
        {"TabSheet", "TabSheet1"}, {"TabSheet", "TabSheet3"},    {"Page", "Wdx"},         {"Button", "Button1"},
        {"CheckBox", "CheckBox1"}, {"RadioButton", "Radio1"},   {"Other", "EmptyScheme"}, {"Label", "ChooseScheme"},
        {"Group", "LanguageInfo"}, {"Command", "AddPlugin"},     {"Hint", "ImportNote"},  {"Form", "Caption"},
        {"Translation", "Author"},
    };
    // The file itself (1 MB) is read and kept once, its longest text converted to UTF-16 once
    // (2 MB) before it is cut; with the allocator's slack and the variation of Wine's own
    // allocations between two starts, 16 MB is a generous ceiling. Before the bound, the first
    // tab's caption alone took some 500 MB.
    constexpr double kAllowedMegabytes = 16;
    const std::string megabyte(1 << 20, 'W');
    for (const auto& [section, key] : kinds) {
        const Start big = StartWithLanguage(dir, std::string("[") + section + "]\r\n" + key + "=" + megabyte + "\r\n");
        std::printf("peak working set, 1 MB %s/%s: %.1f MB\n", section, key, big.peakMegabytes);
        EXPECT_TRUE(big.window) << section << "/" << key << ": no window";
        EXPECT_TRUE(big.answered) << section << "/" << key << ": the window does not answer";
        EXPECT_LE(big.peakMegabytes, normal.peakMegabytes + kAllowedMegabytes) << section << "/" << key;
    }
}

}  // namespace
}  // namespace folivex
