// Start-up of FolivexConfig on a 2,000-scheme scheme file, 500 known plugins and English.lng.
// In this process: the window built, loaded, shown and idle against a bare window created and
// shown here too, with where the time goes. Whole processes: from CreateProcess until the
// window is shown and the program waits for input, against a bare Win32 window program, and
// the peak working set at that point, also with a scheme file of 100 MB.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "config_form/config_form.h"
#include "config_model/ini_document.h"
#include "ui/start_phase.h"

namespace {

using folivex::bench::MedianMs;
using folivex::bench::NowMs;

std::wstring Folder(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

std::wstring SelfFolder() {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return Folder(self);
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Schemes of the program's own form, until there are `count` of them or the file holds at
// least `minBytes`; every fourth has a multi-part information line.
std::string SchemeFile(int count, size_t minBytes = 0) {
    std::string out;
    const std::string token = "@Mod=Size.KB@filesys.wdx64;";
    const std::string part(900, 'x');
    for (int i = 0; i < count || out.size() < minBytes; ++i) {
        out += "[Vorlage " + std::to_string(i) + "]\r\nUse=abcdef\r\nExtension=txt\r\nDivider=;\r\n";
        out += "Header=Liste " + std::to_string(i) + "\r\nBefore=%P\r\nName=%N\r\nBetween=;\r\n";
        if (i % 4 == 0) {
            out += "wdxinfo1=" + part + "\r\nwdxinfo2=" + part + "\r\nWdxInfo=%extended%|wdxinfo1|wdxinfo2\r\n";
        } else {
            out += "WdxInfo=" + token + token + token + "\r\n";
        }
        out += "After=\r\nFooter=Ende\r\nDirectoryText=\r\nExtensionList=\r\nAdditionalText=\r\n";
        out += "DisplayComment=Beispiel " + std::to_string(i) + "\r\nAddCounter=0\r\nDoNotWriteEmpty=0\r\n";
        out += "SaveErrorLog=0\r\nMaxRight=12\r\nIntervalNbr=0\r\nCounterLength=0\r\nCounterPos=0\r\n";
        out += "RecursionDepth=1\r\nStrReplaceValue=\r\nStrReplace=0\r\n\r\n";
    }
    return out;
}

std::string SettingsFile(const std::string& schemeFile, const std::string& lastScheme) {
    std::string out = "[Main]\r\nLastScheme=" + lastScheme + "\r\nLanguage=English.lng\r\nSchemeFile=" + schemeFile + "\r\n";
    out += "\r\n[PluginList]\r\n";
    for (int i = 0; i < 500; ++i)
        out += "plugin" + std::to_string(i) + ".wdx64=%COMMANDER_PATH%\\Plugins\\plugin" + std::to_string(i) + ".wdx64\r\n";
    return out;
}

struct Window {
    DWORD process;
    HWND hwnd = nullptr;
};

BOOL CALLBACK FindVisibleWindow(HWND hwnd, LPARAM param) {
    auto* w = reinterpret_cast<Window*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    if (process == w->process && IsWindowVisible(hwnd)) {
        w->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

struct Started {
    double ms = 0;
    double peakMb = 0;  // peak working set once the window is shown and idle
};

// Starts the program, waits until its window is shown and it is idle, and returns that time;
// then closes it.
Started StartOnce(const std::wstring& exe, const std::wstring& argument) {
    std::wstring commandLine = L"\"" + exe + L"\"" + (argument.empty() ? L"" : L" \"" + argument + L"\"");
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const double t0 = NowMs();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("cannot start %ls\n", exe.c_str());
        std::exit(1);
    }
    WaitForInputIdle(process.hProcess, 120000);
    Window window{process.dwProcessId};
    while (!window.hwnd) {
        EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&window));
        if (!window.hwnd) Sleep(1);
    }
    Started result;
    result.ms = NowMs() - t0;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof(memory)))
        result.peakMb = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
    PostMessageW(window.hwnd, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 120000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The stages of one start of the window, in the order they first ended.
struct Stages {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> runs;  // per stage, its time in each run
    std::map<std::string, double> current;
    double last = 0;

    void Begin() {
        current.clear();
        last = NowMs();
    }
    void Done(const char* stage) {
        const double now = NowMs();
        if (!runs.count(stage) && !current.count(stage)) order.push_back(stage);
        current[stage] += now - last;
        last = now;
    }
    void End() {
        for (const std::string& stage : order) runs[stage].push_back(current[stage]);
    }
};
Stages stages;

LRESULT CALLBACK BareProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd, msg, wp, lp); }

}  // namespace

