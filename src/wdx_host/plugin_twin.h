#pragma once
#include <functional>
#include <optional>
#include <string>

#include "config_model/main_config.h"

namespace folivex {

// The plugin a token's plugin name stands for in this build. The file manager's 64-bit build
// loads "name.wdx64" where "name.wdx" is named and both lie side by side, so in the x64 build
// a name ending in ".wdx" is read as its twin "name.wdx64" when the plugin list holds that
// name, or when a file of that name lies beside the listed plugin (such a twin is added to the
// entries, after the list's own). Other names, and every name in the x86 build, are the list's
// entry of that name (ASCII case ignored).
class PluginTwins {
public:
    using Resolve = std::function<std::wstring(const std::wstring& storedPath)>;
    using Exists = std::function<bool(const std::wstring& path)>;

    PluginTwins(const TPluginEntryArray& plugins, bool build64, Resolve resolve, Exists exists);

    // The index in Entries() of the plugin a token naming `name` means; nothing when the list
    // knows neither the name nor its twin.
    std::optional<size_t> Find(const std::wstring& name);
    // The plugin list, then the twins found beside listed plugins.
    const TPluginEntryArray& Entries() const { return entries_; }

private:
    std::optional<size_t> Listed(const std::wstring& name) const;

    TPluginEntryArray entries_;
    size_t listed_;
    bool build64_;
    Resolve resolve_;
    Exists exists_;
};

// Whether this program is the x64 build.
constexpr bool kBuild64 = sizeof(void*) == 8;

}  // namespace folivex
