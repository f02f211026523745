#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wdx_host/check_protocol.h"

namespace folivex {

// How plugins are checked in rounds of child processes, and who is blamed when a child ends
// early: the policy alone, on what each round read. No process calls.

enum class PluginVerdict {
    Accepted,    // the host would hold it
    Rejected,    // the host would not (wrong processor, no image, loader refused, exports missing)
    Hung,        // its load or release did not finish within the time limit
    Crashed,     // the child ended during its load or release
    OverMemory,  // the child went over its memory limit during its load or release
};

struct PluginCheckResult {
    // One per path in order; when a file could not be opened, only those before it.
    std::vector<PluginVerdict> verdicts;
    // The host's error for the file that could not be opened; it ended the check.
    std::optional<std::wstring> error;
    std::wstring errorPath;       // that file
    unsigned long errorCode = 0;  // and the system's code
    // The check was given up (a WM_QUIT came, or the wait step said so): the child was ended
    // and the verdicts not yet known read Rejected.
    bool abandoned = false;
};

// How one child's run ended. A child whose board or pipe says what is no answer to its request
// is ended then and reads as one that ended by itself (Crashed in a plugin's step).
enum class RunEnd { Done, Hung, Crashed, OverMemory, OwnLimit, EndedEarly, Abandoned };

// One child checking paths[queue[0]], paths[queue[1]], ...: what it found out. Positions are
// in the queue, and within it.
struct Round {
    RunEnd end = RunEnd::Done;
    Step step;                   // the last step read
    std::vector<bool> accepted;  // per position
    std::vector<bool> released;  // per position
    std::optional<std::size_t> failedAt;
    std::wstring error;
    unsigned long errorCode = 0;
};

// Runs one round for the plugins at these positions of the paths.
using RoundRunner = std::function<Round(const std::vector<std::size_t>& queue)>;

// Checks the paths in rounds: after a plugin hung, crashed or went over the memory limit, a
// fresh round checks again the plugins the ended child had accepted but not released, then
// those not yet checked. A plugin blamed for a crash is checked once more alone before the
// crash is held against it. Raises an Error when a child fails in its own work.
PluginCheckResult CheckInRounds(const std::vector<std::wstring>& paths, const RoundRunner& run);

}  // namespace folivex
