// The window's side of a plugin check in a child process: starting the child inside a job of
// its own, handing it the request, watching it under the time and memory limits, ending it.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "config_model/error.h"
#include "config_model/file_io.h"
#include "config_model/paths.h"
#include "config_model/owned_handle.h"
#include "wdx_host/check_child.h"
#include "wdx_host/check_policy.h"
#include "wdx_host/check_protocol.h"
#include "wdx_host/isolated_check.h"
#include "wdx_host/pe_image.h"

namespace folivex {

namespace {

// Bounds the child's own work (start, reading the request, between plugins), which no plugin
// runs in: generous, since starting a process can be slow on a busy machine.
constexpr DWORD kOwnWorkLimitMs = 60000;
DWORD ownWorkLimitMs = kOwnWorkLimitMs;
constexpr DWORD kPollMs = 50;
// How long an ended child may take to go.
constexpr DWORD kEndLimitMs = 1000;

DWORD timeLimitMs = 10000;
std::uint64_t memoryLimit = std::uint64_t{1} << 30;
int failJobsForTests = 0;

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

void RequireEntryPoint() {
    // Without the entry the child would be a second copy of the whole program.
    if (!ChildEntryServed()) throw std::logic_error("plugin checks need ServePluginCheckChild in the entry point");
}

// Everything readable now, without blocking (what was read before is dropped); false once the
// writer has gone and all is read.
bool ReadAvailable(HANDLE pipe, std::string& into) {
    into.clear();
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return false;
    if (available == 0) return true;
    into.resize(available);
    DWORD got = 0;
    const bool ok = ReadFile(pipe, into.data(), available, &got, nullptr);
    into.resize(got);
    return ok;
}

// The handles a child inherits, and nothing else (whatever a plugin starts from it gets them too).
class InheritList {
public:
    explicit InheritList(HANDLE (&handles)[kChildHandleCount]) {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        bytes_.resize(size);
        list_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(bytes_.data());
        if (!InitializeProcThreadAttributeList(list_, 1, 0, &size)) CannotStart(GetLastError());
        if (!UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles, sizeof(handles), nullptr,
                                       nullptr)) {
            DeleteProcThreadAttributeList(list_);
            CannotStart(GetLastError());
        }
    }
    ~InheritList() { DeleteProcThreadAttributeList(list_); }
    InheritList(const InheritList&) = delete;
    InheritList& operator=(const InheritList&) = delete;
    LPPROC_THREAD_ATTRIBUTE_LIST Get() const { return list_; }

private:
    std::vector<char> bytes_;
    LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

// A mapped view, released with its owner: also when the owner's constructor throws after
// the view was mapped.
template <typename T>
class MappedView {
public:
    MappedView() = default;
    ~MappedView() {
        if (view_) UnmapViewOfFile(view_);
    }
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;
    void Map(HANDLE mapping, size_t size) {
        if (view_) UnmapViewOfFile(view_);
        view_ = static_cast<T*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, size));
    }
    T* Get() const { return view_; }
    T* operator->() const { return view_; }

private:
    T* view_ = nullptr;
};

