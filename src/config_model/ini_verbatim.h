#pragma once
#include <cstddef>
#include <cstdint>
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

// The same for a text while it is being read: each piece is scanned as it arrives, while it is
// still in the processor's cache.
class VerbatimScanner {
public:
    // Scans what of text's first upTo bytes is not scanned yet, in whole blocks of 64.
    void Scan(const char* text, std::size_t upTo);
    // Scans the rest of the whole text and decides.
    bool Finish(std::string_view text, VerbatimLayout& layout);

private:
    void Block(const char* text, std::size_t count);

    std::size_t at_ = 0;
    std::uint64_t prevCr_ = 0, prevLf_ = 1, prevLowX_ = 0, prevEq_ = 0;  // bit 63 of the block before
    bool failed_ = false;
    std::vector<std::size_t> lineStarts_;  // lines that begin with "[" or are empty
    std::vector<std::size_t> nearEquals_;
};

// What a read found of the layout: known only when the bytes read are the text (no mark, no
// decoding).
struct ScannedLayout {
    bool known = false;
    bool asWritten = false;
    VerbatimLayout layout;
};

}  // namespace folivex
