#pragma once
#include <functional>
#include <future>
#include <memory>

#include "config_model/owned_handle.h"
#include "wdx_host/isolated_check.h"

namespace folivex {

// One plugin-check child started ahead of the check that will use it, so a check asked for
// a moment later does not wait for a process start (most of what checking in a child costs).
// It is started by a thread of its own, since starting a process can hold up its caller; while
// unused it waits without work, and it ends with this object.
class SpareCheckChild {
public:
    using Starter = std::function<std::unique_ptr<PluginCheckChild>()>;
    // `start` makes the child (tests slow it down); empty: a PluginCheckChild.
    explicit SpareCheckChild(Starter start = {});
    ~SpareCheckChild();
    SpareCheckChild(const SpareCheckChild&) = delete;
    SpareCheckChild& operator=(const SpareCheckChild&) = delete;

    // Starts a spare unless one is held or on its way.
    void Prepare();
    // The spare, if one was prepared, could be started and is still there; else nothing (the
    // check then starts its own child, and reports it if that fails). A start still under way
    // is waited for through `wait`, for at most the child's own time limit.
    std::unique_ptr<PluginCheckChild> Take(const WaitStep& wait = {});
    // True once a spare has started and waits for its request.
    bool Ready();

private:
    void Collect();

    Starter start_;
    KernelHandle started_;  // set by the starting thread when it is done
    std::future<std::unique_ptr<PluginCheckChild>> starting_;
    std::unique_ptr<PluginCheckChild> spare_;
};

}  // namespace folivex
