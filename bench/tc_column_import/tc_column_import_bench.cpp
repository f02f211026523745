// Loads large host INI files and builds the preview of every column set.
// Run under Wine: wine build/x64/bench/tc_column_import_bench.exe
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "config_model/file_io.h"
#include "tc_column_import/tc_column_import.h"

using folivex::TImportPreview;
using folivex::TTCColumnImport;

namespace {

// GetTempPathW returns the length without the terminating null and a path that ends in a
// backslash, so the name is appended directly.
std::wstring TempFile(const wchar_t* name) {
    wchar_t folder[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, folder);
    return std::wstring(folder, n) + name;
}

// Sets of about 2,000 characters each: references, free text and quotes mixed.
std::string ManySets(int sets) {
    // Sets are numbered from 1, so the k-th title between the bars belongs to the key "Contents" +
    // k.
    std::string titles = "Titles=";
    std::string contents;
    for (int i = 1; i <= sets; ++i) {
        if (i > 1) titles += '|';
        titles += "Column set " + std::to_string(i);
        contents += "Contents" + std::to_string(i) + "=";
        for (int c = 0; c < 20; ++c) {
            // This writes a backslash and the letter n, not a line break, so all 20 columns of a
            // set stay on one INI line.
            if (c > 0) contents += "\\n";
            contents += "Size: [=plugin" + std::to_string(c) + ".field" + std::to_string(i) + ".KB][=tc.size]";
            contents += " and \"quoted\" text [=a.b.c.d] " + std::string(40, 'x');
        }
        contents += "\r\n";
    }
    return "[Configuration]\r\nx=1\r\n[CustomFields]\r\n" + titles + "\r\n" + contents;
}

// One set of seven columns, each of 100,000 characters.
std::string LongColumns() {
    // The piece is 19 characters long, so the loop stops after 5,264 of them, at 100,016
    // characters.
    std::string column;
    while (column.size() < 100000) column += "[=p.f][=q.g.h] \"x\" ";
    std::string contents = "Contents1=";
    for (int c = 0; c < 7; ++c) contents += (c ? "\\n" : "") + column;
    return "[CustomFields]\r\nTitles=long\r\n" + contents + "\r\n";
}

struct Timing {
    double wall = 0;
    double cpu = 0;  // this process's user and kernel time: fair on a busy machine
};

double ProcessCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    // The high half must be widened before the shift, as a DWORD has only 32 bits. The ticks are
    // 100 ns each, hence the division by 1e7 for seconds.
    auto ticks = [](const FILETIME& t) { return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return (ticks(kernel) + ticks(user)) / 1e7;
}

// Braced initializers run left to right, so the wall clock is read before the closing CPU query.
Timing Measure(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    double cpuStart = ProcessCpuSeconds();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            ProcessCpuSeconds() - cpuStart};
}

// Writes the bytes to path, times a new importer in each run, then deletes the file, so the next
// call can use the same name.
void Run(const char* label, const std::wstring& path, const std::string& bytes) {
    folivex::WriteFileBytes(path, bytes);
    std::vector<double> loads, walls, cpus;
    size_t sets = 0, chars = 0;
    const int runs = folivex::bench::SmokeRun() ? 1 : 5;
    for (int run = 0; run < runs; ++run) {
        TTCColumnImport importer;
        TImportPreview preview;
        // load is declared first because the outer lambda fills it; total therefore includes the
        // loading time.
        Timing load, total = Measure([&] {
            load = Measure([&] { importer.Load(path); });
            // Reset in each run, so the printed count is that of one run and not the sum of five.
            chars = 0;
            for (size_t i = 0; i < importer.Contents.size(); ++i) {
                importer.BuildPreview(static_cast<int>(i), preview);
                for (const auto& line : preview) chars += line.size();
            }
        });
        sets = importer.Titles.size();
        loads.push_back(load.wall);
        walls.push_back(total.wall);
        cpus.push_back(total.cpu);
    }
    DeleteFileW(path.c_str());
    // Each list is sorted on its own, so the medians may come from different runs. With five runs
    // index 5 / 2 = 2 is the middle one, and walls[0] is the fastest.
    for (auto* v : {&loads, &walls, &cpus}) std::sort(v->begin(), v->end());
    std::printf("%s: %.1f MB, %zu sets, %zu preview chars\n", label, bytes.size() / 1e6, sets, chars);
    std::printf("  Load %.3f s; Load+BuildPreview of every set %.3f s wall, %.3f s CPU "
                "(medians of %d; best %.3f s wall)\n",
                loads[loads.size() / 2], walls[walls.size() / 2], cpus[cpus.size() / 2], runs, walls[0]);
}

}  // namespace

int main() {
    // Growing sizes: the time should grow in proportion (no quadratic blow-up).
    const bool smoke = folivex::bench::SmokeRun();
    for (int sets : {2500, 5000, 10000}) {
        Run((std::to_string(sets) + " sets").c_str(), TempFile(L"folivex-bench-sets.ini"), ManySets(sets));
        // A smoke run ends after the 2,500 sets and skips the long columns too.
        if (smoke) return 0;
    }
    Run("7 columns of 100,000 chars", TempFile(L"folivex-bench-long.ini"), LongColumns());
    return 0;
}
