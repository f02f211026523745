#include "wdx_host/spare_check_child.h"

#include <chrono>

namespace folivex {

SpareCheckChild::~SpareCheckChild() {
    // A start under way is waited for (the thread holds the new child), then the child ends.
    Collect();
}

void SpareCheckChild::Prepare() {
    if (spare_ || starting_.valid()) return;
    starting_ = std::async(std::launch::async, []() -> std::unique_ptr<PluginCheckChild> {
        try {
            return std::make_unique<PluginCheckChild>();
        } catch (...) {
            return nullptr;  // the check that would have used it starts its own and says why not
        }
    });
}

void SpareCheckChild::Collect() {
    if (starting_.valid()) spare_ = starting_.get();
}

std::unique_ptr<PluginCheckChild> SpareCheckChild::Take() {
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
