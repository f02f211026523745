// The PE header test on a byte buffer: it reads only inside the bytes it is given, at most
// 12 of them, and answers as the header layout says.
#include <cstring>

#include "check.h"
#include "wdx_host/pe_image.h"

using namespace folivex;

namespace {

std::uint32_t Le(const std::uint8_t* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}

// "MZ", then at the offset stored at 60: "PE\0\0" and the machine field, all inside the file.
bool Expected(const std::uint8_t* data, std::size_t size, std::uint16_t machine) {
    if (size < 64 || data[0] != 'M' || data[1] != 'Z') return false;
    std::uint32_t at = Le(data + 60, 4);
    if (at > 0x7FFFFFFF || std::uint64_t{at} + 6 > size) return false;
    return std::memcmp(data + at, "PE\0\0", 4) == 0 && Le(data + at + 4, 2) == machine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint16_t fuzzed = size >= 2 ? static_cast<std::uint16_t>(Le(data + size - 2, 2)) : 0;
    for (std::uint16_t machine : {kMachineX64, kMachineX86, fuzzed}) {
        std::uint64_t total = 0;
        ReadAt read = [&](std::uint32_t offset, void* into, std::uint32_t count) {
            FUZZ_CHECK(std::uint64_t{offset} + count <= size, "read outside the bytes given");
            total += count;
            std::memcpy(into, data + offset, count);
            return true;
        };
        bool result = ImageIsFor(size, read, machine);
        FUZZ_CHECK(total <= 12, "read more than 12 bytes");
        FUZZ_CHECK(result == Expected(data, size, machine), "the answer differs from the header layout");
    }
    return 0;
}
