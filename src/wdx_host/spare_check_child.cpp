#include "wdx_host/spare_check_child.h"

#include <chrono>

namespace folivex {

SpareCheckChild::SpareCheckChild(Starter start) : start_(std::move(start)) {
    if (!start_) start_ = [] { return std::make_unique<PluginCheckChild>(); };
    started_.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

SpareCheckChild::~SpareCheckChild() {
    // A start under way is waited for (the thread holds the new child), then the child ends.
    Collect();
}

void SpareCheckChild::Prepare() {
    if (spare_ || starting_.valid()) return;
    ResetEvent(started_.Get());
    starting_ = std::async(std::launch::async, [start = start_, done = started_.Get()]() -> std::unique_ptr<PluginCheckChild> {
        std::unique_ptr<PluginCheckChild> child;
        try {
            child = start();
        } catch (...) {
            // the check that would have used it starts its own and says why not
        }
        SetEvent(done);
        return child;
    });
}

void SpareCheckChild::Collect() {
    if (starting_.valid()) spare_ = starting_.get();
}

std::unique_ptr<PluginCheckChild> SpareCheckChild::Take(const WaitStep& wait) {
    if (starting_.valid() && wait) {
        const DWORD begin = GetTickCount();
        while (WaitForSingleObject(started_.Get(), 0) != WAIT_OBJECT_0 && GetTickCount() - begin < OwnWorkLimit())
            wait(started_.Get(), 50);
        // Still starting after all that: the check goes on without it; the start is collected later.
        if (WaitForSingleObject(started_.Get(), 0) != WAIT_OBJECT_0) return nullptr;
    }
    Collect();
    // One ended meanwhile (from outside) would read as a check that ended unexpectedly; one
    // still starting takes its request once it is there, as a child started for the check would.
    if (spare_ && !spare_->Alive()) spare_.reset();
    return std::move(spare_);
}

bool SpareCheckChild::Ready() {
    if (starting_.valid() && starting_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Collect();
    return spare_ && spare_->Waiting();
}

}  // namespace folivex
