// Start-up of FolivexConfig on a 2,000-scheme scheme file, 500 known plugins and English.lng,
// against its floor: the same windows with the same content, recorded from a built TConfigForm
// and made again with CreateWindowExW alone (window_tree.h), shown and idle. Three ratios, each
// per round of rounds that alternate the two, with medians and spreads: in this process; the
// first build in a fresh process of its own; whole processes from CreateProcess until the
// window is shown and the program waits for input, against the floor as a program. Also where
// TConfigForm's time goes and the peak working sets, with a scheme file of 100 MB too.
// Last, whole processes on 100,000 schemes against the floor built on them (as many list
// entries): the start and the peak working set beyond the floor's.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <shellapi.h>

#include "bench_support.h"
#include "window_tree.h"
#include "config_form/config_form.h"
#include "config_model/ini_document.h"
#include "ui/start_phase.h"
#include "ui/control.h"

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
    DWORD exitCode = 0;
    double closeToGoneMs = 0;  // when closed: from the close until the window is gone
    double closeToExitMs = 0;  // and until the process has ended
};

PROCESS_INFORMATION Launch(const std::wstring& exe, const std::vector<std::wstring>& arguments) {
    std::wstring commandLine = L"\"" + exe + L"\"";
    for (const std::wstring& argument : arguments) commandLine += L" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("cannot start %ls\n", exe.c_str());
        std::exit(1);
    }
    return process;
}

// Starts a program, waits until its window is shown and it is idle, and returns that time;
// then ends it, or, with `close`, closes its window as the user does and times the way out.
Started StartOnce(const std::wstring& exe, const std::vector<std::wstring>& arguments, bool close = false) {
    const double t0 = NowMs();
    PROCESS_INFORMATION process = Launch(exe, arguments);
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
    if (close) {
        const double closed = NowMs();
        PostMessageW(window.hwnd, WM_CLOSE, 0, 0);
        while (IsWindow(window.hwnd) && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) Sleep(1);
        result.closeToGoneMs = NowMs() - closed;
        if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
            std::printf("%ls did not end within 30 s of its close\n", exe.c_str());
            std::exit(1);
        }
        result.closeToExitMs = NowMs() - closed;
        GetExitCodeProcess(process.hProcess, &result.exitCode);
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 120000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}

// Runs this benchmark again for one measurement in a fresh process; it answers in
// microseconds through its exit code.
double MeasureInFreshProcess(const std::vector<std::wstring>& arguments) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    PROCESS_INFORMATION process = Launch(self, arguments);
    WaitForSingleObject(process.hProcess, 120000);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (code == 0 || code > 60'000'000) {
        std::printf("a fresh measuring process failed (exit code %lu)\n", static_cast<unsigned long>(code));
        std::exit(1);
    }
    return code / 1000.0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Ratios of rounds that each timed the program and its floor once, in series.
struct RoundRatios {
    std::vector<std::vector<double>> series;
    std::vector<double> program, floor;

    void Add(size_t seriesIndex, double programMs, double floorMs) {
        if (series.size() <= seriesIndex) series.resize(seriesIndex + 1);
        series[seriesIndex].push_back(programMs / floorMs);
        program.push_back(programMs);
        floor.push_back(floorMs);
    }
    void Print(const char* what, double goal) const {
        std::vector<double> all;
        std::printf("  %s, per round:\n", what);
        for (size_t i = 0; i < series.size(); ++i) {
            std::printf("    series %zu:", i + 1);
            for (double r : series[i]) std::printf(" %.2f", r);
            std::printf("   (median %.2fx)\n", Median(series[i]));
            all.insert(all.end(), series[i].begin(), series[i].end());
        }
        std::sort(all.begin(), all.end());
        const double median = Median(all);
        std::printf("    median of %zu rounds %.2fx, quartiles %.2f-%.2f, range %.2f-%.2f  (goal <= %.2fx: %s)\n",
                    all.size(), median, all[all.size() / 4], all[(all.size() * 3) / 4], all.front(), all.back(), goal,
                    median <= goal ? "met" : "MISSED");
        std::printf("    medians: program %.1f ms, floor %.1f ms\n", Median(program), Median(floor));
        // The fastest of each series is the one least disturbed by other work on the machine.
        std::printf("    fastest of each series, program / floor:");
        for (size_t i = 0; i < series.size(); ++i) {
            const size_t n = series[i].size(), at = n * i;
            const double fastProgram = *std::min_element(program.begin() + at, program.begin() + at + n);
            const double fastFloor = *std::min_element(floor.begin() + at, floor.begin() + at + n);
            std::printf(" %.1f / %.1f ms = %.2fx;", fastProgram, fastFloor, fastProgram / fastFloor);
        }
        std::printf("\n");
    }
};

