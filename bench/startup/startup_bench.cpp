// Start-up of FolivexConfig, from CreateProcess until its window is shown and the program
// waits for input, on a 2,000-scheme scheme file, 500 known plugins and English.lng; measured
// against a bare Win32 window program started the same way in the same run.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "config_form/config_form.h"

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

// 2,000 schemes of the program's own form; every fourth has a multi-part information line.
std::string SchemeFile() {
    std::string out;
    const std::string token = "@Mod=Size.KB@filesys.wdx64;";
    for (int i = 0; i < 2000; ++i) {
        out += "[Vorlage " + std::to_string(i) + "]\r\nUse=abcdef\r\nExtension=txt\r\nDivider=;\r\n";
        out += "Header=Liste " + std::to_string(i) + "\r\nBefore=%P\r\nName=%N\r\nBetween=;\r\n";
        if (i % 4 == 0) {
            std::string part(900, 'x');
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

std::string SettingsFile() {
    std::string out = "[Main]\r\nLastScheme=Vorlage 1999\r\nLanguage=English.lng\r\nSchemeFile=Scheme.ini\r\n";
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

// Starts the program, waits until its window is shown and it is idle, and returns the time;
// then closes it (not timed).
double StartOnce(const std::wstring& exe, const std::wstring& argument) {
    std::wstring commandLine = L"\"" + exe + L"\"" + (argument.empty() ? L"" : L" \"" + argument + L"\"");
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const double t0 = NowMs();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("cannot start %ls\n", exe.c_str());
        std::exit(1);
    }
    WaitForInputIdle(process.hProcess, 60000);
    Window window{process.dwProcessId};
    while (!window.hwnd) {
        EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&window));
        if (!window.hwnd) Sleep(1);
    }
    const double elapsed = NowMs() - t0;
    PostMessageW(window.hwnd, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return elapsed;
}

}  // namespace

int main() {
    const std::wstring folder = folivex::bench::ScratchFolder(L"folivex_startup_bench");
    WriteBytes(folder + L"\\Scheme.ini", SchemeFile());
    WriteBytes(folder + L"\\Folivex.ini", SettingsFile());
    const std::wstring program = Folder(SelfFolder()) + L"\\bin\\FolivexConfig.exe";
    const std::wstring bare = SelfFolder() + L"\\helpers\\bare_window.exe";

    // Warm both up once (file cache, Wine's first-start work), then alternate.
    StartOnce(bare, L"");
    StartOnce(program, folder + L"\\Folivex.ini");
    const int runs = 7;
    double bareMs = MedianMs(runs, [&] { StartOnce(bare, L""); });
    double programMs = MedianMs(runs, [&] { StartOnce(program, folder + L"\\Folivex.ini"); });
    // A second pair of medians in the other order shows how much the order matters.
    double programMs2 = MedianMs(runs, [&] { StartOnce(program, folder + L"\\Folivex.ini"); });
    double bareMs2 = MedianMs(runs, [&] { StartOnce(bare, L""); });

    // The window's own share: constructing, loading and showing it inside this process.
    folivex::ui::Win32Dialogs dialogs(L"bench");
    std::unique_ptr<folivex::TConfigForm> form;
    const double formMs = MedianMs(
        5,
        [&] {
            form = std::make_unique<folivex::TConfigForm>(
                dialogs, folivex::TConfigFormInputs{Folder(program), {folder + L"\\Folivex.ini"}});
            form->Show();
            folivex::ui::ProcessPendingMessages();
        },
        [&] { form.reset(); });
    form.reset();

    std::printf("Start-up to window shown and idle, median of %d (2,000 schemes, 500 plugins, English.lng)\n", runs);
    folivex::bench::Report("bare Win32 window program", bareMs);
    folivex::bench::Report("FolivexConfig", programMs);
    folivex::bench::Report("FolivexConfig (second series)", programMs2);
    folivex::bench::Report("bare Win32 window program (second series)", bareMs2);
    folivex::bench::Report("TConfigForm built, loaded and shown in this process", formMs);
    folivex::bench::Ratio("FolivexConfig / bare window", (programMs + programMs2) / (bareMs + bareMs2), 1.3);
    DeleteFileW((folder + L"\\Scheme.ini").c_str());
    DeleteFileW((folder + L"\\Folivex.ini").c_str());
    RemoveDirectoryW(folder.c_str());
    return 0;
}
