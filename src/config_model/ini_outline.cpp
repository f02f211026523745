#include "ini_outline.h"

#include "ini_lines.h"

namespace folivex {

namespace {

// Enough to keep the reads few, small beside the files that are worth reading in pieces.
constexpr size_t kPieceBytes = 1u << 20;

}  // namespace

IniOutline::~IniOutline() {
    if (bytes_) RecycleReadBuffer(std::move(*bytes_));
}

void IniOutline::EndLast(unsigned long long end) {
    if (!lastOpen_) return;
    sections_.back().size = static_cast<size_t>(end - sections_.back().at);
    lastOpen_ = false;
}

void IniOutline::Scan(std::string_view text, unsigned long long at) {
    ForEachBracketLine(text, [&](std::string_view line) {
        // The bytes between the last line of a section and the next header are only what a
        // line is trimmed of, so each section's text splits into the same lines as the file.
        const unsigned long long lineAt = at + static_cast<unsigned long long>(line.data() - text.data());
        EndLast(lineAt);
        if (!NamesSection(line)) return;
        const std::string_view name = SectionNameOf(line);
        sections_.push_back(Span{names_.size(), name.size(), lineAt, 0});
        names_ += name;
        lastOpen_ = true;
    });
}

IniOutline IniOutline::Open(const std::wstring& path) {
    IniOutline outline;
    outline.fileName_ = path;
    bool plain = true;
    ReadIniPieces(path, kPieceBytes, outline.stamp_, [&](std::string_view piece, unsigned long long at) {
        // A file of one piece costs nothing to keep, and keeping it answers every section from
        // the state listed. A text that could decode, or that begins like a byte-order mark, is
        // read whole too; so is one whose first piece is too short to tell.
        constexpr size_t kTold = 4096;
        if (at == 0 && (outline.stamp_.size <= kPieceBytes || piece.size() < kTold ||
                        EmptyLinesToStayWindows1252(piece.substr(0, kTold)) != 0))
            return plain = false;
        outline.Scan(piece, at);
        return true;
    });
    if (!plain) return OpenWhole(path);
    outline.EndLast(outline.stamp_.size);
    outline.names_.shrink_to_fit();
    outline.sections_.shrink_to_fit();
    return outline;
}

IniOutline IniOutline::OpenWhole(const std::wstring& path) {
    IniOutline outline;
    outline.fileName_ = path;
    outline.bytes_ = std::make_unique<std::string>();
    FileTextForm form;
    if (!ReadIniBytes(path, *outline.bytes_, &form)) return outline;
    std::string_view text = *outline.bytes_;
    // A mark that did not decode is no part of any line.
    outline.markSize_ = std::min(form.keptMark, text.size());
    text.remove_prefix(outline.markSize_);
    outline.Scan(text, 0);
    outline.EndLast(text.size());
    return outline;
}

std::vector<std::string_view> IniOutline::SectionNames() const {
    std::vector<std::string_view> names;
    names.reserve(sections_.size());
    for (const Span& s : sections_) names.push_back(std::string_view(names_).substr(s.nameAt, s.nameSize));
    return names;
}

// The document refuses the names it never matches (empty, or a comment), so they need no test
// here; the first section of the name is the one it would find.
IniDocument IniOutline::Section(std::string_view name) const {
    for (const Span& s : sections_) {
        if (!SameTextAscii(std::string_view(names_).substr(s.nameAt, s.nameSize), name)) continue;
        if (bytes_) return IniDocument::Parse(std::string_view(*bytes_).substr(markSize_ + s.at, s.size));
        std::string text;
        if (ReadIniRange(fileName_, stamp_, s.at, s.size, text)) return IniDocument::Parse(text);
        // Changed since it was listed: the section as the file now has it.
        return OpenWhole(fileName_).Section(name);
    }
    return IniDocument{};
}

}  // namespace folivex
