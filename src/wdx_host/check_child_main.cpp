// The plugin-check child's own work: it waits for its request, then does what one TWdxHost
// does (or asks plugins for their fields, one after another), publishing each step before it
// runs it.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <memory>

#include "config_model/error.h"
#include "wdx_host/check_child.h"
#include "wdx_host/check_protocol.h"
#include "wdx_host/isolated_check.h"
#include "wdx_host/wdx_host.h"
#include "wdx_host/wdx_plugin.h"

namespace folivex {
namespace {

bool servesWindow = false;

HANDLE reportPipe = nullptr;
HANDLE doneEvent = nullptr;
CheckBoard* board = nullptr;
std::uint8_t* found = nullptr;
std::string heldReports;

bool WriteAll(HANDLE pipe, const std::string& bytes) {
    for (size_t at = 0; at < bytes.size();) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - at, 1 << 20));
        if (!WriteFile(pipe, bytes.data() + at, chunk, &written, nullptr) || written == 0) return false;
        at += written;
    }
    return true;
}

// Each step goes on the board before it runs, so the window learns of each plugin before it
// runs; texts go through the pipe, fields held until the next step. An OpenFailed report
// carries the error's text and the system's code.
void Report(Event kind, int index, const Error* failure = nullptr) {
    if (!heldReports.empty()) {
        WriteAll(reportPipe, heldReports);
        heldReports.clear();
    }
    const auto at = static_cast<std::uint32_t>(index);
    found[at] |= FoundBits(kind);
    std::atomic_ref<std::int32_t>(board->step).store(EncodeStep(kind, at));  // after what it found
    if (kind != Event::OpenFailed && kind != Event::Done) return;
    CheckReport report{kind, at, 0, {}, {}};
    if (failure) {
        report.text = failure->Message().substr(0, kMaxErrorCharacters);
        report.number = static_cast<std::uint32_t>(failure->SystemCode());
    }
    WriteAll(reportPipe, EncodeReport(report));
    if (kind == Event::Done) SetEvent(doneEvent);
}

// What the plugin being asked says, held until the next step is reported.
void Hold(const CheckReport& report) { heldReports += EncodeReport(report); }

// A plugin's fault ends the child at once, without the system's crash dialog (which would
// keep it alive until the time limit and so read as a hang).
LONG WINAPI EndOnFault(EXCEPTION_POINTERS* fault) {
    TerminateProcess(GetCurrentProcess(), fault->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Ends this process once the window's has gone, wherever the child is (waiting for its
// request, or in a plugin that never returns), should its job not have taken it.
DWORD WINAPI EndWithParent(void* parent) {
    WaitForSingleObject(static_cast<HANDLE>(parent), INFINITE);
    TerminateProcess(GetCurrentProcess(), 3);
    return 0;
}

std::wstring FromAnsi(const char* text, int length) {
    if (length <= 0) return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(n, 0)), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), n);
    return wide;
}

void CheckAll(const std::wstring& iniFileName, const std::vector<std::wstring>& paths) {
    TWdxHost host(iniFileName, [](int index, bool released) {
        Report(released ? Event::Released : Event::Releasing, index);
    });
    for (int i = 0; i < static_cast<int>(paths.size()); ++i) {
        Report(Event::Loading, i);
        try {
            host.Load(paths[static_cast<size_t>(i)], paths[static_cast<size_t>(i)]);
        } catch (const Error& e) {
            Report(Event::OpenFailed, i, &e);
            break;
        }
        Report(host.IsLoaded(i) ? Event::Accepted : Event::Rejected, i);
    }
}

// Asks plugin `index` of the request for its fields, then releases it before the next is loaded.
void ListFields(const std::wstring& iniFileName, const std::wstring& path, int index) {
    Report(Event::Loading, index);
    std::unique_ptr<TWdxPlugin> plugin;
    try {
        plugin = std::make_unique<TWdxPlugin>(path, path, iniFileName);
    } catch (const Error& e) {
        Report(Event::OpenFailed, index, &e);
        return;
    }
    if (!plugin->Loaded()) {
        Report(Event::Rejected, index);
        return;
    }
    Report(Event::Accepted, index);
    Report(Event::Asking, index);
    // Each buffer is larger than the length the plugin is told, so a plugin that writes one
    // byte too many (its terminator) harms nothing; only the told length is read.
    std::vector<char> name(kFieldTextLength + 1024), units(kFieldTextLength + 1024);
    size_t characters = 0;
    // One question past the cap tells whether the plugin has more.
    for (int i = 0; i <= kMaxPluginFields; ++i) {
        std::fill(name.begin(), name.end(), '\0');
        std::fill(units.begin(), units.end(), '\0');
        const int type = plugin->ContentGetSupportedField()(i, name.data(), units.data(), kFieldTextLength);
        if (type <= 0) break;  // no more fields, or an error
        const int nameLength = static_cast<int>(strnlen(name.data(), kFieldTextLength));
        const int unitsLength = static_cast<int>(strnlen(units.data(), kFieldTextLength));
        characters += static_cast<size_t>(nameLength + unitsLength);
        if (i == kMaxPluginFields || characters > kMaxFieldCharacters) {
            Hold({Event::More, static_cast<std::uint32_t>(index)});
            break;
        }
        if (nameLength > 0)
            Hold({Event::Field, static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(type), FromAnsi(name.data(), nameLength),
                  FromAnsi(units.data(), unitsLength)});
    }
    Report(Event::Releasing, index);
    plugin.reset();
    Report(Event::Released, index);
}

int RunChild(HANDLE (&handles)[kChildHandleCount]) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndOnFault);
    if (!CreateThread(nullptr, 64 << 10, EndWithParent, handles[kParentHandle], STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr))
        return 2;
    // Plugins were hosted by the window's thread, a single-threaded apartment: the same here.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    reportPipe = handles[kReportHandle];
    doneEvent = handles[kDoneHandle];
    board = static_cast<CheckBoard*>(MapViewOfFile(handles[kBoardHandle], FILE_MAP_WRITE, 0, 0, sizeof(CheckBoard)));
    // The window hands the request over once it knows it (it may still be listing a folder,
    // for as long as that takes).
    if (!board) return 2;
    std::atomic_ref<std::int32_t>(board->waiting).store(1);
    if (WaitForSingleObject(handles[kGoHandle], INFINITE) != WAIT_OBJECT_0) return 2;
    const HANDLE mapping = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(board->request));
    char* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    if (!view) return 2;
    std::uint32_t size = 0;
    std::memcpy(&size, view, 4);
    const std::optional<CheckRequest> request = DecodeRequest({view, size});
    if (!request) return 2;
    found = reinterpret_cast<std::uint8_t*>(view + size);

    if (request->mode == CheckMode::Fields)
        for (int i = 0; i < static_cast<int>(request->paths.size()); ++i)
            ListFields(request->iniFileName, request->paths[static_cast<size_t>(i)], i);
    else
        CheckAll(request->iniFileName, request->paths);
    Report(Event::Done, 0);
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}

}  // namespace

bool ChildEntryServed() { return servesWindow; }

std::optional<int> ServePluginCheckChild() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const bool child = arguments && count == 2 + kChildHandleCount && std::wcscmp(arguments[1], kChildSwitch) == 0;
    HANDLE handles[kChildHandleCount] = {};
    for (int i = 0; child && i < kChildHandleCount; ++i)
        handles[i] = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::wcstoull(arguments[2 + i], nullptr, 10)));
    LocalFree(arguments);
    if (!child) {
        servesWindow = true;
        return std::nullopt;
    }
    return RunChild(handles);
}

}  // namespace folivex
