#pragma once
#include <cstdint>
#include <string_view>

namespace folivex {

// The record a WDX plugin receives through ContentSetDefaultParams (interface version 2.12).
struct ContentDefaultParams {
    std::int32_t size;
    std::uint32_t pluginInterfaceVersionLow;
    std::uint32_t pluginInterfaceVersionHi;
    char defaultIniName[260];
};
static_assert(sizeof(ContentDefaultParams) == 272, "the plugin interface fixes the record at 272 bytes");

// A zeroed record with size and version set and `iniNameAnsi` (bytes in the ANSI code page)
// cut to 259 bytes and zero-terminated.
ContentDefaultParams MakeDefaultParams(std::string_view iniNameAnsi);

}  // namespace folivex