// Starts of the program and its floor in turn (the order swapped each round), added to one
// series of ratios; every start's peak working set is kept.
struct PeaksMb {
    std::vector<double> program, floor;
};
void StartsInTurn(const std::wstring& program, const std::wstring& settings, const std::wstring& floorProgram,
                  const std::wstring& treeFile, int rounds, size_t seriesIndex, RoundRatios& ratios, PeaksMb& peaks) {
    for (int r = 0; r < rounds; ++r) {
        double programMs = 0, floorMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (r % 2 == 0)) {
                const Started started = StartOnce(program, {settings});
                programMs = started.ms;
                peaks.program.push_back(started.peakMb);
            } else {
                const Started started = StartOnce(floorProgram, {treeFile});
                floorMs = started.ms;
                peaks.floor.push_back(started.peakMb);
            }
        }
        ratios.Add(seriesIndex, programMs, floorMs);
    }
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
Stages stages, floorStages;

LRESULT CALLBACK BareProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd, msg, wp, lp); }

// TConfigForm built on the settings, shown and idle, timed; the stages marked meanwhile.
struct FormRun {
    folivex::ui::Win32Dialogs dialogs{L"bench"};
    std::wstring programFolder, settings;
    std::unique_ptr<folivex::TConfigForm> form;

    double BuildAndShow() {
        stages.Begin();
        const double t0 = NowMs();
        form = std::make_unique<folivex::TConfigForm>(dialogs, folivex::TConfigFormInputs{programFolder, {settings}});
        stages.Done("rest of the construction");
        form->Show();
        folivex::ui::ProcessPendingMessages();
        stages.Done("the queue drained (shown and idle)");
        return NowMs() - t0;
    }
    void Drop() {
        form.reset();
        folivex::ui::ProcessPendingMessages();
    }
};

// The floor made, shown and idle, timed as TConfigForm is, its stages marked as the window's.
double FloorBuildAndShow(const folivex::bench::WindowTree& tree, folivex::bench::Replayed& replayed) {
    floorStages.Begin();
    const double t0 = NowMs();
    replayed = folivex::bench::ReplayWindowTree(tree, [](const char* stage) { floorStages.Done(stage); });
    floorStages.Done("making the other windows and their content");
    folivex::bench::ShowReplayed(tree, replayed, [](const char* stage) { floorStages.Done(stage); });
    floorStages.Done("the queue drained (shown and idle)");
    floorStages.End();
    return NowMs() - t0;
}

void DropFloor(folivex::bench::Replayed& replayed) {
    folivex::bench::DestroyReplayed(replayed);
    folivex::ui::ProcessPendingMessages();
}

std::vector<std::wstring> CommandArguments() {
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments(list + 1, list + count);
    LocalFree(list);
    return arguments;
}

// The windows the layer made for the form, not those its standard controls make themselves.
folivex::bench::WindowTree RecordForm(const folivex::TConfigForm& form) {
    return folivex::bench::RecordWindowTree(form.Handle(), form.ToolTipWindow(),
                                            [](HWND hwnd) { return folivex::ui::Control::FromHandle(hwnd) != nullptr; });
}

// A median with its quartiles and range, for figures that are not ratios.
void PrintSpread(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("  %-40s median %8.1f ms, quartiles %.1f-%.1f, range %.1f-%.1f\n", what, Median(values),
                values[values.size() / 4], values[(values.size() * 3) / 4], values.front(), values.back());
}

