#include "field_cache.h"

#include <windows.h>

#include "config_model/file_io.h"
#include "config_model/paths.h"

namespace folivex {

PluginFieldList PluginFieldCache::Fields(const std::wstring& iniFileName, const std::wstring& path,
                                         const WaitStep& wait, const StillWanted& wanted) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    std::wstring key;
    try {
        key = FullPath(path);
    } catch (...) {
        key = path;  // too long to be made full: the check will tell
    }
    if (key.empty() || !GetFileAttributesExW(LongPath(key).c_str(), GetFileExInfoStandard, &data))
        return ListPluginFieldsInChild(iniFileName, path, wait, wanted);
    CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
    const std::uint64_t written =
        (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    const auto at = known_.find({key, written});
    if (at != known_.end()) return at->second;
    ++questions_;
    PluginFieldList list = ListPluginFieldsInChild(iniFileName, path, wait, wanted);
    if (list.outcome != FieldListOutcome::Abandoned && list.outcome != FieldListOutcome::Missing)
        known_[{key, written}] = list;
    return list;
}

}  // namespace folivex
