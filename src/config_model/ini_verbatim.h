#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace folivex {

// A file this program wrote stands byte for byte as IniDocument writes it back: every line
// trimmed and ended by CR LF, nothing lower than "!" around a key's "=", one empty line before
// each section but the first and no other. Such a file's sections can be written back as the
// bytes they were read as, and parsed only where they are asked for.
struct VerbatimLayout {
    struct Span {
        std::size_t begin;      // the "[" of the section's header line
        std::size_t headerEnd;  // the CR that ends the header line
        std::size_t end;        // just past the CR LF of the section's last line
    };
    std::size_t firstHeader = 0;  // the lines before it belong to no section
    std::vector<Span> sections;
};

// True, with the layout, when text stands exactly as it would be written back; false when
// writing it would change any byte (then every line must be parsed and written anew). One pass,
// sixteen bytes at a time where the processor allows.
bool ReadVerbatimLayout(std::string_view text, VerbatimLayout& layout);

}  // namespace folivex
