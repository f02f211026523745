#include "isolated_check.h"

#include <objbase.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <stdexcept>

#include "config_model/error.h"
#include "config_model/file_io.h"
#include "config_model/owned_handle.h"
#include "config_model/paths.h"
#include "pe_image.h"
#include "wdx_host.h"
#include "wdx_plugin.h"

namespace folivex {

namespace {

// The argument that makes a program start as the plugin-check child; the handle values of the
// board, the report pipe, the event it sets when done and the one that hands it the request
// follow it.
constexpr wchar_t kChildSwitch[] = L"/folivex-plugin-check-child";
// Bounds the child's own work (start, reading the request, between plugins), which no plugin
// runs in: generous, since starting a process can be slow on a busy machine.
constexpr DWORD kOwnWorkLimitMs = 60000;
DWORD ownWorkLimitMs = kOwnWorkLimitMs;
constexpr DWORD kPollMs = 50;
// How long an ended child may take to go.
constexpr DWORD kEndLimitMs = 1000;

DWORD timeLimitMs = 10000;
std::uint64_t memoryLimit = std::uint64_t{1} << 30;
bool servesChild = false;

enum class Mode : std::uint32_t { Check, Fields };

// What the child reports: the steps through the board, the texts and the end as pipe writes
// (kind, plugin index, [more]).
enum class Event : std::uint8_t { Loading, Accepted, Rejected, Releasing, Released, OpenFailed, Done, Asking, Field };

// Memory both processes see. The child publishes each step there, so a step costs no call into
// the system (under Wine each pipe write is a round trip through its server, and that was most
// of what the isolation cost per plugin). The caller writes the request's handle before it
// sets the event that hands the request over.
struct Board {
    volatile LONG step;            // (index << 4) | kind of the step the child is in, or kNoStep
    volatile LONG waiting;         // set by the child once started and waiting for its request
    volatile std::uint64_t request;  // the request's mapping, as a handle of the child
};
constexpr LONG kNoStep = -1;
// Per plugin, after the request's bytes: what the child found.
constexpr std::uint8_t kAcceptedBit = 1, kReleasedBit = 2;

LONG EncodeStep(Event kind, std::uint32_t index) {
    return static_cast<LONG>((index << 4) | static_cast<std::uint32_t>(kind));
}

// --- Bytes between the processes: little-endian counts, UTF-16 text ------------------------

void PutU32(std::string& out, std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }
void PutText(std::string& out, const std::wstring& text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

class Reader {
public:
    Reader(const char* bytes, size_t size) : bytes_(bytes), size_(size) {}
    bool U32(std::uint32_t& v) {
        if (size_ - at_ < 4) return false;
        std::memcpy(&v, bytes_ + at_, 4);
        at_ += 4;
        return true;
    }
    bool Text(std::wstring& text) {
        std::uint32_t n = 0;
        if (!U32(n) || (size_ - at_) / sizeof(wchar_t) < n) return false;
        text.resize(n);
        std::memcpy(text.data(), bytes_ + at_, n * sizeof(wchar_t));
        at_ += n * sizeof(wchar_t);
        return true;
    }
    bool Byte(std::uint8_t& b) {
        if (at_ >= size_) return false;
        b = static_cast<std::uint8_t>(bytes_[at_++]);
        return true;
    }
    size_t Position() const { return at_; }

private:
    const char* bytes_;
    size_t size_;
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

[[noreturn]] void CannotStart(DWORD code) {
    throw Error(ErrorKind::CheckCannotStart,
                FormatMessageText(L"Die Plugin-Pr\u00FCfung kann nicht gestartet werden: %s", {SystemErrorText(code)}), {},
                code);
}

// A WM_QUIT waiting for the calling thread: taken out and posted again, so the loop that
// runs the thread still ends.
bool QuitPending() {
    MSG msg{};
    if (!PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE | PM_NOYIELD)) return false;
    PostQuitMessage(static_cast<int>(msg.wParam));
    return true;
}

// --- The caller's side ----------------------------------------------------------------------

std::string MakeRequest(Mode mode, const std::wstring& iniFileName, const std::vector<std::wstring>& paths) {
    std::string request(4, '\0');  // its length, set below
    PutU32(request, static_cast<std::uint32_t>(mode));
    PutText(request, iniFileName);
    PutU32(request, static_cast<std::uint32_t>(paths.size()));
    for (const std::wstring& path : paths) PutText(request, path);
    const auto length = static_cast<std::uint32_t>(request.size());
    std::memcpy(request.data(), &length, 4);
    return request;
}

// One child process, started before its request is known so its start overlaps the caller's
// own work, then handed one request. The request lies in shared memory, so handing it over
// never waits for the child to read it.
class Child {
public:
    Child() {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        KernelHandle boardMapping(CreateFileMappingW(INVALID_HANDLE_VALUE, &inherit, PAGE_READWRITE, 0, sizeof(Board), nullptr));
        KernelHandle reportWrite;
        done_.Reset(CreateEventW(&inherit, FALSE, FALSE, nullptr));
        go_.Reset(CreateEventW(&inherit, FALSE, FALSE, nullptr));
        if (!boardMapping.Get() || !done_.Get() || !go_.Get() || !CreatePipe(reports_.Receive(), reportWrite.Receive(), &inherit, 1 << 16))
            CannotStart(GetLastError());
        SetHandleInformation(reports_.Get(), HANDLE_FLAG_INHERIT, 0);
        board_ = static_cast<Board*>(MapViewOfFile(boardMapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(Board)));
        if (!board_) CannotStart(GetLastError());
        board_->step = kNoStep;

        // Only these handles reach the child (and whatever a plugin starts from it).
        HANDLE inherited[4] = {boardMapping.Get(), reportWrite.Get(), done_.Get(), go_.Get()};
        SIZE_T listSize = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &listSize);
        std::vector<char> listBytes(listSize);
        auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listBytes.data());
        if (!InitializeProcThreadAttributeList(list, 1, 0, &listSize) ||
            !UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof(inherited),
                                       nullptr, nullptr))
            CannotStart(GetLastError());
        // No standard handles: what a plugin prints goes nowhere.
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof(startup);
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        startup.lpAttributeList = list;
        const std::wstring program = ProgramPath();
        std::wstring commandLine = L"\"" + program + L"\" " + kChildSwitch;
        for (HANDLE h : inherited) commandLine += L" " + std::to_wstring(reinterpret_cast<std::uintptr_t>(h));
        PROCESS_INFORMATION started{};
        // A process start can fail for a moment on a busy system (seen under Wine as
        // "Internal error"): two more tries before the check is given up.
        for (int attempt = 1;; ++attempt) {
            if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                               CREATE_NO_WINDOW | CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                               &startup.StartupInfo, &started))
                break;
            const DWORD code = GetLastError();
            if (attempt == 3 || code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
                DeleteProcThreadAttributeList(list);
                CannotStart(code);
            }
            Sleep(200);
        }
        DeleteProcThreadAttributeList(list);
        process_.Reset(started.hProcess);
        KernelHandle thread(started.hThread);
        // The child ends with this object, also when the caller itself is ended meanwhile.
        job_.Reset(CreateJobObjectW(nullptr, nullptr));
        if (job_.Get()) {
            SetLimits(0);
            AssignProcessToJobObject(job_.Get(), process_.Get());
        }
        ResumeThread(thread.Get());
        // The child holds its own copies now; the pipe breaks when the child ends.
    }

    // Hands the child its request, with room after it for what the child finds per plugin.
    // The memory limit is the one set now: the child may have been started long before.
    void Hand(const std::string& request, size_t count) {
        if (job_.Get()) SetLimits(JOB_OBJECT_LIMIT_PROCESS_MEMORY);
        count_ = count;
        const size_t size = request.size() + count;
        request_.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size), nullptr));
        if (!request_.Get()) CannotStart(GetLastError());
        view_ = static_cast<char*>(MapViewOfFile(request_.Get(), FILE_MAP_WRITE, 0, 0, size));
        if (!view_) CannotStart(GetLastError());
        HANDLE there = nullptr;
        if (!DuplicateHandle(GetCurrentProcess(), request_.Get(), process_.Get(), &there, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
            if (Ended()) return;  // the watch tells how it ended
            CannotStart(GetLastError());
        }
        std::memcpy(view_, request.data(), request.size());
        found_ = reinterpret_cast<const volatile std::uint8_t*>(view_ + request.size());
        board_->request = reinterpret_cast<std::uintptr_t>(there);
        SetEvent(go_.Get());
    }
    ~Child() {
        // The job's end takes the child with it; nothing here waits for that.
        if (!Ended()) TerminateProcess(process_.Get(), 1);
        if (view_) UnmapViewOfFile(view_);
        if (board_) UnmapViewOfFile(board_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    HANDLE Process() const { return process_.Get(); }
    // Set by the child once it is done: a wait on it ends at once then (anything else, an
    // end included, is seen at the end of each short wait; waking for every report would
    // cost more than it saves).
    HANDLE Done() const { return done_.Get(); }
    bool Ended() const { return WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0; }
    // Started and waiting for its request.
    bool Waiting() const { return InterlockedCompareExchange(&board_->waiting, 0, 0) != 0 && !Ended(); }
    // Ends the child and waits a bounded time, through the caller's wait, for it to go.
    void Kill(const WaitStep& wait) {
        TerminateProcess(process_.Get(), 1);
        const DWORD start = GetTickCount();
        while (!Ended() && GetTickCount() - start < kEndLimitMs) {
            if (wait)
                wait(process_.Get(), kPollMs);
            else
                WaitForSingleObject(process_.Get(), kPollMs);
        }
    }
    // True when the child committed more than the limit. The job enforces the limit where
    // the system supports it (then an allocation fails in the child); the child's own count
    // catches it where not.
    bool OverMemory() const {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION job{};
        if (job_.Get() && QueryInformationJobObject(job_.Get(), JobObjectExtendedLimitInformation, &job, sizeof(job), nullptr) &&
            job.PeakProcessMemoryUsed + (std::uint64_t{1} << 20) >= memoryLimit)
            return true;
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof(counters);
        return GetProcessMemoryInfo(process_.Get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                    sizeof(counters)) &&
               std::max<std::uint64_t>(counters.PrivateUsage, counters.WorkingSetSize) >= memoryLimit;
    }
    // The step the child is in now, or kNoStep before its first.
    LONG CurrentStep() const { return InterlockedCompareExchange(&board_->step, 0, 0); }
    // What the child found for plugin `index` (kAcceptedBit, kReleasedBit); complete once it
    // has ended or reported done.
    std::uint8_t Found(size_t index) const { return found_ ? found_[index] : 0; }

    // The reports that arrived since the last call, complete ones only.
    template <typename OnEvent>
    void TakeReports(OnEvent onEvent) {
        ReadAvailable(reports_.Get(), pending_);
        Reader reader(pending_.data(), pending_.size());
        size_t consumed = 0;
        for (;;) {
            std::uint8_t kind = 0;
            std::uint32_t index = 0, type = 0;
            std::wstring text, more;
            if (!reader.Byte(kind) || !reader.U32(index)) break;
            if (static_cast<Event>(kind) == Event::OpenFailed && (!reader.Text(text) || !reader.U32(type))) break;
            if (static_cast<Event>(kind) == Event::Field && (!reader.U32(type) || !reader.Text(text) || !reader.Text(more)))
                break;
            consumed = reader.Position();
            if (kind > static_cast<std::uint8_t>(Event::Field) || index >= count_) continue;
            onEvent(static_cast<Event>(kind), index, type, text, more);
        }
        pending_.erase(0, consumed);
    }

private:
    void SetLimits(DWORD more) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | more;
        limits.ProcessMemoryLimit = static_cast<SIZE_T>(memoryLimit);
        SetInformationJobObject(job_.Get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    }

    KernelHandle process_, job_, reports_, done_, go_, request_;
    Board* board_ = nullptr;
    char* view_ = nullptr;
    const volatile std::uint8_t* found_ = nullptr;
    std::string pending_;
    size_t count_ = 0;
};

// How one child's run ended.
enum class RunEnd { Done, Hung, Crashed, OverMemory, OwnLimit, EndedEarly, Abandoned };

// The step the child is in: a plugin's load, asking or release (active), or its own work.
struct Step {
    bool active = false;
    Event kind = Event::Done;
    size_t index = 0;
};

template <typename OnEvent>
RunEnd Watch(Child& child, const WaitStep& wait, const StillWanted& wanted, Step& step, OnEvent onEvent) {
    bool done = false;
    DWORD since = GetTickCount();
    const auto handle = [&](Event kind, std::uint32_t index, std::uint32_t type, const std::wstring& text,
                            const std::wstring& more) {
        if (kind == Event::Done) done = true;
        onEvent(kind, index, type, text, more);
    };
    LONG seen = kNoStep;
    const auto follow = [&] {
        const LONG now = child.CurrentStep();
        if (now == seen) return;
        seen = now;
        since = GetTickCount();
        const auto kind = static_cast<Event>(now & 15);
        step.active = kind == Event::Loading || kind == Event::Asking || kind == Event::Releasing;
        step.kind = kind;
        step.index = static_cast<std::uint32_t>(now) >> 4;
    };
    for (;;) {
        const DWORD limit = step.active ? timeLimitMs : ownWorkLimitMs;
        const DWORD waited = GetTickCount() - since;
        if (waited >= limit) {
            const bool overMemory = child.OverMemory();
            child.Kill(wait);
            child.TakeReports(handle);
            follow();
            if (done) return RunEnd::Done;
            if (!step.active) return RunEnd::OwnLimit;
            return overMemory ? RunEnd::OverMemory : RunEnd::Hung;
        }
        const DWORD slice = std::min(kPollMs, limit - waited);
        if (wait)
            wait(child.Done(), slice);
        else
            WaitForSingleObject(child.Done(), slice);
        if (QuitPending() || (wanted && !wanted())) {
            child.Kill({});
            return RunEnd::Abandoned;
        }
        const bool ended = child.Ended();
        child.TakeReports(handle);  // after an end, this is everything it wrote
        follow();
        if (done) return RunEnd::Done;  // after "done" only the child's own exit is left
        if (child.OverMemory()) {
            child.Kill(wait);
            return step.active ? RunEnd::OverMemory : RunEnd::EndedEarly;
        }
        if (ended) return step.active ? RunEnd::Crashed : RunEnd::EndedEarly;
    }
}

[[noreturn]] void ThrowChildFault(RunEnd end) {
    if (end == RunEnd::OwnLimit)
        throw Error(ErrorKind::CheckTimeLimit, L"Die Plugin-Pr\u00FCfung hat ihr eigenes Zeitlimit \u00FCberschritten und ist beendet worden.");
    throw Error(ErrorKind::CheckEnded, L"Die Plugin-Pr\u00FCfung ist unerwartet beendet worden.");
}

void RequireEntryPoint() {
    // Without the entry the child would be a second copy of the whole program.
    if (!servesChild) throw std::logic_error("plugin checks need ServePluginCheckChild in the entry point");
}

// One child checking paths[queue[0]], paths[queue[1]], ...: what it found out.
struct Round {
    RunEnd end = RunEnd::Done;
    Step step;                    // positions in the queue
    std::vector<bool> accepted;   // per position
    std::vector<bool> released;   // per position
    std::optional<size_t> failedAt;
    std::wstring error;
    unsigned long errorCode = 0;
};

// `started`, when given, is the child to use; else one is started here.
Round RunCheckRound(const std::wstring& iniFileName, const std::vector<std::wstring>& paths,
                    const std::vector<size_t>& queue, const WaitStep& wait, const StillWanted& wanted,
                    std::unique_ptr<Child> started = {}) {
    std::vector<std::wstring> subset;
    for (size_t index : queue) subset.push_back(paths[index]);
    Round round;
    std::unique_ptr<Child> child = started ? std::move(started) : std::make_unique<Child>();
    child->Hand(MakeRequest(Mode::Check, iniFileName, subset), queue.size());
    round.end = Watch(*child, wait, wanted, round.step,
                      [&](Event kind, std::uint32_t at, std::uint32_t code, const std::wstring& text, const std::wstring&) {
                          if (kind == Event::OpenFailed) {
                              round.failedAt = at;
                              round.error = text;
                              round.errorCode = code;
                          }
                      });
    for (size_t at = 0; at < queue.size(); ++at) {
        round.accepted.push_back(child->Found(at) & kAcceptedBit);
        round.released.push_back(child->Found(at) & kReleasedBit);
    }
    return round;
}

PluginVerdict FaultVerdict(RunEnd end) {
    return end == RunEnd::Hung ? PluginVerdict::Hung
           : end == RunEnd::OverMemory ? PluginVerdict::OverMemory
                                       : PluginVerdict::Crashed;
}

// --- The child's side -----------------------------------------------------------------------

// Each step goes on the board before it runs, so the caller learns of each plugin before it
// runs; texts go through the pipe, fields held until the next step.
HANDLE reportPipe = nullptr;
HANDLE doneEvent = nullptr;
Board* board = nullptr;
std::uint8_t* found = nullptr;
std::string heldReports;

// An OpenFailed report carries the error's text and the system's code.
void Report(Event kind, int index, const Error* failure = nullptr) {
    if (!heldReports.empty()) {
        WriteAll(reportPipe, heldReports);
        heldReports.clear();
    }
    const auto at = static_cast<std::uint32_t>(index);
    if (kind == Event::Accepted) found[at] |= kAcceptedBit;
    if (kind == Event::Released) found[at] |= kReleasedBit;
    InterlockedExchange(&board->step, EncodeStep(kind, at));  // after what it found: a full barrier
    if (kind != Event::OpenFailed && kind != Event::Done) return;
    std::string report(1, static_cast<char>(kind));
    PutU32(report, at);
    if (failure) {
        PutText(report, failure->Message());
        PutU32(report, static_cast<std::uint32_t>(failure->SystemCode()));
    }
    WriteAll(reportPipe, report);
    if (kind == Event::Done) SetEvent(doneEvent);
}

// A field of the one plugin asked (index 0), held until the next step is reported.
void ReportField(int type, const std::wstring& name, const std::wstring& units) {
    heldReports += static_cast<char>(Event::Field);
    PutU32(heldReports, 0);
    PutU32(heldReports, static_cast<std::uint32_t>(type));
    PutText(heldReports, name);
    PutText(heldReports, units);
}

// A plugin's fault ends the child at once, without the system's crash dialog (which would
// keep it alive until the time limit and so read as a hang).
LONG WINAPI EndOnFault(EXCEPTION_POINTERS* fault) {
    TerminateProcess(GetCurrentProcess(), fault->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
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

void ListFields(const std::wstring& iniFileName, const std::wstring& path) {
    Report(Event::Loading, 0);
    std::unique_ptr<TWdxPlugin> plugin;
    try {
        plugin = std::make_unique<TWdxPlugin>(path, path, iniFileName);
    } catch (const Error& e) {
        Report(Event::OpenFailed, 0, &e);
        return;
    }
    if (!plugin->Loaded()) {
        Report(Event::Rejected, 0);
        return;
    }
    Report(Event::Accepted, 0);
    Report(Event::Asking, 0);
    // Each buffer is larger than the length the plugin is told, so a plugin that writes one
    // byte too many (its terminator) harms nothing; only the told length is read.
    std::vector<char> name(kFieldTextLength + 1024), units(kFieldTextLength + 1024);
    size_t characters = 0;
    for (int i = 0; i < kMaxPluginFields; ++i) {
        std::fill(name.begin(), name.end(), '\0');
        std::fill(units.begin(), units.end(), '\0');
        const int type = plugin->ContentGetSupportedField()(i, name.data(), units.data(), kFieldTextLength);
        if (type <= 0) break;  // no more fields, or an error
        const int nameLength = static_cast<int>(strnlen(name.data(), kFieldTextLength));
        const int unitsLength = static_cast<int>(strnlen(units.data(), kFieldTextLength));
        characters += static_cast<size_t>(nameLength + unitsLength);
        if (characters > kMaxFieldCharacters) break;
        if (nameLength > 0) ReportField(type, FromAnsi(name.data(), nameLength), FromAnsi(units.data(), unitsLength));
    }
    Report(Event::Releasing, 0);
    plugin.reset();
    Report(Event::Released, 0);
}

int RunChild(HANDLE boardMapping, HANDLE pipe, HANDLE done, HANDLE go) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(EndOnFault);
    // Plugins were hosted by the window's thread, a single-threaded apartment: the same here.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    reportPipe = pipe;
    doneEvent = done;
    board = static_cast<Board*>(MapViewOfFile(boardMapping, FILE_MAP_WRITE, 0, 0, sizeof(Board)));
    // The caller hands the request over once it knows it (it may still be listing a folder, for
    // as long as that takes); a caller that goes takes this process with it (its job).
    if (!board) return 2;
    InterlockedExchange(&board->waiting, 1);
    if (WaitForSingleObject(go, INFINITE) != WAIT_OBJECT_0) return 2;
    const HANDLE mapping = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(board->request));
    char* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    if (!view) return 2;
    std::uint32_t size = 0, mode = 0, count = 0;
    std::memcpy(&size, view, 4);
    Reader reader(view, size);
    std::wstring iniFileName;
    if (!reader.U32(size) || !reader.U32(mode) || !reader.Text(iniFileName) || !reader.U32(count)) return 2;
    std::vector<std::wstring> paths(count);
    for (std::wstring& path : paths)
        if (!reader.Text(path)) return 2;
    found = reinterpret_cast<std::uint8_t*>(view + size);

    if (static_cast<Mode>(mode) == Mode::Fields && paths.size() == 1)
        ListFields(iniFileName, paths[0]);
    else
        CheckAll(iniFileName, paths);
    Report(Event::Done, 0);
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}

}  // namespace

