#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wdx_host/check_policy.h"
#include "wdx_host/check_protocol.h"
#include "wdx_host/field_types.h"

namespace folivex {

// Plugin checks run in a child process of the same program, so a plugin that hangs, crashes
// or eats memory takes only the child with it. The child does what one TWdxHost does in the
// caller (same calls, same order, release in load order); the caller watches it with a time
// limit per plugin and per step (load, release) and a memory limit for the whole child.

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
    bool more = false;                // the plugin named more fields than were taken
};

// Asks one plugin for its fields in a child process, under the same limits as a check: load,
// ContentSetDefaultParams, then ContentGetSupportedField for index 0, 1, ... until it returns
// "no more fields" or an error, then release. A file that is missing or an image for the other
// processor is told without a child.
PluginFieldList ListPluginFieldsInChild(const std::wstring& iniFileName, const std::wstring& path,
                                        const WaitStep& wait = {}, const StillWanted& wanted = {});

// Plugin `index` of the paths has answered.
using FieldAnswer = std::function<void(std::size_t index, const PluginFieldList& list)>;
// Asks the plugins for their fields as ListPluginFieldsInChild does, one after another in one
// child, each under its own time limit; `onAnswer` is told each answer as it comes. A plugin
// that hangs, crashes or goes over the memory limit is blamed alone, and a fresh child asks
// the plugins after it. When the question is abandoned, those not answered read Abandoned.
std::vector<PluginFieldList> ListPluginsFieldsInChild(const std::wstring& iniFileName,
                                                      const std::vector<std::wstring>& paths, const WaitStep& wait = {},
                                                      const StillWanted& wanted = {}, const FieldAnswer& onAnswer = {});

// How long one plugin may take to load, be asked or be released (10 s unless set; tests
// shorten it).
void SetPluginTimeLimit(DWORD milliseconds);
// The memory one child may commit (1 GiB unless set; tests lower it).
void SetPluginMemoryLimit(std::uint64_t bytes);
// How long the child's own work (its start, between plugins) may take before the check fails
// with an error (60 s unless set; tests shorten it).
void SetOwnWorkLimit(DWORD milliseconds);
DWORD OwnWorkLimit();
// Makes the next `count` job assignments of children fail, as they do inside a job that allows
// no other.
void FailJobAssignmentsForTests(int count);

// Call first in the entry point of every program that checks plugins. In a child started
// by CheckPluginsInChild it does the child's work and returns the exit code to end with;
// otherwise it returns nothing and the program may start such children.
std::optional<int> ServePluginCheckChild();

}  // namespace folivex
