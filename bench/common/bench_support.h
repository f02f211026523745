#pragma once
// Timing helpers for the benchmark programs: medians of repeated runs in milliseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace folivex::bench {

inline double NowMs() {
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

// Runs body `runs` times (setup before each run is not timed) and returns the median.
inline double MedianMs(int runs, const std::function<void()>& body, const std::function<void()>& setup = {}) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (setup) setup();
        double t0 = NowMs();
        body();
        times.push_back(NowMs() - t0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline void Report(const char* what, double ms) { std::printf("  %-58s %10.3f ms\n", what, ms); }
inline void Ratio(const char* what, double value, double target) {
    std::printf("  %-58s %10.2fx  (target %s %.1fx)\n", what, value, value <= target ? "met: <=" : "MISSED: <=",
                target);
}

// The least file work a durable safe replacement needs, done by hand: copy the target to a
// temporary file, write the new bytes into it, flush them to disk, move it over the target.
inline void FloorSafeReplace(const std::wstring& target, const std::wstring& temp, const std::string& bytes) {
    if (!CopyFileW(target.c_str(), temp.c_str(), FALSE)) std::abort();
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) std::abort();
    DWORD written = 0;
    if (!WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || !FlushFileBuffers(h))
        std::abort();
    CloseHandle(h);
    if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) std::abort();
}

// A scratch folder under the system's temporary folder.
inline std::wstring ScratchFolder(const wchar_t* name) {
    wchar_t base[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, base);
    std::wstring dir = std::wstring(base, n) + name;
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

// True when the program was started with "--smoke": every bench then runs once, at its
// smallest size, and says by its exit code alone whether it could get its figures.
inline bool SmokeRun() {
    const wchar_t* line = GetCommandLineW();
    return std::wcsstr(line, L" --smoke") != nullptr;
}

// The folder the bench program was started from (its fixture plugins stand beside it).
inline std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path, n);
    return s.substr(0, s.find_last_of(L'\\'));
}

// Ends the bench with a failing exit code, saying which step could not be done.
[[noreturn]] inline void Fail(const char* what) {
    std::printf("failed: %s (error %lu)\n", what, GetLastError());
    std::fflush(stdout);
    ExitProcess(1);
}

}  // namespace folivex::bench
