/*
 * Tells from a few header bytes, fetched through the caller's callback, whether a file is a PE
 * image for one processor.
 */
#include "pe_image.h"

namespace folivex {

namespace {
std::uint32_t LittleEndian(const unsigned char* b, int count) {
    std::uint32_t v = 0;
    // Goes from the last byte down, so 64 86 gives 0x86, then 0x8664.
    for (int i = count - 1; i >= 0; --i) v = (v << 8) | b[i];
    return v;
}
}  // namespace

bool ImageIsFor(std::uint64_t fileSize, const ReadAt& read, std::uint16_t machine) {
    if (fileSize < 64) return false;
    unsigned char mz[2];
    if (!read(0, mz, 2) || mz[0] != 'M' || mz[1] != 'Z') return false;
    unsigned char at[4];
    if (!read(60, at, 4)) return false;
    const auto headerOffset = static_cast<std::int32_t>(LittleEndian(at, 4));
    // Offsets from 2 GiB up turn negative and are refused; the 64-bit sum cannot wrap.
    if (headerOffset < 0 || static_cast<std::uint64_t>(headerOffset) + 6 > fileSize) return false;
    unsigned char header[6];
    if (!read(static_cast<std::uint32_t>(headerOffset), header, 6)) return false;
    if (LittleEndian(header, 4) != 0x00004550) return false;
    return LittleEndian(header + 4, 2) == machine;
}

}  // namespace folivex
