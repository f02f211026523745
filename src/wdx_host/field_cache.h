#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "isolated_check.h"

namespace folivex {

// The field lists plugins gave, each asked once per plugin file: a file is known by its full
// path (letter case ignored) and its last write time, so a plugin replaced on disk is asked
// anew. An abandoned question, or one about a missing file, is not kept.
class PluginFieldCache {
public:
    PluginFieldList Fields(const std::wstring& iniFileName, const std::wstring& path, const WaitStep& wait = {},
                           const StillWanted& wanted = {});
    // How many times a child was asked (tests check that the cache answers).
    int Questions() const { return questions_; }

private:
    std::map<std::pair<std::wstring, std::uint64_t>, PluginFieldList> known_;
    int questions_ = 0;
};

}  // namespace folivex
