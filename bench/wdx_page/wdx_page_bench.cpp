// The folder scan of the "WDX-Plugins" page on the real window: a folder of 200 plugins this
// build accepts and 200 files it rejects (other processor, no image), against loading and
// releasing the same 200 libraries directly in the same run. The scan checks in a child
// process; the same checks by one host in this process and a child that checks a single file
// show what the isolation costs on its own.
// Run under Wine on a display: scripts/bench.sh wdx_page
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "config_form/config_form.h"
#include "ui/dialogs.h"
#include "ui/pumped_wait.h"
#include "wdx_host/isolated_check.h"
#include "wdx_host/wdx_folder_scan.h"
#include "wdx_host/wdx_host.h"
#include "wdx_host/wdx_plugin.h"

using namespace folivex;

namespace {

using bench::Fail;
using bench::ProgramFolder;

std::wstring Numbered(const wchar_t* stem, int i, const wchar_t* extension) {
    wchar_t name[64];
    swprintf(name, 64, L"%ls%03d%ls", stem, i, extension);
    return name;
}

void EmptyFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE listing = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(listing, &found));
    FindClose(listing);
}

}  // namespace

int main() {
    UseSystemFolderForDlls();
    if (const std::optional<int> code = ServePluginCheckChild()) return *code;
    const bool x64 = sizeof(void*) == 8;
    // "--smoke": one round over 10 plugins; else 7 rounds over 200.
    const bool smoke = bench::SmokeRun();
    const int count = smoke ? 10 : 200, rounds = smoke ? 1 : 7;
    const std::wstring plugins = ProgramFolder() + L"\\..\\tests\\wdx_plugins\\";
    const std::wstring own = plugins + (x64 ? L"x64\\all_exports.wdx64" : L"x86\\all_exports.wdx");
    const std::wstring foreign = plugins + (x64 ? L"x86\\all_exports.wdx" : L"x64\\all_exports.wdx64");

    const std::wstring root = bench::ScratchFolder(L"folivex-wdx-bench");
    const std::wstring folder = root + L"\\plugins";
    CreateDirectoryW(folder.c_str(), nullptr);
    EmptyFolder(folder);
    std::vector<std::wstring> accepted, all;
    for (int i = 0; i < count; ++i) {
        accepted.push_back(folder + L"\\" + Numbered(L"plugin", i, L".wdx64"));
        if (!CopyFileW(own.c_str(), accepted.back().c_str(), FALSE)) Fail("copy of the own plugin");
        if (i % 2 == 0) {
            if (!CopyFileW(foreign.c_str(), (folder + L"\\" + Numbered(L"foreign", i, L".wdx")).c_str(), FALSE))
                Fail("copy of the foreign plugin");
        } else {
            HANDLE f = CreateFileW((folder + L"\\" + Numbered(L"text", i, L".wdx")).c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, 0, nullptr);
            DWORD written = 0;
            WriteFile(f, "not a plugin\r\n", 14, &written, nullptr);
            CloseHandle(f);
        }
    }

    ui::Win32Dialogs dialogs(L"FolivexConfig");
    TConfigForm form(dialogs, TConfigFormInputs{root, {root + L"\\Folivex.ini"}});
    form.WdxSettings().WdxFolderEdit->SetText(folder);
    form.Show();
    form.Pages->SetActivePage(form.WdxPage, nullptr);
    // The page starts a child for its next scan once it is shown, and again after each scan; a
    // user's click comes a moment after the page appeared. Every measurement waits (untimed)
    // until that child is ready, so none of them shares the machine with its start.
    const auto settle = [&] {
        const DWORD start = GetTickCount();
        while (!form.Plugins().CheckChildReady() && GetTickCount() - start < 30000) {
            ui::ProcessPendingMessages();
            Sleep(1);
        }
        ui::ProcessPendingMessages();
    };

    std::printf("WDX folder scan: %d accepted plugins, %d rejected files (median of %d)\n", count, count, rounds);
    bool right = true;
    // What the scan found is read from the list it fills, not from its status line's words.
    const auto scan = [&] {
        form.Plugins().ScanWdxFolder();
        right = right && form.Settings->PluginList.size() == static_cast<size_t>(count);
    };
    const auto emptyList = [&] {
        form.Settings->PluginList.clear();
        form.Plugins().FillPluginList();
        settle();
    };
    // Loaded all at once and released in order, as the scan holds them.
    const auto bare = [&] {
        std::vector<HMODULE> modules;
        for (const std::wstring& path : accepted) {
            HMODULE m = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
            if (!m) Fail("LoadLibraryExW");
            modules.push_back(m);
        }
        for (HMODULE m : modules) FreeLibrary(m);
    };
    // The same files in the scan's order, checked by one host in this process (no isolation).
    {
        WIN32_FIND_DATAW found{};
        HANDLE listing = FindFirstFileW((folder + L"\\*.wdx*").c_str(), &found);
        do all.push_back(folder + L"\\" + found.cFileName);
        while (FindNextFileW(listing, &found));
        FindClose(listing);
    }
    const std::wstring ini = root + L"\\Folivex.ini";
    const auto inProcess = [&] {
        TWdxHost host(ini);
        int loaded = 0;
        for (const std::wstring& path : all) {
            host.Load(path, path);
            loaded += host.IsLoaded(host.Count() - 1);
        }
        right = right && loaded == count;
    };
    // The same checks in a child process, waited for plainly (no window answering meanwhile).
    const auto inChild = [&] {
        int loaded = 0;
        for (PluginVerdict v : CheckPluginsInChild(ini, all).verdicts) loaded += v == PluginVerdict::Accepted;
        right = right && loaded == count;
    };
    // A child that checks one file: starting and ending the child process.
    const std::vector<std::wstring> one = {accepted.front()};
    const auto childAlone = [&] { right = right && CheckPluginsInChild(ini, one).verdicts.size() == 1; };
    // The scan as it runs when clicked at once: its child started at the first plugin listed.
    const WaitStep pumping = ui::WaitHandlingMessages;  // as the page waits
    const auto coldScan = [&] {
        TPluginEntryArray list;
        right = right && AppendWdxPluginsOfFolder(folder, ini, list, pumping).added == count;
    };

    scan();  // warm the file cache for all
    emptyList();
    bare();
    inProcess();
    childAlone();
    std::vector<double> scans, bares, hosts, childScans, children, coldScans;
    for (int round = 0; round < rounds; ++round) {  // interleaved, so all see the same machine load
        scans.push_back(bench::MedianMs(1, scan, emptyList));
        bares.push_back(bench::MedianMs(1, bare, settle));
        hosts.push_back(bench::MedianMs(1, inProcess, settle));
        childScans.push_back(bench::MedianMs(1, inChild, settle));
        children.push_back(bench::MedianMs(1, childAlone, settle));
        coldScans.push_back(bench::MedianMs(1, coldScan, settle));
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // On a shared machine the load drifts between rounds: each round's own ratio shows that.
    std::vector<double> ratios;
    for (size_t i = 0; i < scans.size(); ++i) ratios.push_back(scans[i] / bares[i]);
    const double scanMs = median(scans);
    const double bareMs = median(bares);
    const double hostMs = median(hosts);
    const double childScanMs = median(childScans);
    const double childMs = median(children);
    const double coldScanMs = median(coldScans);
    if (!right) Fail("the scan did not find all the plugins");
    bench::Report("scan (\"Ordner einlesen\", checks in a child started ahead)", scanMs);
    bench::Report("the scan with no child started ahead (clicked at once)", coldScanMs);
    bench::Report("the same checks by one host in this process", hostMs);
    bench::Report("the same checks in a child process, plain wait", childScanMs);
    bench::Report(("LoadLibraryExW of each, then FreeLibrary of each (" + std::to_string(count) + ")").c_str(), bareMs);
    bench::Report("a child process checking one plugin", childMs);
    bench::Report("isolation: scan - host in this process", scanMs - hostMs);
    bench::Ratio("scan / bare loading", scanMs / bareMs, 1.2);
    std::printf("  %-58s %10.2fx\n", "scan with no child started ahead / bare loading", coldScanMs / bareMs);
    std::printf("  per round: scan / bare median %.2fx, from %.2fx to %.2fx\n", median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));

    EmptyFolder(folder);
    RemoveDirectoryW(folder.c_str());
    DeleteFileW((root + L"\\Folivex.ini").c_str());
    RemoveDirectoryW(root.c_str());
    return 0;
}