// One child process, started before its request is known so its start overlaps the caller's
// own work, then handed one request. The request lies in shared memory, so handing it over
// never waits for the child to read it. The child runs only inside a job of its own, which
// ends it when this process goes, however it goes.
class Child {
public:
    Child() {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        KernelHandle boardMapping(
            CreateFileMappingW(INVALID_HANDLE_VALUE, &inherit, PAGE_READWRITE, 0, sizeof(CheckBoard), nullptr));
        KernelHandle reportWrite, parent;
        done_.Reset(CreateEventW(&inherit, FALSE, FALSE, nullptr));
        go_.Reset(CreateEventW(&inherit, FALSE, FALSE, nullptr));
        if (!boardMapping.Get() || !done_.Get() || !go_.Get() ||
            !CreatePipe(reports_.Receive(), reportWrite.Receive(), &inherit, 1 << 16) ||
            // The child ends when this process has gone, should the job not take it.
            !DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), parent.Receive(), SYNCHRONIZE,
                             TRUE, 0))
            CannotStart(GetLastError());
        SetHandleInformation(reports_.Get(), HANDLE_FLAG_INHERIT, 0);
        board_.Map(boardMapping.Get(), sizeof(CheckBoard));
        if (!board_.Get()) CannotStart(GetLastError());
        std::atomic_ref<std::int32_t>(board_->step).store(kNoStep);

        HANDLE inherited[kChildHandleCount] = {};
        inherited[kBoardHandle] = boardMapping.Get();
        inherited[kReportHandle] = reportWrite.Get();
        inherited[kDoneHandle] = done_.Get();
        inherited[kGoHandle] = go_.Get();
        inherited[kParentHandle] = parent.Get();
        InheritList list(inherited);
        // No standard handles: what a plugin prints goes nowhere.
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof(startup);
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        startup.lpAttributeList = list.Get();
        const std::wstring program = ProgramPath();
        std::wstring commandLine = L"\"" + program + L"\" " + kChildSwitch;
        for (HANDLE h : inherited) commandLine += L" " + std::to_wstring(reinterpret_cast<std::uintptr_t>(h));

        // A process inside a job that allows no other job (older Windows, some launchers) gets
        // none of its own: such a child is ended at once, and one started outside that job takes
        // its place. Without a job of its own no child is used.
        DWORD jobFault = 0;
        for (const DWORD breakaway : {DWORD{0}, DWORD{CREATE_BREAKAWAY_FROM_JOB}}) {
            const DWORD started = Start(program, commandLine, startup, breakaway);
            if (started == ERROR_ACCESS_DENIED && breakaway) break;  // the outer job allows no breakaway
            if (started) CannotStart(started);
            jobFault = Contain();
            if (!jobFault) {
                ResumeThread(thread_.Get());
                thread_.Reset();
                return;  // the child holds its own copies now; the pipe breaks when it ends
            }
            TerminateProcess(process_.Get(), 1);
            WaitForSingleObject(process_.Get(), kEndLimitMs);
        }
        CannotStart(jobFault ? jobFault : ERROR_ACCESS_DENIED);
    }

    // Hands the child its request, with room after it for what the child finds per plugin.
    // The memory limit is the one set now: the child may have been started long before.
    void Hand(const CheckRequest& request) {
        SetLimits(JOB_OBJECT_LIMIT_PROCESS_MEMORY);
        mode_ = request.mode;
        count_ = request.paths.size();
        reader_ = std::make_unique<ReportReader>(mode_, count_);
        const std::string bytes = EncodeRequest(request);
        const size_t size = bytes.size() + count_;
        request_.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size), nullptr));
        if (!request_.Get()) CannotStart(GetLastError());
        view_.Map(request_.Get(), size);
        if (!view_.Get()) CannotStart(GetLastError());
        HANDLE there = nullptr;
        if (!DuplicateHandle(GetCurrentProcess(), request_.Get(), process_.Get(), &there, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
            if (Ended()) return;  // the watch tells how it ended
            CannotStart(GetLastError());
        }
        std::memcpy(view_.Get(), bytes.data(), bytes.size());
        found_ = reinterpret_cast<const volatile std::uint8_t*>(view_.Get() + bytes.size());
        board_->request = reinterpret_cast<std::uintptr_t>(there);
        SetEvent(go_.Get());
    }
    ~Child() {
        // The job's end takes the child with it; nothing here waits for that.
        if (!Ended()) TerminateProcess(process_.Get(), 1);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Set by the child once it is done: a wait on it ends at once then (anything else, an
    // end included, is seen at the end of each short wait; waking for every report would
    // cost more than it saves).
    HANDLE Done() const { return done_.Get(); }
    bool Ended() const { return WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0; }
    // Started and waiting for its request.
    bool Waiting() const { return std::atomic_ref<std::int32_t>(board_->waiting).load() != 0 && !Ended(); }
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
        if (QueryInformationJobObject(job_.Get(), JobObjectExtendedLimitInformation, &job, sizeof(job), nullptr) &&
            job.PeakProcessMemoryUsed + (std::uint64_t{1} << 20) >= memoryLimit)
            return true;
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof(counters);
        return GetProcessMemoryInfo(process_.Get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                    sizeof(counters)) &&
               std::max<std::uint64_t>(counters.PrivateUsage, counters.WorkingSetSize) >= memoryLimit;
    }
    // The step the child is in now, checked against the request: nothing when the board holds
    // no step of it.
    std::optional<Step> CurrentStep() const {
        return DecodeStep(std::atomic_ref<std::int32_t>(board_->step).load(), count_);
    }
    // What the child found for plugin `index` (kAcceptedBit, kReleasedBit); complete once it
    // has ended or reported done.
    std::uint8_t Found(size_t index) const { return found_ && index < count_ ? found_[index] : 0; }
    std::vector<std::uint8_t> AllFound() const {
        std::vector<std::uint8_t> all(count_);
        for (size_t at = 0; at < count_; ++at) all[at] = Found(at);
        return all;
    }
    // The reports that arrived since the last call, complete ones only; false once the child
    // wrote what is no report to this request.
    bool TakeReports(const std::function<void(const CheckReport&)>& onReport) {
        ReadAvailable(reports_.Get(), arrived_);
        return reader_ && reader_->Take(arrived_, onReport);
    }

private:
    // Starts the child suspended; the system's error code, or 0.
    DWORD Start(const std::wstring& program, std::wstring commandLine, STARTUPINFOEXW& startup, DWORD flags) {
        PROCESS_INFORMATION started{};
        // A process start can fail for a moment on a busy system (seen under Wine as
        // "Internal error"): two more tries before the check is given up.
        for (int attempt = 1;; ++attempt) {
            if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                               CREATE_NO_WINDOW | CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT | flags, nullptr,
                               nullptr, &startup.StartupInfo, &started))
                break;
            const DWORD code = GetLastError();
            if (attempt == 3 || code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_ACCESS_DENIED)
                return code;
            Sleep(200);
        }
        process_.Reset(started.hProcess);
        thread_.Reset(started.hThread);
        return 0;
    }
    // Puts the suspended child into a job of its own that ends it with this process; the
    // system's error code when it cannot be.
    DWORD Contain() {
        job_.Reset(CreateJobObjectW(nullptr, nullptr));
        if (!job_.Get()) return GetLastError();
        const bool failed = failJobsForTests > 0;
        if (failed) --failJobsForTests;
        if (failed || !SetLimits(0) || !AssignProcessToJobObject(job_.Get(), process_.Get())) {
            const DWORD code = failed ? ERROR_ACCESS_DENIED : GetLastError();
            job_.Reset();
            return code ? code : ERROR_ACCESS_DENIED;
        }
        return 0;
    }
    bool SetLimits(DWORD more) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | more;
        limits.ProcessMemoryLimit = static_cast<SIZE_T>(memoryLimit);
        return SetInformationJobObject(job_.Get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits));
    }

    KernelHandle process_, thread_, job_, reports_, done_, go_, request_;
    MappedView<CheckBoard> board_;  // the views go after the process is ended
    MappedView<char> view_;
    const volatile std::uint8_t* found_ = nullptr;
    std::string arrived_;
    CheckMode mode_ = CheckMode::Check;
    size_t count_ = 0;
    std::unique_ptr<ReportReader> reader_;
};

