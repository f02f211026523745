#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "ini_document.h"

namespace folivex {

inline bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// How an INI file's bytes fall into lines, for every reader of them: trimmed, non-empty lines
// split at CR LF, LF or CR.
template <typename F>
void ForEachLine(std::string_view bytes, F&& f) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        const char* e = p;
        while (e < end && !IsLineBreak(*e)) ++e;
        std::string_view line = TrimLow(std::string_view(p, static_cast<size_t>(e - p)));
        if (e < end) e += (*e == '\r' && e + 1 < end && e[1] == '\n') ? 2 : 1;
        p = e;
        if (!line.empty()) f(line);
    }
}

// The first "[" from p on, or end: eight bytes at a time, as the system's memchr goes byte by
// byte. A byte equal to "[" is zero after the exclusive or; the lowest flagged byte (the first in
// memory, the processor being little-endian) is one.
inline const char* FindBracket(const char* p, const char* end) {
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u, brackets = ones * '[';
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        word ^= brackets;
        if (const std::uint64_t found = (word - ones) & ~word & highs) return p + std::countr_zero(found) / 8;
    }
    while (p < end && *p != '[') ++p;
    return p;
}

// The lines ForEachLine gives that begin with "[", found by a search for that sign instead of a
// walk through every line: one begins a line when nothing but what lines are trimmed of stands
// between it and the line break (or the start) before it.
template <typename F>
void ForEachBracketLine(std::string_view bytes, F&& f) {
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    for (const char* p = begin; p < end;) {
        const char* open = FindBracket(p, end);
        if (open == end) return;
        const char* before = open;
        while (before > begin && !IsLineBreak(before[-1]) && static_cast<unsigned char>(before[-1]) < 33) --before;
        const char* e = open + 1;
        while (e < end && !IsLineBreak(*e)) ++e;
        if (before == begin || IsLineBreak(before[-1]))
            f(TrimLow(std::string_view(open, static_cast<size_t>(e - open))));
        p = e;
    }
}

// A line that begins with "[" starts a section; only one that also ends with "]" names it,
// any other starts a block of no section.
inline bool StartsSection(std::string_view line) { return line.front() == '['; }
inline bool NamesSection(std::string_view line) { return line.size() >= 2 && line.back() == ']'; }
inline std::string_view SectionNameOf(std::string_view line) { return line.substr(1, line.size() - 2); }

}  // namespace folivex
