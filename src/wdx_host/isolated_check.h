#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wdx_host/field_types.h"

namespace folivex {

// Plugin checks run in a child process of the same program, so a plugin that hangs, crashes
// or eats memory takes only the child with it. The child does what one TWdxHost does in the
// caller (same calls, same order, release in load order); the caller watches it with a time
// limit per plugin and per step (load, release) and a memory limit for the whole child.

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

// Waits at most `milliseconds` for `done` to be signalled (the child has finished), and lets
// the caller do its own work (a window answers its messages) meanwhile. Empty: a plain wait. Whichever wait is used, a
// WM_QUIT in the calling thread's queue abandons the check; it stays in the queue.
using WaitStep = std::function<void(HANDLE done, DWORD milliseconds)>;
// Asked after each wait: false when the caller no longer wants the answer (the check is then
// abandoned). Empty: always wanted.
using StillWanted = std::function<bool()>;

// A plugin-check child started before the plugins to check are known, so that its start (most
// of a short check's time) overlaps the caller's own work, such as listing a folder. Handed to
// CheckPluginsInChild it does the first round; unused, it ends with this object. Raises an
// Error when the child cannot be started.
class PluginCheckChild {
public:
    PluginCheckChild();
    ~PluginCheckChild();
    PluginCheckChild(const PluginCheckChild&) = delete;
    PluginCheckChild& operator=(const PluginCheckChild&) = delete;
    // Not ended.
    bool Alive() const;
    // Started, waiting for its request and not ended.
    bool Waiting() const;

private:
    struct Process;
    std::unique_ptr<Process> process_;
    friend PluginCheckResult CheckPluginsInChild(const std::wstring&, const std::vector<std::wstring>&,
                                                 const WaitStep&, const StillWanted&, PluginCheckChild*);
};

// Checks the plugins with one host in a child process, handing iniFileName to each. After a
// plugin hung, crashed or went over the memory limit, a fresh child goes on: it checks again
// the plugins the ended child had accepted but not released, then those not yet checked. A
// plugin blamed for a crash is checked once more alone before the crash is held against it.
// Needs ServePluginCheckChild at the start of the program; raises an Error when the child
// cannot be started or fails in its own code. No child is started for an empty list. `started`,
// when given, is the child of the first round (and is used up).
PluginCheckResult CheckPluginsInChild(const std::wstring& iniFileName, const std::vector<std::wstring>& paths,
                                      const WaitStep& wait = {}, const StillWanted& wanted = {},
                                      PluginCheckChild* started = nullptr);

enum class FieldListOutcome { Listed, Missing, Foreign, NotLoadable, Hung, Crashed, OverMemory, Abandoned };

struct PluginFieldList {
    FieldListOutcome outcome = FieldListOutcome::Listed;
    std::vector<PluginField> fields;  // empty unless Listed
};

// At most this many fields, and this many characters of names and units together, are taken
// from one plugin; a name or unit string is read from a buffer of kFieldTextLength bytes.
inline constexpr int kMaxPluginFields = 1000;
inline constexpr size_t kMaxFieldCharacters = 100000;
inline constexpr int kFieldTextLength = 256;

// Asks one plugin for its fields in a child process, under the same limits as a check: load,
// ContentSetDefaultParams, then ContentGetSupportedField for index 0, 1, ... until it returns
// "no more fields" or an error, then release. A file that is missing or an image for the other
// processor is told without a child.
PluginFieldList ListPluginFieldsInChild(const std::wstring& iniFileName, const std::wstring& path,
                                        const WaitStep& wait = {}, const StillWanted& wanted = {});

// The entries a field dialog offers: each field, followed by one "Field.Unit" per unit of a
// number field; any other field alone.
std::vector<std::wstring> FieldEntries(const std::vector<PluginField>& fields);

// How long one plugin may take to load, be asked or be released (10 s unless set; tests
// shorten it).
void SetPluginTimeLimit(DWORD milliseconds);
// The memory one child may commit (1 GiB unless set; tests lower it).
void SetPluginMemoryLimit(std::uint64_t bytes);
// How long the child's own work (its start, between plugins) may take before the check fails
// with an error (60 s unless set; tests shorten it).
void SetOwnWorkLimit(DWORD milliseconds);

// Call first in the entry point of every program that checks plugins. In a child started
// by CheckPluginsInChild it does the child's work and returns the exit code to end with;
// otherwise it returns nothing and the program may start such children.
std::optional<int> ServePluginCheckChild();

}  // namespace folivex
