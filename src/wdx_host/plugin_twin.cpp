#include "wdx_host/plugin_twin.h"

#include "config_model/ascii_case.h"

namespace folivex {
namespace {

bool EndsWithAscii(const std::wstring& text, std::wstring_view end) {
    return text.size() >= end.size() &&
           SameTextAscii(std::wstring_view(text).substr(text.size() - end.size()), end);
}

}  // namespace

PluginTwins::PluginTwins(const TPluginEntryArray& plugins, bool build64, Resolve resolve, Exists exists)
    : entries_(plugins), listed_(plugins.size()), build64_(build64), resolve_(std::move(resolve)),
      exists_(std::move(exists)) {}

std::optional<size_t> PluginTwins::Listed(const std::wstring& name) const {
    for (size_t i = 0; i < listed_; ++i)
        if (SameTextAscii<wchar_t>(entries_[i].Name, name)) return i;
    return std::nullopt;
}

std::optional<size_t> PluginTwins::Find(const std::wstring& name) {
    const std::optional<size_t> named = Listed(name);
    if (!build64_ || !EndsWithAscii(name, L".wdx")) return named;
    const std::wstring twinName = name + L"64";
    if (const std::optional<size_t> twin = Listed(twinName)) return twin;
    if (!named) return std::nullopt;
    // The file of that name beside the listed one, found once.
    const std::wstring path = resolve_(entries_[*named].Path);
    if (!EndsWithAscii(path, L".wdx")) return named;
    const std::wstring twinPath = path + L"64";
    for (size_t i = listed_; i < entries_.size(); ++i)
        if (entries_[i].Path == twinPath) return i;
    if (!exists_(twinPath)) return named;
    entries_.push_back({entries_[*named].Name + L"64", twinPath});
    return entries_.size() - 1;
}

}  // namespace folivex