// From a close as the user gives it (WM_CLOSE to the shown window) until the process has
// ended, the program against the floor program, alternating within each round. Each program
// is started and waited for until shown and idle first; only the way out is timed.
void MeasureCloses(const std::wstring& program, const std::wstring& settings, const std::wstring& floorProgram,
                   const std::wstring& treeFile, int rounds) {
    std::vector<double> programExit, floorExit, programGone, floorGone, differences;
    for (int r = 0; r < rounds; ++r) {
        double programMs = 0, floorMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (r % 2 == 0)) {
                const Started started = StartOnce(program, {settings}, true);
                programMs = started.closeToExitMs;
                programGone.push_back(started.closeToGoneMs);
            } else {
                const Started started = StartOnce(floorProgram, {treeFile}, true);
                floorMs = started.closeToExitMs;
                floorGone.push_back(started.closeToGoneMs);
            }
        }
        programExit.push_back(programMs);
        floorExit.push_back(floorMs);
        differences.push_back(programMs - floorMs);
    }
    std::printf("Close to exit (WM_CLOSE to the shown window until the process has ended), %d rounds\n", rounds);
    PrintSpread("FolivexConfig: close to exit", programExit);
    PrintSpread("floor program: close to exit", floorExit);
    PrintSpread("FolivexConfig: close to window gone", programGone);
    PrintSpread("floor program: close to window gone", floorGone);
    PrintSpread("per round, FolivexConfig - floor", differences);
    const double difference = Median(differences);
    std::printf("  %-58s %10.1f ms  (target <= 20 ms: %s)\n", "close to exit, FolivexConfig - floor (median)", difference,
                difference <= 20 ? "met" : "MISSED");
    std::fflush(stdout);
}

int MicrosecondsCode(double ms) { return static_cast<int>(ms * 1000.0 + 0.5); }

void Describe(const folivex::bench::WindowTree& tree) {
    std::map<std::wstring, int> classes;
    size_t items = 0;
    for (const auto& w : tree.windows) {
        ++classes[w.ownClass ? L"(own container class)" : w.className];
        items += w.items.size();
    }
    std::printf("The floor: %zu windows recorded from the built TConfigForm (", tree.windows.size());
    bool first = true;
    for (const auto& [name, n] : classes) {
        std::printf("%s%ls %d", first ? "" : ", ", name.c_str(), n);
        first = false;
    }
    std::printf("), %zu list and tab entries, %zu fonts, %zu tooltips\n", items, tree.fonts.size(), tree.tools.size());
}

void MeasureManySchemes(const std::wstring& program, const std::wstring& floorProgram, const std::wstring& folder) {
    constexpr int kSchemes = 100000;
    const std::string many = SchemeFile(kSchemes);
    const double fileMb = static_cast<double>(many.size()) / (1024.0 * 1024.0);
    WriteBytes(folder + L"\\Many.ini", many);
    const std::wstring settings = folder + L"\\FolivexMany.ini", tree = folder + L"\\Many.tree";
    WriteBytes(settings, SettingsFile("Many.ini", "Vorlage " + std::to_string(kSchemes - 1)));
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    PROCESS_INFORMATION recorder = Launch(self, {L"--record", settings, tree});
    WaitForSingleObject(recorder.hProcess, INFINITE);
    DWORD recorded = 1;
    GetExitCodeProcess(recorder.hProcess, &recorded);
    CloseHandle(recorder.hThread);
    CloseHandle(recorder.hProcess);
    folivex::bench::WindowTree recordedTree;
    if (recorded != 0 || !folivex::bench::LoadWindowTree(recordedTree, tree)) {
        std::printf("the floor of %d schemes could not be recorded\n", kSchemes);
        return;
    }
    size_t entries = 0;
    for (const auto& w : recordedTree.windows) entries += w.items.size();
    StartOnce(program, {settings});  // warms the file cache for both
    StartOnce(floorProgram, {tree});
    const int runs = 5;
    RoundRatios starts;
    PeaksMb peaks;
    StartsInTurn(program, settings, floorProgram, tree, runs, 0, starts, peaks);
    std::printf("Whole process with %d schemes (%.1f MB), against the floor with %zu list and tab entries, %d rounds\n",
                kSchemes, fileMb, entries, runs);
    starts.Print("FolivexConfig / floor program", 1.1);
    auto range = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return std::make_pair(v.front(), v.back());
    };
    const auto [programLow, programHigh] = range(peaks.program);
    const auto [floorLow, floorHigh] = range(peaks.floor);
    const double beyond = Median(peaks.program) - Median(peaks.floor);
    std::printf("  peak working set: program %.1f MB (%.1f .. %.1f), floor %.1f MB (%.1f .. %.1f)\n", Median(peaks.program),
                programLow, programHigh, Median(peaks.floor), floorLow, floorHigh);
    std::printf("  beyond the floor's: %.1f MB = %.2fx the scheme file  (goal <= 0.50x: %s)\n", beyond, beyond / fileMb,
                beyond / fileMb <= 0.5 ? "met" : "MISSED");
}

}  // namespace

