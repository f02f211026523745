#include "ini_outline.h"

#include "file_io.h"
#include "ini_lines.h"

namespace folivex {

IniOutline::~IniOutline() {
    if (bytes_) RecycleReadBuffer(std::move(*bytes_));
}

IniOutline IniOutline::Open(const std::wstring& path) {
    IniOutline outline;
    outline.fileName_ = path;
    outline.bytes_ = std::make_unique<std::string>();
    FileTextForm form;
    if (!ReadIniBytes(path, *outline.bytes_, &form)) return outline;
    std::string_view text = *outline.bytes_;
    // A mark that did not decode is no part of any line.
    text.remove_prefix(std::min(form.keptMark, text.size()));
    const char* end = text.data() + text.size();
    ForEachBracketLine(text, [&](std::string_view line) {
        // The bytes between the last line of a section and the next header are only what a
        // line is trimmed of, so each section's text splits into the same lines as the file.
        if (!outline.sections_.empty()) {
            std::string_view& previous = outline.sections_.back().text;
            previous = std::string_view(previous.data(), static_cast<size_t>(line.data() - previous.data()));
        }
        const bool named = NamesSection(line);
        outline.sections_.push_back(Span{named ? SectionNameOf(line) : std::string_view(), named,
                                         std::string_view(line.data(), static_cast<size_t>(end - line.data()))});
    });
    return outline;
}

std::vector<std::string_view> IniOutline::SectionNames() const {
    std::vector<std::string_view> names;
    names.reserve(sections_.size());
    for (const Span& s : sections_)
        if (s.named) names.push_back(s.name);
    return names;
}

// The document refuses the names it never matches (empty, or a comment), so they need no test
// here; the first section of the name is the one it would find.
IniDocument IniOutline::Section(std::string_view name) const {
    for (const Span& s : sections_)
        if (s.named && SameTextAscii(s.name, name)) return IniDocument::Parse(s.text);
    return IniDocument{};
}

}  // namespace folivex
