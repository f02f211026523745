#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "isolated_check.h"

namespace folivex {

// The field lists plugins gave, each asked once per plugin file: a file is known by its full
// path (letter case ignored) and its last write time, so a plugin replaced on disk is asked
// anew. An abandoned question, or one about a missing file, is not kept.
// Threads may ask at once; a plugin is asked without holding the others up.
class PluginFieldCache {
public:
    PluginFieldList Fields(const std::wstring& iniFileName, const std::wstring& path, const WaitStep& wait = {},
                           const StillWanted& wanted = {});
    // The fields of each file, each told to `onAnswer` as it comes: the known ones at once, the
    // others asked in one child (ListPluginsFieldsInChild).
    std::vector<PluginFieldList> Fields(const std::wstring& iniFileName, const std::vector<std::wstring>& paths,
                                        const WaitStep& wait, const StillWanted& wanted, const FieldAnswer& onAnswer);
    // How many times a child was asked (tests check that the cache answers).
    int Questions() const;
    // Whether the latest check of the file, or question to it, found it loadable; nothing when
    // none was made of the file as it is now (or the plugin hung or crashed).
    std::optional<bool> Loadable(const std::wstring& path) const;
    // The outcome of a check of the file made elsewhere ("Auswahl prüfen").
    void NoteLoadable(const std::wstring& path, bool loadable);

private:
    using Key = std::pair<std::wstring, std::uint64_t>;
    // The file's key, or nothing when it cannot be found.
    static std::optional<Key> KeyOf(const std::wstring& path);

    mutable std::mutex lock_;  // guards the maps and questions_, never held while a plugin is asked
    std::map<Key, PluginFieldList> known_;
    std::map<Key, bool> loadable_;
    int questions_ = 0;
};

}  // namespace folivex
