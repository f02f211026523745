#include "isolated_check.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "config_model/error.h"
#include "wdx_host.h"

namespace folivex {

namespace {

// The one argument that makes a program start as the plugin-check child.
constexpr wchar_t kChildSwitch[] = L"/folivex-plugin-check-child";
// Bounds the child's own work (start, reading the request, between plugins), which no plugin
// runs in: generous, since starting a process can be slow on a busy machine.
constexpr DWORD kOwnWorkLimitMs = 60000;
constexpr DWORD kPollMs = 50;

DWORD timeLimitMs = 10000;
bool servesChild = false;

// What the child reports, each as one write: kind, plugin index, [text].
enum class Event : std::uint8_t { Loading, Accepted, Rejected, Releasing, Released, OpenFailed, Done };

// --- Bytes on the pipes: little-endian counts, UTF-16 text --------------------------------

void PutU32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
void PutText(std::string& out, const std::wstring& text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool U32(std::uint32_t& v) {
        if (bytes_.size() - at_ < 4) return false;
        std::memcpy(&v, bytes_.data() + at_, 4);
        at_ += 4;
        return true;
    }
    bool Text(std::wstring& text) {
        std::uint32_t n = 0;
        if (!U32(n) || (bytes_.size() - at_) / sizeof(wchar_t) < n) return false;
        text.resize(n);
        std::memcpy(text.data(), bytes_.data() + at_, n * sizeof(wchar_t));
        at_ += n * sizeof(wchar_t);
        return true;
    }
    bool Byte(std::uint8_t& b) {
        if (at_ >= bytes_.size()) return false;
        b = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    size_t Position() const { return at_; }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

bool WriteAll(HANDLE pipe, const std::string& bytes) {
    for (size_t at = 0; at < bytes.size();) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - at, 1 << 20));
        if (!WriteFile(pipe, bytes.data() + at, chunk, &written, nullptr) || written == 0) return false;
        at += written;
    }
    return true;
}

// Everything readable now, without blocking; false once the writer has gone and all is read.
bool ReadAvailable(HANDLE pipe, std::string& into) {
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return false;
    if (available == 0) return true;
    const size_t old = into.size();
    into.resize(old + available);
    DWORD got = 0;
    const bool ok = ReadFile(pipe, into.data() + old, available, &got, nullptr);
    into.resize(old + got);
    return ok;
}

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

struct Handle {
    HANDLE h = nullptr;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    void Close() {
        if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
        h = nullptr;
    }
};

[[noreturn]] void CannotStart(DWORD code) {
    throw Error(FormatMessageText(L"Die Plugin-Pr\u00FCfung kann nicht gestartet werden: %s", {SystemErrorText(code)}));
}

// --- The caller's side ----------------------------------------------------------------------

// One child process checking paths[first..], with the pipe it reports on.
class Child {
public:
    Child(const std::wstring& iniFileName, const std::vector<std::wstring>& paths, size_t first) {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        Handle requestRead, requestWrite, reportWrite;
        if (!CreatePipe(&requestRead.h, &requestWrite.h, &inherit, 1 << 16) ||
            !CreatePipe(&reports_.h, &reportWrite.h, &inherit, 1 << 16))
            CannotStart(GetLastError());
        // Only the child's ends are inherited.
        SetHandleInformation(requestWrite.h, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(reports_.h, HANDLE_FLAG_INHERIT, 0);

        // The report pipe is no standard handle, so what a plugin prints cannot mix with it.
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = requestRead.h;
        const std::wstring program = ProgramPath();
        std::wstring commandLine = L"\"" + program + L"\" " + kChildSwitch;
        PROCESS_INFORMATION started{};
        // A process start can fail for a moment on a busy system (seen under Wine as
        // "Internal error"): two more tries before the check is given up.
        for (int attempt = 1;; ++attempt) {
            if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                               CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, nullptr, &startup, &started))
                break;
            const DWORD code = GetLastError();
            if (attempt == 3 || code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) CannotStart(code);
            Sleep(200);
        }
        process_.h = started.hProcess;
        Handle thread(started.hThread);
        // The child ends with this object, also when the caller itself is ended meanwhile.
        job_.h = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (job_.h) {
            SetInformationJobObject(job_.h, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
            AssignProcessToJobObject(job_.h, process_.h);
        }
        ResumeThread(thread.h);
        requestRead.Close();
        std::string request;
        PutU32(request, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(reportWrite.h)));
        PutText(request, iniFileName);
        PutU32(request, static_cast<std::uint32_t>(paths.size() - first));
        for (size_t i = first; i < paths.size(); ++i) PutText(request, paths[i]);
        count_ = paths.size() - first;
        WriteAll(requestWrite.h, request);  // a child that ended early shows as such below
        reportWrite.Close();                 // the pipe then breaks when the child ends
    }
    ~Child() {
        if (!Ended()) {
            TerminateProcess(process_.h, 1);
            WaitForSingleObject(process_.h, kOwnWorkLimitMs);
        }
    }

