/*
 * Remembers what the child process found out about each plugin file, under the file's path and
 * last write time, so a file written anew is asked again. The list form of Fields answers known
 * files at once, hands all others to one ListPluginsFieldsInChild call and stores the answers as
 * they come in. Both maps and the question count are guarded by lock_, which is not held while the
 * child runs or onAnswer is called.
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
    // Without a key nothing is looked up or stored, so such a path is passed on to the check each
    // time.
    if (key.empty() || !GetFileAttributesExW(LongPath(key).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    // Spellings that differ only in case share one entry.
    CharUpperBuffW(key.data(), static_cast<DWORD>(key.size()));
    return Key{key, (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime};
}

PluginFieldList PluginFieldCache::Fields(const std::wstring& iniFileName, const std::wstring& path,
                                         const WaitStep& wait, const StillWanted& wanted) {
    return Fields(iniFileName, std::vector<std::wstring>{path}, wait, wanted, {}).front();
}

std::vector<PluginFieldList> PluginFieldCache::Fields(const std::wstring& iniFileName,
                                                      const std::vector<std::wstring>& paths, const WaitStep& wait,
                                                      const StillWanted& wanted, const FieldAnswer& onAnswer) {
    std::vector<PluginFieldList> lists(paths.size());
    std::vector<std::optional<Key>> keys;
    std::vector<size_t> asked;  // positions in paths
    std::vector<std::wstring> askedPaths;
    for (size_t at = 0; at < paths.size(); ++at) {
        keys.push_back(KeyOf(paths[at]));
        if (keys.back()) {
            bool known = false;
            {
                std::lock_guard hold(lock_);
                const auto found = known_.find(*keys.back());
                known = found != known_.end();
                if (known)
                    lists[at] = found->second;
                else
                    ++questions_;
            }
            if (known) {
                if (onAnswer) onAnswer(at, lists[at]);
                continue;
            }
        }
        // A path given twice in one call is asked twice if unknown, since known_ is filled only
        // when answers arrive.
        asked.push_back(at);
        askedPaths.push_back(paths[at]);
    }
    if (askedPaths.empty()) return lists;
    std::vector<bool> answered(paths.size());
    const auto told = [&](size_t index, const PluginFieldList& list) {
        // The index counts within askedPaths: if only the first of three paths was known, answer 0
        // belongs to position 1.
        const size_t at = asked[index];
        answered[at] = true;
        lists[at] = list;
        if (const std::optional<Key>& key = keys[at]) {
            std::lock_guard hold(lock_);
            // Hung, crashed and over-memory outcomes are kept as well, so such a plugin is not run
            // again until its file changes. Missing and Abandoned say nothing lasting about the
            // file.
            if (list.outcome != FieldListOutcome::Abandoned && list.outcome != FieldListOutcome::Missing)
                known_[*key] = list;
            if (list.outcome == FieldListOutcome::Listed) loadable_[*key] = true;
            // Other outcomes leave loadable_ as it was, since a hang or crash does not settle the
            // question.
            if (list.outcome == FieldListOutcome::NotLoadable || list.outcome == FieldListOutcome::Foreign)
                loadable_[*key] = false;
        }
        if (onAnswer) onAnswer(at, lists[at]);
    };
    const std::vector<PluginFieldList> got = ListPluginsFieldsInChild(iniFileName, askedPaths, wait, wanted, told);
    for (size_t index = 0; index < asked.size(); ++index)
        if (!answered[asked[index]]) lists[asked[index]] = got[index];  // abandoned
    return lists;
}

// Nothing is returned both for a file without a key and for one not yet judged; no check is
// started here.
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
