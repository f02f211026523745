/*
 * Answers questions about a plugin's fields from memory where it can, and has a child process ask
 * the plugin otherwise. A call turns the path into a key and looks it up under the lock; the child
 * runs with the lock released, and its answer is filed under the key taken before it ran. A second
 * map holds plain loadable verdicts, fed by these answers and by checks made elsewhere.
 */
#include "field_cache.h"

#include <windows.h>

#include "config_model/file_io.h"
#include "config_model/paths.h"

namespace folivex {

std::optional<PluginFieldCache::Key> PluginFieldCache::KeyOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    std::wstring key;
    try {
        key = FullPath(path);
    } catch (...) {
        key = path;  // too long to be made full: the check will tell
    }
    if (key.empty() || !GetFileAttributesExW(LongPath(key).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
    return Key{key, (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime};
}

PluginFieldList PluginFieldCache::Fields(const std::wstring& iniFileName, const std::wstring& path,
                                         const WaitStep& wait, const StillWanted& wanted) {
    const std::optional<Key> key = KeyOf(path);
    // A file without a key is asked about uncached, and questions_ does not count it.
    if (!key) return ListPluginFieldsInChild(iniFileName, path, wait, wanted);
    {
        std::lock_guard hold(lock_);
        const auto at = known_.find(*key);
        if (at != known_.end()) return at->second;
        // Two threads that miss at once both ask; the later answer replaces the earlier.
        ++questions_;
    }
    PluginFieldList list = ListPluginFieldsInChild(iniFileName, path, wait, wanted);
    std::lock_guard hold(lock_);
    // A hang or crash is kept too, so that file is not started again until its key changes.
    if (list.outcome != FieldListOutcome::Abandoned && list.outcome != FieldListOutcome::Missing)
        known_[*key] = list;
    if (list.outcome == FieldListOutcome::Listed) loadable_[*key] = true;
    if (list.outcome == FieldListOutcome::NotLoadable || list.outcome == FieldListOutcome::Foreign) loadable_[*key] = false;
    return list;
}

std::optional<bool> PluginFieldCache::Loadable(const std::wstring& path) const {
    const std::optional<Key> key = KeyOf(path);
    if (!key) return std::nullopt;
    std::lock_guard hold(lock_);
    const auto at = loadable_.find(*key);
    return at == loadable_.end() ? std::nullopt : std::optional<bool>(at->second);
}

void PluginFieldCache::NoteLoadable(const std::wstring& path, bool loadable) {
    const std::optional<Key> key = KeyOf(path);
    if (!key) return;
    std::lock_guard hold(lock_);
    loadable_[*key] = loadable;
}

int PluginFieldCache::Questions() const {
    std::lock_guard hold(lock_);
    return questions_;
}

}  // namespace folivex
