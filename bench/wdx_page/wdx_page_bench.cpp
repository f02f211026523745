// The folder scan of the "WDX-Plugins" page on the real window: a folder of 200 plugins this
// build accepts and 200 files it rejects (other processor, no image), against loading and
// releasing the same 200 libraries directly in the same run.
// Run under Wine on a display: scripts/bench.sh wdx_page
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "config_form/config_form.h"
#include "ui/dialogs.h"

using namespace folivex;

namespace {

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path, n);
    return s.substr(0, s.find_last_of(L'\\'));
}

void Fail(const char* what) {
    std::printf("failed: %s (error %lu)\n", what, GetLastError());
    ExitProcess(1);
}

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
    const bool x64 = sizeof(void*) == 8;
    const std::wstring plugins = ProgramFolder() + L"\\..\\tests\\wdx_plugins\\";
    const std::wstring own = plugins + (x64 ? L"x64\\all_exports.wdx64" : L"x86\\all_exports.wdx");
    const std::wstring foreign = plugins + (x64 ? L"x86\\all_exports.wdx" : L"x64\\all_exports.wdx64");

    const std::wstring root = bench::ScratchFolder(L"folivex-wdx-bench");
    const std::wstring folder = root + L"\\plugins";
    CreateDirectoryW(folder.c_str(), nullptr);
    EmptyFolder(folder);
    std::vector<std::wstring> accepted;
    for (int i = 0; i < 200; ++i) {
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
    form.Wdx().WdxFolderEdit->SetText(folder);

    std::printf("WDX folder scan: 200 accepted plugins, 200 rejected files (median of 7)\n");
    bool right = true;
    const auto scan = [&] {
        form.Wdx().ScanWdxFolder();
        right = right && form.Settings->PluginList.size() == 200 &&
                form.Wdx().PluginStatusLabel->Text() == L"200 passende WDX-Plugins gefunden.";
    };
    const auto emptyList = [&] {
        form.Settings->PluginList.clear();
        form.Wdx().FillPluginList();
    };
    // Loaded all at once and released in order, as the scan holds them.
    const auto bare = [&] {
        std::vector<HMODULE> modules;
        for (const std::wstring& path : accepted) {
            HMODULE m = LoadLibraryW(path.c_str());
            if (!m) Fail("LoadLibraryW");
            modules.push_back(m);
        }
        for (HMODULE m : modules) FreeLibrary(m);
    };
    scan();  // warm the file cache for both
    emptyList();
    bare();
    std::vector<double> scans, bares;
    for (int round = 0; round < 7; ++round) {  // interleaved, so both see the same machine load
        scans.push_back(bench::MedianMs(1, scan, emptyList));
        bares.push_back(bench::MedianMs(1, bare));
    }
    std::sort(scans.begin(), scans.end());
    std::sort(bares.begin(), bares.end());
    const double scanMs = scans[scans.size() / 2];
    const double bareMs = bares[bares.size() / 2];
    if (!right) Fail("the scan did not find the 200 plugins");
    bench::Report("scan (\"Ordner einlesen\")", scanMs);
    bench::Report("200 x LoadLibraryW, then 200 x FreeLibrary", bareMs);
    bench::Ratio("scan / bare loading", scanMs / bareMs, 1.2);

    EmptyFolder(folder);
    RemoveDirectoryW(folder.c_str());
    DeleteFileW((root + L"\\Folivex.ini").c_str());
    RemoveDirectoryW(root.c_str());
    return 0;
}