    HANDLE Process() const { return process_.h; }
    size_t Count() const { return count_; }
    bool Ended() const { return WaitForSingleObject(process_.h, 0) == WAIT_OBJECT_0; }
    void Kill() {
        TerminateProcess(process_.h, 1);
        WaitForSingleObject(process_.h, kOwnWorkLimitMs);
    }
    // The reports that arrived since the last call, complete ones only.
    template <typename OnEvent>
    void TakeReports(OnEvent onEvent) {
        ReadAvailable(reports_.h, pending_);
        Reader reader(pending_);
        size_t consumed = 0;
        for (;;) {
            std::uint8_t kind = 0;
            std::uint32_t index = 0;
            std::wstring text;
            if (!reader.Byte(kind) || !reader.U32(index)) break;
            if (static_cast<Event>(kind) == Event::OpenFailed && !reader.Text(text)) break;
            consumed = reader.Position();
            if (kind > static_cast<std::uint8_t>(Event::Done) || index >= count_) continue;
            onEvent(static_cast<Event>(kind), index, text);
        }
        pending_.erase(0, consumed);
    }

private:
    Handle process_, job_, reports_;
    std::string pending_;
    size_t count_ = 0;
};

// --- The child's side -----------------------------------------------------------------------

// The end of a step waits to go out with the start of the next one (or "done"): only our own
// code runs in between, so the caller still learns of each plugin before it runs, with half
// the writes (each costs a round trip through the system).
HANDLE reportPipe = nullptr;

void Report(Event kind, int index, const std::wstring* text = nullptr) {
    static std::string pending;
    pending += static_cast<char>(kind);
    PutU32(pending, static_cast<std::uint32_t>(index));
    if (text) PutText(pending, *text);
    if (kind == Event::Accepted || kind == Event::Rejected || kind == Event::Released) return;
    WriteAll(reportPipe, pending);
    pending.clear();
}

// A plugin's fault ends the child at once, without the system's crash dialog (which would
// keep it alive until the time limit and so read as a hang).
LONG WINAPI EndOnFault(EXCEPTION_POINTERS* fault) {
    TerminateProcess(GetCurrentProcess(), fault->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

int RunChild() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndOnFault);
    std::string request;
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got) request.append(buffer, got);
    Reader reader(request);
    std::uint32_t pipe = 0, count = 0;
    std::wstring iniFileName;
    if (!reader.U32(pipe) || !reader.Text(iniFileName) || !reader.U32(count)) return 2;
    reportPipe = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(pipe));
    std::vector<std::wstring> paths(count);
    for (std::wstring& path : paths)
        if (!reader.Text(path)) return 2;

    {
        TWdxHost host(iniFileName, [](int index, bool released) {
            Report(released ? Event::Released : Event::Releasing, index);
        });
        for (int i = 0; i < static_cast<int>(paths.size()); ++i) {
            Report(Event::Loading, i);
            try {
                host.Load(paths[static_cast<size_t>(i)], paths[static_cast<size_t>(i)]);
            } catch (const Error& e) {
                Report(Event::OpenFailed, i, &e.Message());
                break;
            }
            Report(host.IsLoaded(i) ? Event::Accepted : Event::Rejected, i);
        }
    }
    Report(Event::Done, 0);
    return 0;
}

}  // namespace

void SetPluginTimeLimit(DWORD milliseconds) { timeLimitMs = milliseconds; }

std::optional<int> ServePluginCheckChild() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const bool child = arguments && count == 2 && std::wcscmp(arguments[1], kChildSwitch) == 0;
    LocalFree(arguments);
    if (!child) {
        servesChild = true;
        return std::nullopt;
    }
    return RunChild();
}

PluginCheckResult CheckPluginsInChild(const std::wstring& iniFileName, const std::vector<std::wstring>& paths,
                                      const WaitStep& wait) {
    // Without the entry the child would be a second copy of the whole program.
    if (!servesChild) throw std::logic_error("CheckPluginsInChild needs ServePluginCheckChild in the entry point");
    PluginCheckResult result;
    result.verdicts.assign(paths.size(), PluginVerdict::Rejected);
    for (size_t first = 0; first < paths.size();) {
        Child child(iniFileName, paths, first);
        struct {
            bool active = false;  // a plugin is being loaded or released
            bool loading = false;
            size_t index = 0;
        } step;
        bool done = false, killed = false;
        std::optional<size_t> failedAt;
        DWORD since = GetTickCount();
        const auto onEvent = [&](Event kind, std::uint32_t index, const std::wstring& text) {
            const size_t at = first + index;
            since = GetTickCount();
            step.active = kind == Event::Loading || kind == Event::Releasing;
            step.loading = kind == Event::Loading;
            step.index = at;
            if (kind == Event::Accepted) result.verdicts[at] = PluginVerdict::Accepted;
            if (kind == Event::OpenFailed) {
                failedAt = at;
                result.error = text;
            }
            if (kind == Event::Done) done = true;
        };
        for (;;) {
            const DWORD limit = step.active ? timeLimitMs : kOwnWorkLimitMs;
            const DWORD waited = GetTickCount() - since;
            if (waited >= limit) {
                child.Kill();
                killed = true;
                break;
            }
            const DWORD slice = std::min(kPollMs, limit - waited);
            if (wait)
                wait(child.Process(), slice);
            else
                WaitForSingleObject(child.Process(), slice);
            const bool ended = child.Ended();
            child.TakeReports(onEvent);  // after an end, this is everything it wrote
            if (ended || done) break;  // after "done" only the child's own exit is left
        }
        if (step.active) {
            result.verdicts[step.index] = killed ? PluginVerdict::Hung : PluginVerdict::Crashed;
        } else if (!done) {
            throw Error(L"Die Plugin-Pr\u00FCfung ist unerwartet beendet worden.");
        }
        if (failedAt) {
            result.verdicts.resize(*failedAt);
            return result;
        }
        // After a load that never finished, the next child goes on behind that plugin.
        first = step.active && step.loading ? step.index + 1 : paths.size();
    }
    return result;
}

}  // namespace folivex
