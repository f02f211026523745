// Times the scheme store and the settings file on large files against the bare file work.
// Run under Wine: wine build/x64/bench/config_store_bench.exe [runs]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "config_model/file_io.h"
#include "config_model/ini_document.h"
#include "config_model/main_config.h"
#include "config_model/safe_write.h"
#include "config_model/scheme_store.h"

using namespace folivex;

namespace {

int g_runs = 21;

using Body = std::function<void(int)>;

double TimeMs(const Body& body, int i) {
    auto start = std::chrono::steady_clock::now();
    body(i);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Medians of an operation and of its baselines, timed in turn within each run so that a
// change in machine load hits all of them alike. Two warm-up runs are not counted (the
// process heap first grows to its working size).
std::vector<double> Compare(const Body& op, const std::vector<Body>& baselines) {
    std::vector<std::vector<double>> ms(baselines.size() + 1);
    for (int i = -2; i < g_runs; ++i) {
        int run = i < 0 ? g_runs - i : i;  // warm-up runs use indices past the counted ones
        for (size_t b = 0; b < baselines.size(); ++b) {
            double t = TimeMs(baselines[b], run);
            if (i >= 0) ms[b + 1].push_back(t);
        }
        double t = TimeMs(op, run);
        if (i >= 0) ms[0].push_back(t);
    }
    std::vector<double> medians;
    for (auto& v : ms) medians.push_back(Median(v));
    return medians;
}

void Report(const char* what, const std::vector<double>& m, const std::vector<const char*>& baselines) {
    std::printf("%-38s %8.2f ms\n", what, m[0]);
    for (size_t b = 0; b < baselines.size(); ++b)
        std::printf("    %-34s %8.2f ms   ratio %5.2f\n", baselines[b], m[b + 1], m[0] / m[b + 1]);
}

std::string ReadAll(const std::wstring& path) {
    std::string bytes;
    ReadIniBytes(path, bytes);
    return bytes;
}

std::wstring Text(size_t length, const std::wstring& pattern) {
    std::wstring t;
    while (t.size() < length) t += pattern;
    t.resize(length);
    return t;
}

// The section lines (without the header line) that the store writes for a record.
std::string SectionBody(const std::wstring& folder, const TSchemeConfig& r) {
    std::wstring file = folder + L"\\template.ini";
    DeleteFileW(file.c_str());
    TSchemeStore(file).SaveScheme(L"T", r);
    std::string bytes = ReadAll(file);
    DeleteFileW(file.c_str());
    return bytes.substr(bytes.find("\r\n") + 2);
}

// 2,000 schemes, every fourth in multi-part form: about 5 MB.
std::string SchemeFileBytes(const std::wstring& folder) {
    TSchemeConfig plain;
    plain.Use = L"abcefg";
    plain.Extension = L"txt";
    plain.Header = L"Listing of %archive%";
    plain.Name = L"%name%";
    plain.WdxInfo = Text(300, L"@Mod=size@fileinfo.wdx;");
    plain.Footer = L"-- end --";
    plain.DisplayComment = L"A plain scheme";
    TSchemeConfig extended = plain;
    extended.Header = Text(3000, L"Header text with \"quotes\" | and bars ");
    extended.WdxInfo = Text(3000, L"@Mod=date.Long@fileinfo.wdx;");
    extended.Footer = Text(2500, L"footer ");
    extended.ExtendedStorage = true;
    const std::string plainBody = SectionBody(folder, plain);
    const std::string extendedBody = SectionBody(folder, extended);
    std::string bytes;
    for (int i = 0; i < 2000; ++i) {
        if (i) bytes += "\r\n";
        bytes += "[Scheme " + std::to_string(i) + "]\r\n" + (i % 4 == 3 ? extendedBody : plainBody);
    }
    return bytes;
}

void CopyAndWrite(const std::wstring& file, const std::string& bytes, const std::wstring& temp) {
    if (!CopyFileW(file.c_str(), temp.c_str(), FALSE)) std::abort();
    WriteFileBytes(temp, bytes);
}

// The file work every safe save needs at least: the copy and write above, then the move.
void CopyWriteMove(const std::wstring& file, const std::string& bytes, const std::wstring& temp) {
    CopyAndWrite(file, bytes, temp);
    if (!MoveFileExW(temp.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) g_runs = folivex::bench::SmokeRun() ? 1 : std::max(1, std::atoi(argv[1]));
    wchar_t tempRoot[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, tempRoot);
    const std::wstring folder = std::wstring(tempRoot, n) + L"folivex-config-store-bench";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring schemeFile = folder + L"\\Scheme.ini";
    const std::wstring settingsFile = folder + L"\\Folivex.ini";
    const std::wstring temp = folder + L"\\copy.tmp";

    const std::string schemeBytes = SchemeFileBytes(folder);
    WriteFileBytes(schemeFile, schemeBytes);
    TSchemeStore store(schemeFile);
    std::printf("scheme file: 2000 schemes, %.2f MB; median of %d runs\n", schemeBytes.size() / 1048576.0, g_runs);

    const Body open = [&](int) { IniDocument::Open(schemeFile); };
    const Body copyWrite = [&](int) { CopyAndWrite(schemeFile, schemeBytes, temp); };
    // The floor of a durable safe save; it puts the original file back each time.
    const Body floor = [&](int) { bench::FloorSafeReplace(schemeFile, temp, schemeBytes); };
    size_t count = 0;
    Report("ListSchemes", Compare([&](int) { count = store.ListSchemes().size(); }, {open}), {"IniDocument Open"});
    TSchemeConfig r;
    Report("LoadScheme of the last scheme", Compare([&](int) { store.LoadScheme(L"Scheme 1999", r); }, {open}),
           {"IniDocument Open"});
    if (count != 2000 || r.Header.empty()) std::printf("unexpected content: %zu schemes\n", count);

    TSchemeConfig edited;
    store.LoadScheme(L"Scheme 1003", edited);  // a multi-part one
    // The copy + write + move baseline puts the original file back each time.
    Report("SaveScheme of one scheme",
           Compare([&](int i) { store.SaveScheme(L"Scheme " + std::to_wstring(1003 + 4 * i), edited); },
                   {floor, copyWrite, [&](int) { CopyWriteMove(schemeFile, schemeBytes, temp); },
                    [&](int) {
                        IniDocument::Open(schemeFile);
                        CopyWriteMove(schemeFile, schemeBytes, temp);
                    }}),
           {"floor: copy + write + flush + move", "CopyFileW + raw write", "CopyFileW + raw write + MoveFileExW",
            "Open + copy + write + move"});
    Report("DeleteScheme",
           Compare([&](int i) { store.DeleteScheme(L"Scheme " + std::to_wstring(100 + i)); }, {floor, copyWrite}),
           {"floor: copy + write + flush + move", "CopyFileW + raw write"});
    // Where a save's time goes. Touching fresh memory is dear under Wine in a virtual machine,
    // and every in-memory copy of the file pays it.
    Report("  BeginSafeWrite (read + parse)",
           Compare([&](int) { BeginSafeWrite(schemeFile); },
                   {copyWrite, [&](int) {
                        std::vector<char> fresh(schemeBytes.size());
                        for (size_t i = 0; i < fresh.size(); i += 4096) fresh[i] = 1;
                    }}),
           {"CopyFileW + raw write", "fresh memory of the file's size"});
    Report("  BeginSafeWrite + CommitSafeWrite, no change", Compare([&](int) {
               SafeWrite w = BeginSafeWrite(schemeFile);
               CommitSafeWrite(w, schemeFile);
           }, {floor}),
           {"floor: copy + write + flush + move"});

    TMainConfig settings;
    settings.LoadFromFile(settingsFile);
    for (int i = 0; i < 500; ++i) {
        settings.PluginList.push_back({L"Plugin" + std::to_wstring(i),
                                       L"%COMMANDER_PATH%\\Plugins\\wdx\\plugin" + std::to_wstring(i) + L"\\p.wdx64"});
        settings.PluginPathList.push_back(L"%COMMANDER_PATH%\\Plugins\\wdx\\plugin" + std::to_wstring(i));
    }
    settings.SaveToFile();
    const std::string settingsBytes = ReadAll(settingsFile);
    std::printf("\nsettings file: 500 plugins, %.1f KB; median of %d runs\n", settingsBytes.size() / 1024.0, g_runs);
    Report("TMainConfig LoadFromFile + SaveToFile",
           Compare(
               [&](int) {
                   TMainConfig c;
                   c.LoadFromFile(settingsFile);
                   c.SaveToFile();
               },
               {[&](int) {
                    IniDocument::Open(settingsFile);
                    CopyAndWrite(settingsFile, settingsBytes, temp);
                }}),
           {"IniDocument Open + CopyFileW + raw write"});

    for (const std::wstring& f : {schemeFile, settingsFile, temp}) DeleteFileW(f.c_str());
    RemoveDirectoryW(folder.c_str());
    return 0;
}
