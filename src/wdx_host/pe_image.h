#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace folivex {

// PE machine types of the two builds.
inline constexpr std::uint16_t kMachineX64 = 0x8664;
inline constexpr std::uint16_t kMachineX86 = 0x014C;

// The machine this program is compiled for: a plugin must match it to be loadable.
#if defined(__x86_64__) || defined(_M_X64)
inline constexpr std::uint16_t kBuildMachine = kMachineX64;
#elif defined(__i386__) || defined(_M_IX86)
inline constexpr std::uint16_t kBuildMachine = kMachineX86;
#else
#error "unsupported target processor"
#endif

// Reads exactly `count` bytes at `offset` into `into`; false when they cannot all be read.
using ReadAt = std::function<bool(std::uint32_t offset, void* into, std::uint32_t count)>;

// True when a file of `fileSize` bytes is a PE image for `machine`: "MZ" at 0, a header
// offset at 60 that leaves room for "PE\0\0" and the machine field, and that machine.
// Reads at most 12 bytes, through `read`.
bool ImageIsFor(std::uint64_t fileSize, const ReadAt& read, std::uint16_t machine);

// ImageIsFor on a file, opened with read and write sharing and closed on every path.
// A file that cannot be opened raises an Error naming the file and the system's reason.
bool FileIsImageFor(const std::wstring& path, std::uint16_t machine);

}  // namespace folivex
