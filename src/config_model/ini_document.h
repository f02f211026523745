#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ascii_case.h"
#include "text_decoding.h"

namespace folivex {

class FileWriter;
struct ScannedLayout;

// The in-memory image of one INI file. Names, keys and values are Windows-1252 bytes.
// Lookups fold only ASCII letters and take the first match in file order; a name that is
// empty or begins with ";" matches nothing. Every line read is kept in place and written back
// unchanged unless it is changed: comments, lines without "=", lines before the first section,
// and a line that begins with "[" without being a section header, which with the lines after
// it forms a block of no section (the profile functions skip such a line, and a save of the
// section above must not take the lines after it along).
// Entries are views into the file's bytes; only changed text is held separately, so opening
// a large file costs little more than reading it. Move-only for that reason.
class IniDocument {
public:
    IniDocument() = default;
    ~IniDocument();
    IniDocument(IniDocument&&) noexcept = default;
    IniDocument& operator=(IniDocument&&) noexcept = default;
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;
    // Loads the file when it exists (a missing file gives an empty document). Changes stay in
    // memory until WriteToFile.
    static IniDocument Open(const std::wstring& path);
    // The document of a file whose bytes were read (ReadIniBytes) for path.
    static IniDocument OfFile(const std::wstring& path, std::string bytes, FileTextForm form,
                              const ScannedLayout* layout = nullptr);
    // Parses bytes already in memory; no file behind it until one is given to WriteToFile.
    static IniDocument Parse(std::string_view bytes);

    const std::wstring& FileName() const noexcept { return fileName_; }
    // What the file's text was read as (Windows-1252 unless it was decoded).
    const FileTextForm& TextForm() const noexcept { return form_; }
    // True when nothing of a non-empty file was read as a section.
    bool NoSectionRead() const noexcept { return sections_.empty() && !header_.empty(); }
    // The size in bytes of all text the document holds: as read, plus what was set since.
    std::size_t TextSize() const noexcept { return (bytes_ ? bytes_->size() : 0) + ownedSize_; }

    bool SectionExists(std::string_view section) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const;
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    std::vector<std::string> ReadSectionKeys(std::string_view section) const;
    std::vector<std::string> ReadSectionNames() const;
    // Every key and its value in file order, a repeated key with its own value (list sections
    // are read by position, not by key).
    std::vector<std::pair<std::string, std::string>> ReadSectionPairs(std::string_view section) const;

    // An empty section or key writes nothing; one with another NameProblem raises an Error
    // naming it, before anything changes.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void EraseSection(std::string_view section);
    // Removes every section of that name, not only the first (one pass over the document).
    void EraseEverySection(std::string_view section);
    // Gives every section of that name the new name where it stands, its lines untouched.
    // False when there is none. The new name is checked as a write checks it.
    bool RenameEverySection(std::string_view section, std::string_view newName);

    // The whole document as the file holds it: CR LF line ends, one empty line between sections.
    std::string Serialize() const;
    // Writes the same bytes to the document's file, creating its folder first.
    void WriteToFile() const;
    // Writes the same bytes to a file already open.
    void WriteTo(FileWriter& file) const;

    // Decimal only, optional sign, signed 32-bit range; false for anything else.
    static bool ParseInt32(std::string_view text, std::int32_t& out);

private:
    // The raw value of a key as held (quotes kept).
    std::optional<std::string_view> FindRawValue(std::string_view section, std::string_view key) const;
    // The stored form of a value: line breaks and control characters but the tab become blanks, and a value whose ends
    // reading would change is enclosed in double quotes so that it reads back exactly.
    static std::string EncodeValue(std::string_view value);
    // What reading makes of a stored value: cut at a NUL, as the profile functions read it,
    // then one pair of surrounding quotes removed.
    static std::string DecodeValue(std::string_view stored);

    enum class Kind : std::uint8_t { Pair, Comment, Other };
    struct Entry {
        Kind kind;
        std::string_view key;  // the whole line for Comment and Other
        std::string_view value;
    };
    struct Section {
        std::string_view name;
        std::string_view header;  // the line as read when it is no "[" name "]": a block of no section
        mutable std::vector<Entry> entries;
        // In a file that stands as it would be written: the section's bytes from its header line
        // to its last line's end. Written back as they are while the section is unchanged; its
        // entries are parsed from them only when it is first read.
        std::string_view verbatim;
        mutable bool parsed = true;
        // folded key -> first entry index; built on demand for long sections
        // (made only for a long section: a large file has many thousands of short ones)
        mutable std::unique_ptr<std::unordered_map<std::string, std::size_t>> keyIndex;
        mutable bool keyIndexValid = false;
    };

    // The record vector of the last document destroyed on this thread, its room kept: a save
    // reads a file of as many sections as the last one, and fresh pages cost more than filling.
    static std::vector<Section>& SpareSections();
    static IniDocument ParseOwned(std::string bytes, FileTextForm form = {}, bool verbatim = false,
                                  const ScannedLayout* layout = nullptr);
    // Takes the sections of a text that stands as it would be written; false when it does not.
    bool TakeVerbatimSections(std::string_view text, const ScannedLayout* layout);
    static void ParseEntries(const Section& s);
    void Ensure(const Section& s) const {
        if (!s.parsed) ParseEntries(s);
    }
    // Whether the section is written as the bytes it was read as (a renamed one is not).
    static bool WrittenVerbatim(const Section& s) {
        return !s.verbatim.empty() && (s.header.empty() ? s.name.data() == s.verbatim.data() + 1
                                                        : s.header.data() == s.verbatim.data());
    }
    // Appends the file's bytes to out, handing out to flush whenever it has grown past limit;
    // runs of unchanged sections go to raw as one piece of the bytes read.
    template <typename Flush, typename Raw>
    void Emit(std::string& out, std::size_t limit, Flush&& flush, Raw&& raw) const;
    const Section* FindSection(std::string_view name) const;
    Section* FindSection(std::string_view name);
    const Entry* FindEntry(const Section& s, std::string_view key) const;
    std::size_t FindSectionIndex(std::string_view name) const;
    void InvalidateIndex() {
        sectionIndexValid_ = false;
        absentValid_ = false;
    }
    std::string_view Own(std::string text);

    std::wstring fileName_;
    std::unique_ptr<std::string> bytes_;  // the file as read; views point into it
    std::deque<std::string> owned_;       // names and values set since (stable addresses)
    std::size_t ownedSize_ = 0;
    FileTextForm form_;
    std::string_view keptMark_;             // a whole mark that did not decode, written back first
    std::vector<std::string_view> header_;  // lines before the first section
    std::vector<Section> sections_;
    mutable std::unordered_map<std::string, std::size_t> sectionIndex_;
    mutable bool sectionIndexValid_ = false;
    // After every section of a name was erased, none of that name (folded) stands before
    // absentFrom_: writing the section anew needs no index of all the others.
    std::string absentName_;
    std::size_t absentFrom_ = 0;
    bool absentValid_ = false;
};

// Removes characters with codes below 33 at both ends.
std::string_view TrimLow(std::string_view text);
std::wstring TrimLow(const std::wstring& text);

}  // namespace folivex
