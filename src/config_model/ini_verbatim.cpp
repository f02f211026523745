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

void VerbatimScanner::Block(const char* b, std::size_t count) {
    const char* p = b + at_;
    char tail[64];
    if (count < 64) {  // padded with a byte that is nothing special
        std::memset(tail, 'x', sizeof tail);
        std::memcpy(tail, p, count);
        p = tail;
    }
    const Masks m = MasksOf(p);
    // Every line break is CR LF: each LF follows a CR, each CR is followed by an LF.
    const std::uint64_t valid = count == 64 ? ~0ull : (1ull << count) - 1;
    const std::uint64_t lowX = m.low & ~m.cr & ~m.lf;
    const std::uint64_t starts = ((m.lf << 1) | prevLf_) & valid;
    const std::uint64_t lowBefore = (lowX << 1) | prevLowX_;  // bit i: byte i - 1 is low
    if (m.lf != ((m.cr << 1) | prevCr_) || (starts & lowX) || (lowBefore & m.cr)) {  // a line not trimmed
        failed_ = true;
        return;
    }
    for (std::uint64_t q = lowBefore & m.eq; q; q &= q - 1) nearEquals_.push_back(at_ + std::countr_zero(q));
    for (std::uint64_t q = ((m.eq << 1) | prevEq_) & lowX; q; q &= q - 1) nearEquals_.push_back(at_ + std::countr_zero(q) - 1);
    // Headers and empty lines, decided once the bytes after them are there too.
    for (std::uint64_t ev = starts & (m.bracket | m.cr); ev; ev &= ev - 1) lineStarts_.push_back(at_ + std::countr_zero(ev));
    prevCr_ = m.cr >> 63;
    prevLf_ = m.lf >> 63;
    prevLowX_ = lowX >> 63;
    prevEq_ = m.eq >> 63;
    at_ += count;
}

void VerbatimScanner::Scan(const char* text, std::size_t upTo) {
    while (!failed_ && at_ + 64 <= upTo) Block(text, 64);
}

bool VerbatimScanner::Finish(std::string_view text, VerbatimLayout& layout) {
    layout.sections.clear();
    const std::size_t n = text.size();
    layout.firstHeader = n;
    if (n == 0) return true;
    const char* b = text.data();
    if (n < 2 || b[n - 2] != '\r' || b[n - 1] != '\n' || IsLowByte(b[0])) return false;
    while (!failed_ && at_ < n) Block(b, std::min<std::size_t>(64, n - at_));
    if (failed_) return false;

    bool seenHeader = false;
    for (const std::size_t pos : lineStarts_) {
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
    // An "=" with a blank or control character beside it: only the first one of a line in a
    // section splits a key from its value.
    for (const std::size_t q : nearEquals_) {
        if (q < layout.firstHeader) continue;  // lines before the first section are kept whole
        std::size_t s = q;
        while (s > 0 && b[s - 1] != '\n') --s;
        if (b[s] == ';' || b[s] == '[') continue;     // a comment or a header is kept whole
        if (std::memchr(b + s, '=', q - s)) continue;  // not the "=" after the key
        return false;
    }
    return true;
}

bool ReadVerbatimLayout(std::string_view text, VerbatimLayout& layout) { return VerbatimScanner().Finish(text, layout); }

}  // namespace folivex
