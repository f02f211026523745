// A plugin-check child process: started inside a job of its own under the memory limit,
// handed its request in shared memory, read through its board and its report pipe, ended.
#include "wdx_host/check_child_process.h"

#include <psapi.h>

#include <algorithm>
#include <cstring>

#include "config_model/error.h"
#include "config_model/file_io.h"

namespace folivex {

namespace {

// How long an ended child may take to go.
constexpr DWORD kEndLimitMs = 1000;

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

}  // namespace

void SetPluginMemoryLimit(std::uint64_t bytes) { memoryLimit = bytes; }
void FailJobAssignmentsForTests(int count) { failJobsForTests = count; }

ChildProcess::ChildProcess() {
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

void ChildProcess::Hand(const CheckRequest& request) {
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

ChildProcess::~ChildProcess() {
    // The job's end takes the child with it; nothing here waits for that.
    if (!Ended()) TerminateProcess(process_.Get(), 1);
}

void ChildProcess::Kill(const WaitStep& wait) {
    TerminateProcess(process_.Get(), 1);
    const DWORD start = GetTickCount();
    while (!Ended() && GetTickCount() - start < kEndLimitMs) {
        if (wait)
            wait(process_.Get(), kChildPollMs);
        else
            WaitForSingleObject(process_.Get(), kChildPollMs);
    }
}

bool ChildProcess::OverMemory() const {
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

std::optional<Step> ChildProcess::CurrentStep() const {
    return DecodeStep(std::atomic_ref<std::int32_t>(board_->step).load(), count_);
}

std::vector<std::uint8_t> ChildProcess::AllFound() const {
    std::vector<std::uint8_t> all(count_);
    for (size_t at = 0; at < count_; ++at) all[at] = Found(at);
    return all;
}

bool ChildProcess::TakeReports(const std::function<void(const CheckReport&)>& onReport) {
    ReadAvailable(reports_.Get(), arrived_);
    return reader_ && reader_->Take(arrived_, onReport);
}

DWORD ChildProcess::Start(const std::wstring& program, std::wstring commandLine, STARTUPINFOEXW& startup, DWORD flags) {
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

DWORD ChildProcess::Contain() {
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

bool ChildProcess::SetLimits(DWORD more) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | more;
    limits.ProcessMemoryLimit = static_cast<SIZE_T>(memoryLimit);
    return SetInformationJobObject(job_.Get(), JobObjectExtendedLimitInformation, &limits, sizeof(limits));
}

}  // namespace folivex