void SetPluginTimeLimit(DWORD milliseconds) { timeLimitMs = milliseconds; }
void SetPluginMemoryLimit(std::uint64_t bytes) { memoryLimit = bytes; }
void SetOwnWorkLimit(DWORD milliseconds) { ownWorkLimitMs = milliseconds; }

std::optional<int> ServePluginCheckChild() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const bool child = arguments && count == 6 && std::wcscmp(arguments[1], kChildSwitch) == 0;
    HANDLE handles[4] = {};
    for (int i = 0; child && i < 4; ++i)
        handles[i] = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::wcstoull(arguments[2 + i], nullptr, 10)));
    LocalFree(arguments);
    if (!child) {
        servesChild = true;
        return std::nullopt;
    }
    return RunChild(handles[0], handles[1], handles[2], handles[3]);
}

struct PluginCheckChild::Process {
    std::unique_ptr<Child> child;
};

PluginCheckChild::PluginCheckChild() : process_(std::make_unique<Process>()) {
    RequireEntryPoint();
    process_->child = std::make_unique<Child>();
}
PluginCheckChild::~PluginCheckChild() = default;
bool PluginCheckChild::Alive() const { return process_->child && !process_->child->Ended(); }
bool PluginCheckChild::Waiting() const { return process_->child && process_->child->Waiting(); }