// What the child had found for each plugin before its reports were last read: all it wrote
// about a plugin up to then has been handed over.
using Progress = std::function<void(const std::vector<std::uint8_t>& found)>;

// Follows one child to its end: the step it is in from its board, its reports from its pipe,
// each step under its time limit. `step` is the last step read.
RunEnd Watch(Child& child, const WaitStep& wait, const StillWanted& wanted, Step& step,
             const std::function<void(const CheckReport&)>& onReport, const Progress& onProgress = {}) {
    bool done = false;
    DWORD since = GetTickCount();
    const auto take = [&] {
        const std::vector<std::uint8_t> found = onProgress ? child.AllFound() : std::vector<std::uint8_t>{};
        const bool read = child.TakeReports([&](const CheckReport& report) {
            if (report.kind == Event::Done) done = true;
            onReport(report);
        });
        if (read && onProgress) onProgress(found);
        return read;
    };
    const auto follow = [&] {
        const std::optional<Step> now = child.CurrentStep();
        if (!now) return false;
        if (now->kind != step.kind || now->index != step.index) {
            step = *now;
            since = GetTickCount();
        }
        return true;
    };
    // What the child wrote is no answer to its request: it is ended and reads as having ended
    // by itself in the step it was in, as what it found for each plugin tells.
    const auto garbled = [&] {
        child.Kill(wait);
        step = StepFromFound(child.AllFound());
        return step.Active() ? RunEnd::Crashed : RunEnd::EndedEarly;
    };
    for (;;) {
        const DWORD limit = step.Active() ? timeLimitMs : ownWorkLimitMs;
        const DWORD waited = GetTickCount() - since;
        if (waited >= limit) {
            const bool overMemory = child.OverMemory();
            child.Kill(wait);
            if (!take() || !follow()) return garbled();
            if (done) return RunEnd::Done;
            if (!step.Active()) return RunEnd::OwnLimit;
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
        if (!take() || !follow()) return garbled();  // after an end, this is everything it wrote
        if (done) return RunEnd::Done;                // after "done" only the child's own exit is left
        if (child.OverMemory()) {
            child.Kill(wait);
            return step.Active() ? RunEnd::OverMemory : RunEnd::EndedEarly;
        }
        if (ended) return step.Active() ? RunEnd::Crashed : RunEnd::EndedEarly;
    }
}

// One round of a check: `started`, when given, is the child to use; else one is started here.
Round RunCheckRound(const std::wstring& iniFileName, const std::vector<std::wstring>& paths,
                    const std::vector<size_t>& queue, const WaitStep& wait, const StillWanted& wanted,
                    std::unique_ptr<Child> started) {
    CheckRequest request{CheckMode::Check, iniFileName, {}};
    for (size_t index : queue) request.paths.push_back(paths[index]);
    Round round;
    std::unique_ptr<Child> child = started ? std::move(started) : std::make_unique<Child>();
    child->Hand(request);
    round.end = Watch(*child, wait, wanted, round.step, [&](const CheckReport& report) {
        if (report.kind == Event::OpenFailed && !round.failedAt) {
            round.failedAt = report.index;
            round.error = report.text;
            round.errorCode = report.number;
        }
    });
    for (size_t at = 0; at < queue.size(); ++at) {
        round.accepted.push_back(child->Found(at) & kAcceptedBit);
        round.released.push_back(child->Found(at) & kReleasedBit);
    }
    return round;
}

}  // namespace

