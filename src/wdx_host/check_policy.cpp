#include "wdx_host/check_policy.h"

#include "config_model/error.h"

namespace folivex {
namespace {

[[noreturn]] void ThrowChildFault(RunEnd end) {
    if (end == RunEnd::OwnLimit)
        throw Error(ErrorKind::CheckTimeLimit,
                    L"Die Plugin-Pr\u00FCfung hat ihr eigenes Zeitlimit \u00FCberschritten und ist beendet worden.");
    throw Error(ErrorKind::CheckEnded, L"Die Plugin-Pr\u00FCfung ist unerwartet beendet worden.");
}

PluginVerdict FaultVerdict(RunEnd end) {
    return end == RunEnd::Hung ? PluginVerdict::Hung
           : end == RunEnd::OverMemory ? PluginVerdict::OverMemory
                                       : PluginVerdict::Crashed;
}

// A round as the policy may use it: one flag per position, the blamed step and the failed
// position inside the queue (a runner that breaks this is a fault of the program, not of a plugin).
void RequireWithin(const Round& round, std::size_t size) {
    const bool blames = round.end == RunEnd::Hung || round.end == RunEnd::Crashed || round.end == RunEnd::OverMemory;
    if (round.accepted.size() != size || round.released.size() != size || (round.failedAt && *round.failedAt >= size) ||
        (blames && (!round.step.Active() || round.step.index >= size)))
        ThrowChildFault(RunEnd::EndedEarly);
}

}  // namespace

PluginCheckResult CheckInRounds(const std::vector<std::wstring>& paths, const RoundRunner& run) {
    PluginCheckResult result;
    result.verdicts.assign(paths.size(), PluginVerdict::Rejected);
    std::vector<std::size_t> queue(paths.size());
    for (std::size_t i = 0; i < queue.size(); ++i) queue[i] = i;
    while (!queue.empty()) {
        const Round round = run(queue);
        if (round.end == RunEnd::Abandoned) {
            result.abandoned = true;
            return result;
        }
        if (round.end == RunEnd::OwnLimit || round.end == RunEnd::EndedEarly) ThrowChildFault(round.end);
        RequireWithin(round, queue.size());
        if (round.end == RunEnd::Done) {
            for (std::size_t at = 0; at < queue.size(); ++at)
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
        const std::size_t blamed = round.step.index;
        const bool inLoad = round.step.kind == Event::Loading;
        std::vector<std::size_t> next;
        for (std::size_t at = 0; at < queue.size(); ++at) {
            if (at == blamed) continue;
            if (round.accepted[at] && round.released[at]) result.verdicts[queue[at]] = PluginVerdict::Accepted;
            if ((round.accepted[at] && !round.released[at]) || (inLoad && at > blamed)) next.push_back(queue[at]);
        }
        PluginVerdict verdict = FaultVerdict(round.end);
        // A crash may come from a thread an earlier plugin started: the blamed one alone
        // decides.
        if (verdict == PluginVerdict::Crashed) {
            const Round alone = run({queue[blamed]});
            if (alone.end == RunEnd::Abandoned) {
                result.abandoned = true;
                return result;
            }
            if (alone.end == RunEnd::OwnLimit || alone.end == RunEnd::EndedEarly) ThrowChildFault(alone.end);
            RequireWithin(alone, 1);
            if (alone.end == RunEnd::Done)
                verdict = alone.accepted[0] && !alone.failedAt ? PluginVerdict::Accepted : PluginVerdict::Rejected;
            else
                verdict = FaultVerdict(alone.end);
        }
        result.verdicts[queue[blamed]] = verdict;
        queue = std::move(next);
    }
    return result;
}

}  // namespace folivex
