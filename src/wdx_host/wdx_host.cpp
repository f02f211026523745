/*
 * Keeps the plugins of one action in load order, each built by Load, and releases them front to
 * back in the destructor.
 */
#include "wdx_host.h"

namespace folivex {

TWdxHost::TWdxHost(std::wstring iniFileName, ReleaseWatch watch)
    : iniFileName_(std::move(iniFileName)), watch_(std::move(watch)) {}

TWdxHost::~TWdxHost() {
    // In load order; the vector's own destructor does not promise an order.
    for (int i = 0; i < Count(); ++i) {
        // Read before the reset, because IsLoaded dereferences the pointer that reset empties.
        // Rejected plugins go without a notice.
        const bool watched = watch_ && IsLoaded(i);
        if (watched) watch_(i, false);
        plugins_[static_cast<size_t>(i)].reset();
        if (watched) watch_(i, true);
    }
}

void TWdxHost::Load(const std::wstring& name, const std::wstring& fileName) {
    auto plugin = std::make_unique<TWdxPlugin>(name, fileName, iniFileName_);
    plugins_.push_back(std::move(plugin));
}

bool TWdxHost::IsLoaded(int index) const noexcept {
    return index >= 0 && index < Count() && plugins_[static_cast<size_t>(index)]->Loaded();
}

}  // namespace folivex