PluginCheckResult CheckPluginsInChild(const std::wstring& iniFileName, const std::vector<std::wstring>& paths,
                                      const WaitStep& wait, const StillWanted& wanted, PluginCheckChild* started) {
    RequireEntryPoint();
    PluginCheckResult result;
    result.verdicts.assign(paths.size(), PluginVerdict::Rejected);
    std::vector<size_t> queue(paths.size());
    for (size_t i = 0; i < queue.size(); ++i) queue[i] = i;
    std::unique_ptr<Child> first = started ? std::move(started->process_->child) : nullptr;
    while (!queue.empty()) {
        const Round round = RunCheckRound(iniFileName, paths, queue, wait, wanted, std::move(first));
        if (round.end == RunEnd::Abandoned) {
            result.abandoned = true;
            return result;
        }
        if (round.end == RunEnd::OwnLimit || round.end == RunEnd::EndedEarly) ThrowChildFault(round.end);
        if (round.end == RunEnd::Done) {
            for (size_t at = 0; at < queue.size(); ++at)
                if (round.accepted[at]) result.verdicts[queue[at]] = PluginVerdict::Accepted;
            if (round.failedAt) {
                result.verdicts.resize(queue[*round.failedAt]);
                result.error = round.error;
                result.errorPath = paths[queue[*round.failedAt]];
                result.errorCode = round.errorCode;
            }
            return result;
        }
        // A plugin hung, crashed or went over the limit: the ended child released nothing
        // after that, so what it accepted and did not release counts only once a fresh child
        // has checked it again.
        const size_t blamed = round.step.index;
        const bool inLoad = round.step.kind == Event::Loading;
        std::vector<size_t> next;
        for (size_t at = 0; at < queue.size(); ++at) {
            if (at == blamed) continue;
            if (round.accepted[at] && round.released[at]) result.verdicts[queue[at]] = PluginVerdict::Accepted;
            if ((round.accepted[at] && !round.released[at]) || (inLoad && at > blamed)) next.push_back(queue[at]);
        }
        PluginVerdict verdict = FaultVerdict(round.end);
        // A crash may come from a thread an earlier plugin started: the blamed one alone
        // decides.
        if (verdict == PluginVerdict::Crashed) {
            const Round alone = RunCheckRound(iniFileName, paths, {queue[blamed]}, wait, wanted);
            if (alone.end == RunEnd::Abandoned) {
                result.abandoned = true;
                return result;
            }
            if (alone.end == RunEnd::OwnLimit || alone.end == RunEnd::EndedEarly) ThrowChildFault(alone.end);
            if (alone.end == RunEnd::Done)
                verdict = alone.accepted[0] ? PluginVerdict::Accepted : PluginVerdict::Rejected;
            else
                verdict = FaultVerdict(alone.end);
        }
        result.verdicts[queue[blamed]] = verdict;
        queue = std::move(next);
    }
    return result;
}

