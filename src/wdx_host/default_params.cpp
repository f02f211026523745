/*
 * Fills the plugin's default-parameters record, converting nothing in the name.
 */
#include "default_params.h"

#include <algorithm>
#include <cstring>

namespace folivex {

ContentDefaultParams MakeDefaultParams(std::string_view iniNameAnsi) {
    ContentDefaultParams params{};
    params.size = sizeof(ContentDefaultParams);
    params.pluginInterfaceVersionLow = 12;
    params.pluginInterfaceVersionHi = 2;
    // The last byte stays as params{} zeroed it, so even a 300-byte name ends in a terminator.
    std::size_t n = std::min(iniNameAnsi.size(), sizeof(params.defaultIniName) - 1);
    std::memcpy(params.defaultIniName, iniNameAnsi.data(), n);
    return params;
}

}  // namespace folivex