void SetPluginTimeLimit(DWORD milliseconds) { timeLimitMs = milliseconds; }
void SetPluginMemoryLimit(std::uint64_t bytes) { memoryLimit = bytes; }
void SetOwnWorkLimit(DWORD milliseconds) { ownWorkLimitMs = milliseconds; }
DWORD OwnWorkLimit() { return ownWorkLimitMs; }
void FailJobAssignmentsForTests(int count) { failJobsForTests = count; }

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
    std::unique_ptr<Child> first = started ? std::move(started->process_->child) : nullptr;
    return CheckInRounds(paths, [&](const std::vector<size_t>& queue) {
        return RunCheckRound(iniFileName, paths, queue, wait, wanted, std::move(first));
    });
}

namespace {

// A file that is missing or no image for this processor is told without a child.
std::optional<FieldListOutcome> ToldWithoutChild(const std::wstring& path) {
    if (!IsExistingFile(path)) return FieldListOutcome::Missing;
    try {
        if (FileIsImageFor(path, kBuildMachine)) return std::nullopt;
        const std::uint16_t other = kBuildMachine == kMachineX64 ? kMachineX86 : kMachineX64;
        return FileIsImageFor(path, other) ? FieldListOutcome::Foreign : FieldListOutcome::NotLoadable;
    } catch (const Error&) {
        return FieldListOutcome::Missing;
    }
}

FieldListOutcome Blame(RunEnd end) {
    switch (end) {
        case RunEnd::Hung:
        case RunEnd::OwnLimit: return FieldListOutcome::Hung;
        case RunEnd::OverMemory: return FieldListOutcome::OverMemory;
        case RunEnd::Abandoned: return FieldListOutcome::Abandoned;
        default: return FieldListOutcome::Crashed;
    }
}

}  // namespace