PluginFieldList ListPluginFieldsInChild(const std::wstring& iniFileName, const std::wstring& path,
                                        const WaitStep& wait, const StillWanted& wanted) {
    PluginFieldList list;
    if (!IsExistingFile(path)) {
        list.outcome = FieldListOutcome::Missing;
        return list;
    }
    RequireEntryPoint();
    try {
        if (!FileIsImageFor(path, kBuildMachine)) {
            const std::uint16_t other = kBuildMachine == kMachineX64 ? kMachineX86 : kMachineX64;
            list.outcome = FileIsImageFor(path, other) ? FieldListOutcome::Foreign : FieldListOutcome::NotLoadable;
            return list;
        }
    } catch (const Error&) {
        list.outcome = FieldListOutcome::Missing;
        return list;
    }
    bool accepted = false, openFailed = false;
    Step step;
    Child child;
    child.Hand(MakeRequest(Mode::Fields, iniFileName, {path}), 1);
    const RunEnd end = Watch(child, wait, wanted, step,
                             [&](Event kind, std::uint32_t, std::uint32_t type, const std::wstring& text,
                                 const std::wstring& more) {
                                 if (kind == Event::OpenFailed) openFailed = true;
                                 if (kind == Event::Field)
                                     list.fields.push_back({text, more, static_cast<FieldType>(type)});
                             });
    accepted = child.Found(0) & kAcceptedBit;
    switch (end) {
        case RunEnd::Done:
            list.outcome = openFailed ? FieldListOutcome::Missing
                           : accepted ? FieldListOutcome::Listed
                                      : FieldListOutcome::NotLoadable;
            break;
        case RunEnd::Hung:
        case RunEnd::OwnLimit: list.outcome = FieldListOutcome::Hung; break;
        case RunEnd::OverMemory: list.outcome = FieldListOutcome::OverMemory; break;
        case RunEnd::Abandoned: list.outcome = FieldListOutcome::Abandoned; break;
        case RunEnd::Crashed:
        case RunEnd::EndedEarly: list.outcome = FieldListOutcome::Crashed; break;
    }
    if (list.outcome != FieldListOutcome::Listed) list.fields.clear();
    return list;
}

std::vector<std::wstring> FieldEntries(const std::vector<PluginField>& fields) {
    std::vector<std::wstring> entries;
    for (const PluginField& field : fields) {
        entries.push_back(field.name);
        for (const std::wstring& unit : FieldUnits(field)) entries.push_back(field.name + L"." + unit);
    }
    return entries;
}

}  // namespace folivex
