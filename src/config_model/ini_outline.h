#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ini_document.h"

namespace folivex {

// An INI file's sections found by their header lines alone: listing thousands of sections, or
// reading one of them, costs one pass over the bytes instead of a parse of every entry. Lines,
// names and matching are IniDocument's. Move-only: the names are views into the bytes.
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
    struct Span {
        std::string_view name;
        bool named = false;     // false for a block of no section
        std::string_view text;  // from its header line to the next one
    };

    std::wstring fileName_;
    std::unique_ptr<std::string> bytes_;  // the file as read; the spans point into it
    std::vector<Span> sections_;
};

}  // namespace folivex
