#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_io.h"
#include "ini_document.h"
#include "save_guard.h"

namespace folivex {

// An INI file's sections found by their header lines alone: listing thousands of sections, or
// reading one of them, costs one pass over the bytes instead of a parse of every entry. Lines,
// names and matching are IniDocument's. A file of plain Windows-1252 text is read in pieces and
// only its names and where each section lies are kept when it is larger than a piece; a section
// is then read from the file when asked for, and after a change meanwhile comes from the file's
// new state. Move-only.
class IniOutline {
public:
    IniOutline() = default;
    ~IniOutline();
    IniOutline(IniOutline&&) noexcept = default;
    IniOutline& operator=(IniOutline&&) noexcept = default;
    IniOutline(const IniOutline&) = delete;
    IniOutline& operator=(const IniOutline&) = delete;
    // Reads the file when it exists (a missing file gives an empty outline).
    static IniOutline Open(const std::wstring& path);

    const std::wstring& FileName() const noexcept { return fileName_; }
    // Every section name in file order, as IniDocument::ReadSectionNames gives them.
    std::vector<std::string_view> SectionNames() const;
    // The section IniDocument would find under that name, alone in a document of its own: an
    // empty document when there is none.
    IniDocument Section(std::string_view name) const;

private:
    // A named section: its name in names_, its text from its header line to the next one (a
    // block of no section ends it too) in bytes_ or, without them, in the file.
    struct Span {
        size_t nameAt = 0, nameSize = 0;
        unsigned long long at = 0;
        size_t size = 0;
    };
    static IniOutline OpenWhole(const std::wstring& path);
    // Adds the headers of text, which begins at offset at of the file's text.
    void Scan(std::string_view text, unsigned long long at);
    void EndLast(unsigned long long end);

    std::wstring fileName_;
    std::unique_ptr<std::string> bytes_;  // the file as read whole, when it was
    size_t markSize_ = 0;                 // in bytes_, before the text
    FileStamp stamp_;                     // of the file read in pieces
    std::string names_;
    std::vector<Span> sections_;
    bool lastOpen_ = false;  // the last span's size is not known yet
};

}  // namespace folivex
