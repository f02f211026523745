#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_model/owned_handle.h"
#include "wdx_host/check_protocol.h"
#include "wdx_host/isolated_check.h"

namespace folivex {

// How often a watch over a child looks at it while it runs.
inline constexpr DWORD kChildPollMs = 50;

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
class ChildProcess {
public:
    ChildProcess();
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Hands the child its request, with room after it for what the child finds per plugin.
    // The memory limit is the one set now: the child may have been started long before.
    void Hand(const CheckRequest& request);

    // Set by the child once it is done: a wait on it ends at once then (anything else, an
    // end included, is seen at the end of each short wait; waking for every report would
    // cost more than it saves).
    HANDLE Done() const { return done_.Get(); }
    bool Ended() const { return WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0; }
    // Started and waiting for its request.
    bool Waiting() const { return std::atomic_ref<std::int32_t>(board_->waiting).load() != 0 && !Ended(); }
    // Ends the child and waits a bounded time, through the caller's wait, for it to go.
    void Kill(const WaitStep& wait);
    // True when the child committed more than the limit. The job enforces the limit where
    // the system supports it (then an allocation fails in the child); the child's own count
    // catches it where not.
    bool OverMemory() const;
    // The step the child is in now, checked against the request: nothing when the board holds
    // no step of it.
    std::optional<Step> CurrentStep() const;
    // What the child found for plugin `index` (kAcceptedBit, kReleasedBit); complete once it
    // has ended or reported done.
    std::uint8_t Found(size_t index) const { return found_ && index < count_ ? found_[index] : 0; }
    std::vector<std::uint8_t> AllFound() const;
    // The reports that arrived since the last call, complete ones only; false once the child
    // wrote what is no report to this request.
    bool TakeReports(const std::function<void(const CheckReport&)>& onReport);

private:
    // Starts the child suspended; the system's error code, or 0.
    DWORD Start(const std::wstring& program, std::wstring commandLine, STARTUPINFOEXW& startup, DWORD flags);
    // Puts the suspended child into a job of its own that ends it with this process; the
    // system's error code when it cannot be.
    DWORD Contain();
    bool SetLimits(DWORD more);

    KernelHandle process_, thread_, job_, reports_, done_, go_, request_;
    MappedView<CheckBoard> board_;  // the views go after the process is ended
    MappedView<char> view_;
    const volatile std::uint8_t* found_ = nullptr;
    std::string arrived_;
    CheckMode mode_ = CheckMode::Check;
    size_t count_ = 0;
    std::unique_ptr<ReportReader> reader_;
};

}  // namespace folivex
