// The window's side of a plugin check in a child process: handing the child its request,
// watching it under the time limits, ending it, and reading what it found.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "config_model/error.h"
#include "config_model/file_io.h"
#include "config_model/paths.h"
#include "wdx_host/check_child.h"
#include "wdx_host/check_child_process.h"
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

DWORD timeLimitMs = 10000;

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


// What the child had found for each plugin before its reports were last read: all it wrote
// about a plugin up to then has been handed over.
using Progress = std::function<void(const std::vector<std::uint8_t>& found)>;

// Follows one child to its end: the step it is in from its board, its reports from its pipe,
// each step under its time limit. `step` is the last step read.
RunEnd Watch(ChildProcess& child, const WaitStep& wait, const StillWanted& wanted, Step& step,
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
        const DWORD slice = std::min(kChildPollMs, limit - waited);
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
                    std::unique_ptr<ChildProcess> started) {
    CheckRequest request{CheckMode::Check, iniFileName, {}};
    for (size_t index : queue) request.paths.push_back(paths[index]);
    Round round;
    std::unique_ptr<ChildProcess> child = started ? std::move(started) : std::make_unique<ChildProcess>();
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
void SetOwnWorkLimit(DWORD milliseconds) { ownWorkLimitMs = milliseconds; }
DWORD OwnWorkLimit() { return ownWorkLimitMs; }

struct PluginCheckChild::Process {
    std::unique_ptr<ChildProcess> child;
};

PluginCheckChild::PluginCheckChild() : process_(std::make_unique<Process>()) {
    RequireEntryPoint();
    process_->child = std::make_unique<ChildProcess>();
}
PluginCheckChild::~PluginCheckChild() = default;
bool PluginCheckChild::Alive() const { return process_->child && !process_->child->Ended(); }
bool PluginCheckChild::Waiting() const { return process_->child && process_->child->Waiting(); }

PluginCheckResult CheckPluginsInChild(const std::wstring& iniFileName, const std::vector<std::wstring>& paths,
                                      const WaitStep& wait, const StillWanted& wanted, PluginCheckChild* started) {
    RequireEntryPoint();
    std::unique_ptr<ChildProcess> first = started ? std::move(started->process_->child) : nullptr;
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
        ChildProcess child;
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
