// The check of line 5 ("5. Dateiinformation:") on the real window: a scheme whose line names
// 1, 10 or 50 plugins, none asked before, loaded into the editors until every plugin has
// answered and the hint settles, against one child process checking the same files (the
// floor of asking plugins in isolation), in interleaved rounds. Also how long the window took,
// at worst, to answer a message meanwhile.
// Run under Wine on a display: scripts/bench.sh field_line ("--smoke": one round of 1 plugin).
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <thread>
#include <atomic>
#include <vector>

#include "bench_support.h"
#include "config_form/config_form.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "wdx_host/isolated_check.h"
#include "wdx_host/wdx_plugin.h"

using namespace folivex;

namespace {

using bench::Fail;
using bench::ProgramFolder;

void WriteText(const std::wstring& path, const std::string& text) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) Fail("writing a file");
    DWORD written = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(f);
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void PrintSpread(const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("  %-44s median %8.1f ms, quartiles %.1f-%.1f, range %.1f-%.1f\n", what, Median(v), v[v.size() / 4],
                v[(v.size() * 3) / 4], v.front(), v.back());
}

// Sends the window's thread a message every few milliseconds from a thread of its own and
// keeps the longest time an answer took.
class Prober {
public:
    explicit Prober(HWND window) : window_(window), thread_([this] {
        while (!stop_) {
            const double t0 = bench::NowMs();
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
            worst_ = std::max(worst_.load(), bench::NowMs() - t0);
            Sleep(5);
        }
        finished_ = true;
    }) {}
    double Stop() {
        stop_ = true;
        while (!finished_) {  // its last message waits for this thread
            ui::ProcessPendingMessages();
            Sleep(1);
        }
        thread_.join();
        return worst_;
    }

private:
    HWND window_;
    std::atomic<bool> stop_{false}, finished_{false};
    std::atomic<double> worst_{0};
    std::thread thread_;
};

}  // namespace

int main() {
    UseSystemFolderForDlls();
    if (const std::optional<int> code = ServePluginCheckChild()) return *code;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const bool smoke = count > 1 && std::wcscmp(arguments[1], L"--smoke") == 0;
    LocalFree(arguments);

    const bool x64 = sizeof(void*) == 8;
    const std::wstring extension = x64 ? L".wdx64" : L".wdx";
    const std::wstring source =
        ProgramFolder() + L"\\..\\tests\\wdx_plugins\\" + (x64 ? L"x64" : L"x86") + L"\\line_fields" + extension;
    const std::wstring root = bench::ScratchFolder(L"folivex-field-line-bench");
    const std::wstring ini = root + L"\\Folivex.ini";
    const std::vector<int> sizes = smoke ? std::vector<int>{1} : std::vector<int>{1, 10, 50};
    const int most = sizes.back(), rounds = smoke ? 1 : 7;

    // The plugins, listed; one scheme per size whose line names each of its plugins once.
    std::vector<std::wstring> paths;
    std::string settings = "[Main]\r\nLastScheme=Leer\r\nCheckBeforeSave=0\r\n[PluginList]\r\n";
    for (int i = 0; i < most; ++i) {
        paths.push_back(root + L"\\p" + std::to_wstring(i) + extension);
        if (!CopyFileW(source.c_str(), paths.back().c_str(), FALSE)) Fail("copying the plugin");
        settings += "P" + std::to_string(i) + Narrow(extension) + "=" + Narrow(paths.back()) + "\r\n";
    }
    WriteText(ini, settings);
    std::string schemes = "[Leer]\r\nUse=e\r\nWdxInfo=\r\n";
    for (int n : sizes) {
        schemes += "[N" + std::to_string(n) + "]\r\nUse=e\r\nWdxInfo=";
        for (int i = 0; i < n; ++i) schemes += (i ? ";" : "") + std::string("@Mod=Size.KB@P") + std::to_string(i) + Narrow(extension);
        schemes += "\r\n";
    }
    WriteText(root + L"\\Scheme.ini", schemes);

    ui::Win32Dialogs dialogs(L"FolivexConfig");
    // One round of line 5: a fresh window (its field cache empty), shown on the template page,
    // then timed from loading the scheme until its hint settles. A line every plugin of which
    // offers its fields has no hint, so an empty hint with nothing left to ask is the end.
    const auto lineRound = [&](int n, double& worstAnswer) {
        auto form = std::make_unique<TConfigForm>(dialogs, TConfigFormInputs{root, {ini}});
        form->Show();
        form->Pages->SetActivePage(form->TemplatePage, nullptr);
        ui::ProcessPendingMessages();
        TemplateEditor& editor = form->Template();
        int answers = 0;
        editor.onFieldsAnswered = [&] { ++answers; };
        Prober prober(form->Handle());
        const double t0 = bench::NowMs();
        editor.LoadSchemeIntoEditors(L"N" + std::to_wstring(n));
        while (!editor.FieldLineHint->Text().empty() || answers == 0) {
            if (bench::NowMs() - t0 > 120000) Fail("the hint of line 5 did not settle within 2 minutes");
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            ui::ProcessPendingMessages();
        }
        const double ms = bench::NowMs() - t0;
        worstAnswer = std::max(worstAnswer, prober.Stop());
        form.reset();
        ui::ProcessPendingMessages();
        return ms;
    };
    const auto childRound = [&](int n) {
        const std::vector<std::wstring> some(paths.begin(), paths.begin() + n);
        const double t0 = bench::NowMs();
        const PluginCheckResult checked = CheckPluginsInChild(ini, some);
        const double ms = bench::NowMs() - t0;
        if (checked.verdicts.size() != some.size() ||
            std::count(checked.verdicts.begin(), checked.verdicts.end(), PluginVerdict::Accepted) != n)
            Fail("the child did not accept the plugins");
        return ms;
    };

    double warm = 0;
    lineRound(1, warm);  // the file cache, the first window's libraries
    childRound(most);
    std::printf("Line 5 naming n plugins, none asked before, until its hint settles; %d interleaved rounds\n", rounds);
    for (int n : sizes) {
        std::vector<double> line, child, ratios;
        double worst = 0;
        for (int r = 0; r < rounds; ++r) {
            double lineMs = 0, childMs = 0;
            if (r % 2 == 0) {
                lineMs = lineRound(n, worst);
                childMs = childRound(n);
            } else {
                childMs = childRound(n);
                lineMs = lineRound(n, worst);
            }
            line.push_back(lineMs);
            child.push_back(childMs);
            ratios.push_back(lineMs / childMs);
        }
        std::printf(" %d plugin%s:\n", n, n == 1 ? "" : "s");
        PrintSpread("line 5 settled", line);
        PrintSpread("one child checking the same files", child);
        std::sort(ratios.begin(), ratios.end());
        std::printf("  %-44s median %8.2fx, range %.2f-%.2f%s\n", "line 5 / child, per round", Median(ratios),
                    ratios.front(), ratios.back(), n == 50 ? "  (target <= 1.3x)" : "");
        std::printf("  %-44s %8.1f ms\n", "the window's slowest answer meanwhile", worst);
        std::fflush(stdout);
    }

    for (const std::wstring& path : paths) DeleteFileW(path.c_str());
    DeleteFileW(ini.c_str());
    DeleteFileW((root + L"\\Scheme.ini").c_str());
    RemoveDirectoryW(root.c_str());
    return 0;
}
