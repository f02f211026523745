#include "ini_verbatim.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace folivex {

namespace {

bool IsLowByte(char c) { return static_cast<unsigned char>(c) < 33; }

// One bit per byte of a 64-byte block.
struct Masks {
    std::uint64_t cr = 0, lf = 0, eq = 0, bracket = 0, low = 0;
};

Masks MasksOf(const char* p) {
    Masks m;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), eq = _mm_set1_epi8('='),
                  bracket = _mm_set1_epi8('['), blank = _mm_set1_epi8(' ');
    auto bits = [](__m128i v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(v))); };
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const int shift = 16 * k;
        m.cr |= bits(_mm_cmpeq_epi8(v, cr)) << shift;
        m.lf |= bits(_mm_cmpeq_epi8(v, lf)) << shift;
        m.eq |= bits(_mm_cmpeq_epi8(v, eq)) << shift;
        m.bracket |= bits(_mm_cmpeq_epi8(v, bracket)) << shift;
        m.low |= bits(_mm_cmpeq_epi8(_mm_min_epu8(v, blank), v)) << shift;  // v <= 32, unsigned
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = 1ull << i;
        switch (p[i]) {
        case '\r': m.cr |= bit; break;
        case '\n': m.lf |= bit; break;
        case '=': m.eq |= bit; break;
        case '[': m.bracket |= bit; break;
        default: break;
        }
        if (IsLowByte(p[i])) m.low |= bit;
    }
#endif
    return m;
}

}  // namespace

bool ReadVerbatimLayout(std::string_view text, VerbatimLayout& layout) {
    layout.sections.clear();
    const std::size_t n = text.size();
    layout.firstHeader = n;
    if (n == 0) return true;
    const char* b = text.data();
    if (n < 2 || b[n - 2] != '\r' || b[n - 1] != '\n' || IsLowByte(b[0])) return false;

    // An "=" with a blank or control character beside it is decided once the sections are known:
    // only the first one of a line in a section splits a key from its value.
    std::vector<std::size_t> nearEquals;
    std::uint64_t prevCr = 0, prevLf = 1, prevLowX = 0, prevEq = 0;  // bit 63 of the block before
    bool seenHeader = false;
    char tail[64];
    for (std::size_t at = 0; at < n; at += 64) {
        const char* p = b + at;
        const std::size_t count = std::min<std::size_t>(64, n - at);
        if (count < 64) {  // padded with a byte that is nothing special
            std::memset(tail, 'x', sizeof tail);
            std::memcpy(tail, p, count);
            p = tail;
        }
        const Masks m = MasksOf(p);
        // Every line break is CR LF: each LF follows a CR, each CR is followed by an LF.
        if (m.lf != ((m.cr << 1) | prevCr)) return false;
        const std::uint64_t valid = count == 64 ? ~0ull : (1ull << count) - 1;
        const std::uint64_t lowX = m.low & ~m.cr & ~m.lf;
        const std::uint64_t starts = ((m.lf << 1) | prevLf) & valid;
        const std::uint64_t lowBefore = (lowX << 1) | prevLowX;  // bit i: byte i - 1 is low
        if ((starts & lowX) || (lowBefore & m.cr)) return false;  // a line not trimmed
        for (std::uint64_t q = lowBefore & m.eq; q; q &= q - 1) nearEquals.push_back(at + std::countr_zero(q));
        for (std::uint64_t q = ((m.eq << 1) | prevEq) & lowX; q; q &= q - 1)
            nearEquals.push_back(at + std::countr_zero(q) - 1);

        for (std::uint64_t ev = starts & (m.bracket | m.cr); ev; ev &= ev - 1) {
            const std::size_t pos = at + std::countr_zero(ev);
            if (b[pos] == '\r') {  // an empty line: only the one right before a section but the first
                if (!seenHeader || pos + 2 >= n || b[pos + 2] != '[') return false;
                continue;
            }
            if (seenHeader) {
                if (b[pos - 3] != '\n') return false;  // no empty line before this section
                layout.sections.back().end = pos - 2;
            } else {
                layout.firstHeader = pos;
                seenHeader = true;
            }
            std::size_t e = pos;
            while (b[e] != '\r') ++e;  // the text ends with CR LF
            layout.sections.push_back({pos, e, n});
        }
        prevCr = m.cr >> 63;
        prevLf = m.lf >> 63;
        prevLowX = lowX >> 63;
        prevEq = m.eq >> 63;
    }
    for (std::size_t q : nearEquals) {
        if (q < layout.firstHeader) continue;  // lines before the first section are kept whole
        std::size_t s = q;
        while (s > 0 && b[s - 1] != '\n') --s;
        if (b[s] == ';' || b[s] == '[') continue;          // a comment or a header is kept whole
        if (std::memchr(b + s, '=', q - s)) continue;       // not the "=" after the key
        return false;
    }
    return true;
}

}  // namespace folivex
