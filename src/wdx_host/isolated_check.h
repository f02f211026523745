#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace folivex {

// Plugin checks run in a child process of the same program, so a plugin that hangs or
// crashes takes only the child with it. The child does what one TWdxHost does in the caller
// (same calls, same order, release in load order); the caller watches it with a time limit
// per plugin and per step (load, release).

enum class PluginVerdict {
    Accepted,  // the host would hold it
    Rejected,  // the host would not (wrong processor, no image, loader refused, exports missing)
    Hung,      // its load or release did not finish within the time limit
    Crashed,   // the child ended during its load or release
};

struct PluginCheckResult {
    // One per path in order; when a file could not be opened, only those before it.
    std::vector<PluginVerdict> verdicts;
    // The host's error for the file that could not be opened; it ended the check.
    std::optional<std::wstring> error;
};

// Waits at most `milliseconds` for `process` to end, and lets the caller do its own work
// (a window answers its messages) meanwhile. Empty: a plain wait.
using WaitStep = std::function<void(HANDLE process, DWORD milliseconds)>;

// Checks the plugins with one host in a child process, handing iniFileName to each. After a
// plugin hung or crashed while loading, a new child goes on with the next one; plugins the
// ended child held are not released (their verdicts stand). Needs ServePluginCheckChild at
// the start of the program; raises an Error when the child cannot be started or fails in its
// own code. No child is started for an empty list.
PluginCheckResult CheckPluginsInChild(const std::wstring& iniFileName, const std::vector<std::wstring>& paths,
                                      const WaitStep& wait = {});

// How long one plugin may take to load or to be released (10 s unless set; tests shorten it).
void SetPluginTimeLimit(DWORD milliseconds);

// Call first in the entry point of every program that checks plugins. In a child started
// by CheckPluginsInChild it does the child's work and returns the exit code to end with;
// otherwise it returns nothing and the program may start such children.
std::optional<int> ServePluginCheckChild();

}  // namespace folivex