std::vector<PluginFieldList> ListPluginsFieldsInChild(const std::wstring& iniFileName,
                                                      const std::vector<std::wstring>& paths, const WaitStep& wait,
                                                      const StillWanted& wanted, const FieldAnswer& onAnswer) {
    std::vector<PluginFieldList> lists(paths.size());
    std::vector<bool> answered(paths.size());
    const auto answer = [&](size_t index, FieldListOutcome outcome) {
        PluginFieldList& list = lists[index];
        list.outcome = outcome;
        if (outcome != FieldListOutcome::Listed) {
            list.fields.clear();
            list.more = false;
        }
        answered[index] = true;
        if (onAnswer) onAnswer(index, list);
    };
    std::vector<size_t> queue;
    for (size_t index = 0; index < paths.size(); ++index) {
        if (const std::optional<FieldListOutcome> told = ToldWithoutChild(paths[index]))
            answer(index, *told);
        else
            queue.push_back(index);
    }
    if (!queue.empty()) RequireEntryPoint();
    // Rounds of one child each: after a plugin hung, crashed or went over the memory limit, a
    // fresh child asks those after it. One that crashed or went over the limit after others in
    // the same child is asked again alone before it is blamed: what they left may have done it.
    std::optional<size_t> alone;
    while (alone || !queue.empty()) {
        const std::vector<size_t> round = alone ? std::vector<size_t>{*alone} : queue;
        if (!alone) queue.clear();
        alone.reset();
        CheckRequest request{CheckMode::Fields, iniFileName, {}};
        for (size_t index : round) request.paths.push_back(paths[index]);
        std::vector<bool> openFailed(round.size());
        std::vector<PluginFieldList> heard(round.size());
        Step step;
        Child child;
        child.Hand(request);
        // A plugin is answered once released, or once the child went on to the next (or is
        // done): what it wrote about it before is read by then.
        const auto settle = [&](const std::vector<std::uint8_t>& found, bool all) {
            for (size_t at = 0; at < round.size(); ++at) {
                const size_t index = round[at];
                if (answered[index]) continue;
                const bool wentOn = all || (at + 1 < found.size() && (found[at + 1] & kLoadingBit));
                if (!(found[at] & kReleasedBit) && !wentOn) continue;
                if (!(found[at] & kLoadedBit)) continue;  // never reached
                lists[index] = std::move(heard[at]);
                answer(index, openFailed[at]                ? FieldListOutcome::Missing
                              : (found[at] & kAcceptedBit) ? FieldListOutcome::Listed
                                                            : FieldListOutcome::NotLoadable);
            }
        };
        const RunEnd end = Watch(
            child, wait, wanted, step,
            [&](const CheckReport& report) {
                PluginFieldList& list = heard[report.index];
                if (report.kind == Event::OpenFailed) openFailed[report.index] = true;
                if (report.kind == Event::More) list.more = true;
                if (report.kind == Event::Field)
                    list.fields.push_back({report.text, report.more, static_cast<FieldType>(report.number)});
            },
            [&](const std::vector<std::uint8_t>& found) { settle(found, false); });
        // Only after "done" has everything the child found been read; after any other end, what
        // was read (and settled meanwhile) is all there is.
        if (end == RunEnd::Done) {
            settle(child.AllFound(), true);
            continue;
        }
        if (end == RunEnd::Abandoned) {
            for (size_t index : round)
                if (!answered[index]) lists[index].outcome = FieldListOutcome::Abandoned;
            for (size_t index : queue) lists[index].outcome = FieldListOutcome::Abandoned;
            break;
        }
        // The plugin in the step the child ended in is blamed; in its own work, the next one.
        std::vector<size_t> rest;
        bool blamed = false;
        for (size_t at = 0; at < round.size(); ++at) {
            const size_t index = round[at];
            if (answered[index]) continue;
            if (blamed || (step.Active() && step.index > at)) {
                rest.push_back(index);
                continue;
            }
            blamed = true;
            if ((end == RunEnd::Crashed || end == RunEnd::OverMemory) && step.Active() && at > 0 && round.size() > 1)
                alone = index;
            else
                answer(index, Blame(end));
        }
        rest.insert(rest.end(), queue.begin(), queue.end());
        queue = std::move(rest);
    }
    return lists;
}

PluginFieldList ListPluginFieldsInChild(const std::wstring& iniFileName, const std::wstring& path,
                                        const WaitStep& wait, const StillWanted& wanted) {
    return ListPluginsFieldsInChild(iniFileName, {path}, wait, wanted).front();
}

}  // namespace folivex
