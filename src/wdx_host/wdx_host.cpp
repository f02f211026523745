#include "wdx_host.h"

namespace folivex {

TWdxHost::TWdxHost(std::wstring iniFileName) : iniFileName_(std::move(iniFileName)) {}

TWdxHost::~TWdxHost() {
    // In load order; the vector's own destructor does not promise an order.
    for (auto& plugin : plugins_) plugin.reset();
}

void TWdxHost::Load(const std::wstring& name, const std::wstring& fileName) {
    auto plugin = std::make_unique<TWdxPlugin>(name, fileName, iniFileName_);
    plugins_.push_back(std::move(plugin));
}

bool TWdxHost::IsLoaded(int index) const noexcept {
    return index >= 0 && index < Count() && plugins_[static_cast<size_t>(index)]->Loaded();
}

}  // namespace folivex