// "--window" (or FOLIVEX_BENCH_WINDOW_ONLY set) measures the window in this process only (quick to repeat while tuning).
int main(int argc, char** argv) {
    const bool windowOnly = (argc > 1 && std::string(argv[1]) == "--window") || std::getenv("FOLIVEX_BENCH_WINDOW_ONLY");
    const std::wstring folder = folivex::bench::ScratchFolder(L"folivex_startup_bench");
    WriteBytes(folder + L"\\Scheme.ini", SchemeFile(2000));
    WriteBytes(folder + L"\\Folivex.ini", SettingsFile("Scheme.ini", "Vorlage 1999"));
    // The program as it ships (without debug information), with its language files and help.
    const std::wstring program = SelfFolder() + L"\\helpers\\shipped\\FolivexConfig.exe";
    const std::wstring bare = SelfFolder() + L"\\helpers\\bare_window.exe";
    const std::wstring settings = folder + L"\\Folivex.ini";
    auto cleanUp = [&] {
        for (const wchar_t* name : {L"\\Scheme.ini", L"\\Folivex.ini", L"\\Big.ini", L"\\FolivexBig.ini"})
            DeleteFileW((folder + name).c_str());
        RemoveDirectoryW(folder.c_str());
    };

    // In this process first: a bare window of the same size, created, shown and idle...
    const int formRuns = 9;
    WNDCLASSW wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"BareBenchWindow";
    RegisterClassW(&wc);
    HWND bareWindow = nullptr;
    auto dropBare = [&] {
        if (bareWindow) DestroyWindow(bareWindow);
        bareWindow = nullptr;
        folivex::ui::ProcessPendingMessages();
    };
    const double bareInProcessMs = MedianMs(
        formRuns,
        [&] {
            bareWindow = CreateWindowExW(0, wc.lpszClassName, L"Bare window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                         CW_USEDEFAULT, 960, 720, nullptr, nullptr, wc.hInstance, nullptr);
            ShowWindow(bareWindow, SW_SHOW);
            UpdateWindow(bareWindow);
            folivex::ui::ProcessPendingMessages();
        },
        dropBare);
    dropBare();

    // ...then the program's window, stage by stage (the first run warms up and is not counted).
    folivex::ui::startPhaseHook = [](const char* stage) { stages.Done(stage); };
    folivex::ui::Win32Dialogs dialogs(L"bench");
    std::unique_ptr<folivex::TConfigForm> form;
    auto buildAndShow = [&] {
        form.reset();
        folivex::ui::ProcessPendingMessages();
        stages.Begin();
        const double t0 = NowMs();
        form = std::make_unique<folivex::TConfigForm>(dialogs, folivex::TConfigFormInputs{Folder(program), {settings}});
        stages.Done("rest of the construction");
        form->Show();
        folivex::ui::ProcessPendingMessages();
        stages.Done("the first paint (shown and idle)");
        return NowMs() - t0;
    };
    // The first build in a process also pays for what it is the first to use: libraries loaded
    // on demand, the theme's parts, fresh memory. A real start pays that too; it is reported
    // apart, as the median shows the window's own cost.
    const double firstFormMs = buildAndShow();
    stages = Stages{};
    std::vector<double> formTimes;
    for (int i = 0; i < formRuns; ++i) {
        formTimes.push_back(buildAndShow());
        stages.End();
    }
    folivex::ui::startPhaseHook = nullptr;
    form.reset();
    folivex::ui::ProcessPendingMessages();
    const double formMs = Median(formTimes);

    std::printf("In this process, median of %d (2,000 schemes, 500 plugins, English.lng)\n", formRuns);
    folivex::bench::Report("bare window created, shown and idle", bareInProcessMs);
    folivex::bench::Report("TConfigForm built, loaded, shown and idle", formMs);
    folivex::bench::Report("  the first build in this process (not in the median)", firstFormMs);
    std::printf("  where the time goes (median of each stage):\n");
    for (const std::string& stage : stages.order)
        folivex::bench::Report(("    " + stage).c_str(), Median(stages.runs[stage]));
    // For scale: one reading of the scheme file into the read buffer a previous reading left;
    // the start reads it into memory it touches for the first time, which costs more.
    const std::wstring schemePath = folder + L"\\Scheme.ini";
    folivex::bench::Report("  for scale: reading the scheme file, buffer reused",
                           MedianMs(formRuns, [&] { (void)folivex::IniDocument::Open(schemePath); }));
    std::printf("  %-58s %10.0f ms  (target %s 100 ms)\n", "TConfigForm against the goal", formMs,
                formMs <= 100 ? "met: <=" : "MISSED: <=");
    std::fflush(stdout);
    if (windowOnly) {
        cleanUp();
        return 0;
    }

    // Whole processes. Warm both up once (file cache, Wine's first-start work), then alternate.
    const int runs = 7;
    StartOnce(bare, L"");
    StartOnce(program, settings);
    // Only the start is timed: closing a window under Wine without a window manager (as on a
    // virtual display) waits up to 2 s for one to acknowledge it, which would swamp the starts.
    std::vector<double> programPeaks;
    auto startProgram = [&] {
        const Started started = StartOnce(program, settings);
        programPeaks.push_back(started.peakMb);
        return started.ms;
    };
    auto startBare = [&] { return StartOnce(bare, L"").ms; };
    auto medianOf = [&](const std::function<double()>& start) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) times.push_back(start());
        return Median(times);
    };
    double bareMs = medianOf(startBare);
    double programMs = medianOf(startProgram);
    // A second pair of medians in the other order shows how much the order matters.
    double programMs2 = medianOf(startProgram);
    double bareMs2 = medianOf(startBare);
    const double barePeak = StartOnce(bare, L"").peakMb;

    std::printf("Whole process, start to window shown and idle, median of %d\n", runs);
    folivex::bench::Report("bare Win32 window program", bareMs);
    folivex::bench::Report("FolivexConfig", programMs);
    folivex::bench::Report("FolivexConfig (second series)", programMs2);
    folivex::bench::Report("bare Win32 window program (second series)", bareMs2);
    folivex::bench::Ratio("FolivexConfig / bare window", (programMs + programMs2) / (bareMs + bareMs2), 1.1);
    std::fflush(stdout);

    // The peak working set with a scheme file of 100 MB, its last scheme remembered.
    const std::string big = SchemeFile(0, 100u * 1024 * 1024);
    const double bigMb = static_cast<double>(big.size()) / (1024.0 * 1024.0);
    WriteBytes(folder + L"\\Big.ini", big);
    const int bigCount = [&] {
        int n = 0;
        for (size_t at = big.find("\r\n["); at != std::string::npos; at = big.find("\r\n[", at + 1)) ++n;
        return n + 1;
    }();
    WriteBytes(folder + L"\\FolivexBig.ini", SettingsFile("Big.ini", "Vorlage " + std::to_string(bigCount - 1)));
    const Started bigStart = StartOnce(program, folder + L"\\FolivexBig.ini");

    std::printf("Peak working set once the window is shown and idle\n");
    std::printf("  %-58s %10.1f MB\n", "bare Win32 window program", barePeak);
    std::printf("  %-58s %10.1f MB\n", "FolivexConfig, 2,000 schemes (median)", Median(programPeaks));
    char what[120];
    std::snprintf(what, sizeof(what), "FolivexConfig, scheme file of %.1f MB (%d schemes)", bigMb, bigCount);
    std::printf("  %-58s %10.1f MB  (start %.0f ms)\n", what, bigStart.peakMb, bigStart.ms);
    std::printf("  %-58s %10.2fx  (target %s 3.0x)\n", "  peak / scheme file size", bigStart.peakMb / bigMb,
                bigStart.peakMb / bigMb <= 3.0 ? "met: <=" : "MISSED: <=");

    cleanUp();
    return 0;
}