// "--window" (or FOLIVEX_BENCH_WINDOW_ONLY set) measures in this process only (quick to repeat
// while tuning). "--first-form SETTINGS" and "--first-floor TREE" are the fresh processes the
// benchmark starts for the first builds. "--close" times the close to exit alone, "--many" the
// start on 100,000 schemes alone; "--smoke"
// runs each part once. "--record SETTINGS TREE" writes the floor of the window
// built on SETTINGS, for helpers/floor_window.exe TREE to show (with WINEDEBUG=+server,+debugstr
// Wine's server trace shows the requests of each stage).
int main() {
    const std::vector<std::wstring> arguments = CommandArguments();
    const std::wstring program = SelfFolder() + L"\\helpers\\shipped\\FolivexConfig.exe";
    if (arguments.size() == 2 && arguments[0] == L"--first-form") {
        FormRun run{.programFolder = Folder(program), .settings = arguments[1]};
        return MicrosecondsCode(run.BuildAndShow());
    }
    if (arguments.size() == 2 && arguments[0] == L"--first-floor") {
        folivex::bench::WindowTree tree;
        if (!folivex::bench::LoadWindowTree(tree, arguments[1])) return 0;
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES | ICC_LINK_CLASS | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        folivex::bench::Replayed replayed;
        return MicrosecondsCode(FloorBuildAndShow(tree, replayed));
    }
    if (arguments.size() == 3 && arguments[0] == L"--record") {
        FormRun run{.programFolder = Folder(program), .settings = arguments[1]};
        {  // one build and one floor untraced: the trace shows what each round asks, not what the first loads
            run.BuildAndShow();
            const folivex::bench::WindowTree warmTree = RecordForm(*run.form);
            run.Drop();
            folivex::bench::Replayed warm = folivex::bench::ReplayWindowTree(warmTree);
            folivex::bench::ShowReplayed(warmTree, warm);
            DropFloor(warm);
        }
        // The stages are marked as debug strings, to count what each asks of Wine's server.
        folivex::ui::startPhaseHook = [](const char* stage) { OutputDebugStringA(stage); };
        OutputDebugStringA("the build begins");
        run.BuildAndShow();
        folivex::ui::startPhaseHook = nullptr;
        OutputDebugStringA("the form shown and idle");
        const folivex::bench::WindowTree tree = RecordForm(*run.form);
        run.Drop();
        OutputDebugStringA("the floor begins");
        folivex::bench::Replayed replayed = folivex::bench::ReplayWindowTree(tree);
        OutputDebugStringA("the floor's windows made");
        folivex::bench::ShowReplayed(tree, replayed);
        OutputDebugStringA("the floor shown and idle");
        DropFloor(replayed);
        return folivex::bench::SaveWindowTree(tree, arguments[2]) ? 0 : 1;
    }
    const bool windowOnly = (!arguments.empty() && arguments[0] == L"--window") || std::getenv("FOLIVEX_BENCH_WINDOW_ONLY");
    // "--smoke": every part once, without the 100 MB file; "--close": the close to exit alone.
    const bool smoke = !arguments.empty() && arguments[0] == L"--smoke";
    const bool closeOnly = !arguments.empty() && arguments[0] == L"--close";
    const std::wstring folder = folivex::bench::ScratchFolder(L"folivex_startup_bench");
    WriteBytes(folder + L"\\Scheme.ini", SchemeFile(2000));
    WriteBytes(folder + L"\\Folivex.ini", SettingsFile("Scheme.ini", "Vorlage 1999"));
    const std::wstring bare = SelfFolder() + L"\\helpers\\bare_window.exe";
    const std::wstring floorProgram = SelfFolder() + L"\\helpers\\floor_window.exe";
    const std::wstring settings = folder + L"\\Folivex.ini";
    const std::wstring treeFile = folder + L"\\Floor.tree";
    auto cleanUp = [&] {
        for (const wchar_t* name : {L"\\Scheme.ini", L"\\Folivex.ini", L"\\Big.ini", L"\\FolivexBig.ini", L"\\Floor.tree",
                                    L"\\Many.ini", L"\\FolivexMany.ini", L"\\Many.tree"})
            DeleteFileW((folder + name).c_str());
        RemoveDirectoryW(folder.c_str());
    };

    if (!arguments.empty() && arguments[0] == L"--many") {  // the 100,000 schemes alone
        MeasureManySchemes(program, floorProgram, folder);
        cleanUp();
        return 0;
    }

    // For scale: a bare window of the same size, created, shown and idle.
    const int bareRuns = smoke ? 1 : 9;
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
        bareRuns,
        [&] {
            bareWindow = CreateWindowExW(0, wc.lpszClassName, L"Bare window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                         CW_USEDEFAULT, 960, 720, nullptr, nullptr, wc.hInstance, nullptr);
            ShowWindow(bareWindow, SW_SHOW);
            UpdateWindow(bareWindow);
            folivex::ui::ProcessPendingMessages();
        },
        dropBare);
    dropBare();

    // The first build of the window in this process (it also pays for what it is the first to
    // use: libraries loaded on demand, the theme's parts, fresh memory) gives the floor.
    folivex::ui::startPhaseHook = [](const char* stage) { stages.Done(stage); };
    FormRun run{.programFolder = Folder(program), .settings = settings};
    const double firstFormMs = run.BuildAndShow();
    const folivex::bench::WindowTree tree = RecordForm(*run.form);
    if (!folivex::bench::SaveWindowTree(tree, treeFile)) {
        std::printf("cannot write %ls\n", treeFile.c_str());
        return 1;
    }
    Describe(tree);
    run.Drop();
    folivex::bench::Replayed replayed;
    FloorBuildAndShow(tree, replayed);  // warms up as the window's first build did
    DropFloor(replayed);
    stages = Stages{};
    floorStages = Stages{};
    if (closeOnly) {
        folivex::ui::startPhaseHook = nullptr;
        StartOnce(program, {settings}, true);  // warms up as below
        StartOnce(floorProgram, {treeFile}, true);
        MeasureCloses(program, settings, floorProgram, treeFile, 15);
        cleanUp();
        return 0;
    }

    // Rounds of one build each, the order alternating so that neither always follows the other.
    const int series = smoke ? 1 : 3, rounds = smoke ? 1 : 9;
    RoundRatios inProcess;
    for (int s = 0; s < series; ++s) {
        for (int r = 0; r < rounds; ++r) {
            double formMs = 0, floorMs = 0;
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn == 0) == (r % 2 == 0)) {
                    formMs = run.BuildAndShow();
                    stages.End();
                    run.Drop();
                } else {
                    floorMs = FloorBuildAndShow(tree, replayed);
                    DropFloor(replayed);
                }
            }
            inProcess.Add(static_cast<size_t>(s), formMs, floorMs);
        }
    }
    folivex::ui::startPhaseHook = nullptr;

    std::printf("In this process (2,000 schemes, 500 plugins, English.lng), %d series of %d rounds\n", series, rounds);
    folivex::bench::Report("bare window created, shown and idle (median of 9)", bareInProcessMs);
    folivex::bench::Report("the first build of TConfigForm in this process", firstFormMs);
    inProcess.Print("TConfigForm / floor", 1.1);
    std::printf("  where TConfigForm's time goes (median of each stage):\n");
    for (const std::string& stage : stages.order)
        folivex::bench::Report(("    " + stage).c_str(), Median(stages.runs[stage]));
    std::printf("  the floor's (median of each stage):\n");
    for (const std::string& stage : floorStages.order)
        folivex::bench::Report(("    " + stage).c_str(), Median(floorStages.runs[stage]));
    // For scale: one reading of the scheme file into the read buffer a previous reading left;
    // the start reads it into memory it touches for the first time, which costs more.
    const std::wstring schemePath = folder + L"\\Scheme.ini";
    folivex::bench::Report("  for scale: reading the scheme file, buffer reused",
                           MedianMs(bareRuns, [&] { (void)folivex::IniDocument::Open(schemePath); }));
    std::fflush(stdout);
    if (windowOnly) {
        cleanUp();
        return 0;
    }

    // The first build in a process, each in a fresh process of its own, so that neither pays or
    // saves the other's library loads.
    const int freshRounds = smoke ? 1 : 5;
    RoundRatios fresh;
    for (int s = 0; s < series; ++s) {
        for (int r = 0; r < freshRounds; ++r) {
            double formMs = 0, floorMs = 0;
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn == 0) == (r % 2 == 0))
                    formMs = MeasureInFreshProcess({L"--first-form", settings});
                else
                    floorMs = MeasureInFreshProcess({L"--first-floor", treeFile});
            }
            fresh.Add(static_cast<size_t>(s), formMs, floorMs);
        }
    }
    std::printf("The first build in a fresh process, %d series of %d rounds\n", series, freshRounds);
    fresh.Print("TConfigForm / floor", 1.2);
    std::fflush(stdout);

    // Whole processes. Warm each up once (file cache, Wine's first-start work), then alternate.
    const int runs = smoke ? 1 : 7;
    StartOnce(bare, {});
    StartOnce(program, {settings});
    StartOnce(floorProgram, {treeFile});
    RoundRatios whole;
    PeaksMb peaks;
    for (int s = 0; s < series; ++s)
        StartsInTurn(program, settings, floorProgram, treeFile, runs, static_cast<size_t>(s), whole, peaks);
    std::vector<double> bareTimes;
    double barePeak = 0;
    for (int i = 0; i < runs; ++i) {
        const Started started = StartOnce(bare, {});
        bareTimes.push_back(started.ms);
        barePeak = started.peakMb;
    }
    std::printf("Whole process, start to window shown and idle, %d series of %d rounds\n", series, runs);
    whole.Print("FolivexConfig / floor program", 1.05);
    folivex::bench::Report("for scale: a bare Win32 window program (median of 7)", Median(bareTimes));
    std::fflush(stdout);
    MeasureCloses(program, settings, floorProgram, treeFile, smoke ? 1 : 15);
    if (smoke) {
        cleanUp();
        return 0;
    }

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
    const Started bigStart = StartOnce(program, {folder + L"\\FolivexBig.ini"});

    std::printf("Peak working set once the window is shown and idle\n");
    std::printf("  %-58s %10.1f MB\n", "bare Win32 window program", barePeak);
    std::printf("  %-58s %10.1f MB\n", "floor program (median)", Median(peaks.floor));
    std::printf("  %-58s %10.1f MB\n", "FolivexConfig, 2,000 schemes (median)", Median(peaks.program));
    char what[120];
    std::snprintf(what, sizeof(what), "FolivexConfig, scheme file of %.1f MB (%d schemes)", bigMb, bigCount);
    std::printf("  %-58s %10.1f MB  (start %.0f ms)\n", what, bigStart.peakMb, bigStart.ms);
    std::printf("  %-58s %10.2fx  (target %s 3.0x)\n", "  peak / scheme file size", bigStart.peakMb / bigMb,
                bigStart.peakMb / bigMb <= 3.0 ? "met: <=" : "MISSED: <=");
    std::fflush(stdout);
    DeleteFileW((folder + L"\\Big.ini").c_str());

    // 100,000 schemes, the last one remembered, against the floor of the window built on them:
    // the same windows with as many list entries, recorded in a process of its own.
    MeasureManySchemes(program, floorProgram, folder);

    cleanUp();
    return 0;
}
