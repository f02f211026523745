#include "ini_document.h"

#include <charconv>

#include "error.h"
#include "file_io.h"
#include "ini_lines.h"
#include "ini_verbatim.h"
#include "stored_name.h"
#include "win1252.h"

namespace folivex {

namespace {

bool IsLow(char c) { return static_cast<unsigned char>(c) < 33; }

bool Matchable(std::string_view name) { return !name.empty() && name.front() != ';'; }

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Index tables pay off only for long lists; short ones are scanned.
constexpr size_t kIndexThreshold = 16;

}  // namespace

std::string_view TrimLow(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsLow(text[b])) ++b;
    while (e > b && IsLow(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::wstring TrimLow(const std::wstring& text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] < 33) ++b;
    while (e > b && text[e - 1] < 33) --e;
    return text.substr(b, e - b);
}

std::vector<IniDocument::Section>& IniDocument::SpareSections() {
    thread_local std::vector<Section> spare;
    return spare;
}

IniDocument::~IniDocument() {
    if (bytes_) RecycleReadBuffer(std::move(*bytes_));
    if (sections_.capacity() > SpareSections().capacity()) {
        sections_.clear();
        SpareSections() = std::move(sections_);
    }
}

std::string_view IniDocument::Own(std::string text) {
    ownedSize_ += text.size();
    return owned_.emplace_back(std::move(text));
}

IniDocument IniDocument::Parse(std::string_view bytes) { return ParseOwned(std::string(bytes)); }

namespace {
// A line of a section that is not its header: a comment, a key and its value, or neither.
template <typename Entry, typename Kind>
Entry EntryOf(std::string_view line) {
    if (line.front() == ';') return Entry{Kind::Comment, line, {}};
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return Entry{Kind::Other, line, {}};
    return Entry{Kind::Pair, TrimLow(line.substr(0, eq)), TrimLow(line.substr(eq + 1))};
}
}  // namespace

void IniDocument::ParseEntries(const Section& s) {
    std::string_view body = s.verbatim;
    body.remove_prefix(std::min(body.size(), (s.header.empty() ? s.name.size() + 2 : s.header.size()) + 2));
    size_t lines = 0;
    for (char c : body) lines += c == '\n';
    s.entries.reserve(lines);
    ForEachLine(body, [&](std::string_view line) { s.entries.push_back(EntryOf<Entry, Kind>(line)); });
    s.parsed = true;
}

bool IniDocument::TakeVerbatimSections(std::string_view text, const ScannedLayout* scanned) {
    VerbatimLayout found;
    if (scanned && scanned->known ? !scanned->asWritten : !ReadVerbatimLayout(text, found)) return false;
    const VerbatimLayout& layout = scanned && scanned->known ? scanned->layout : found;
    ForEachLine(text.substr(0, layout.firstHeader), [&](std::string_view line) { header_.push_back(line); });
    if (SpareSections().capacity() >= layout.sections.size()) sections_.swap(SpareSections());
    sections_.reserve(layout.sections.size());
    for (const VerbatimLayout::Span& span : layout.sections) {
        Section& s = sections_.emplace_back();
        const std::string_view line = text.substr(span.begin, span.headerEnd - span.begin);
        if (NamesSection(line))
            s.name = SectionNameOf(line);
        else
            s.header = line;
        s.verbatim = text.substr(span.begin, span.end - span.begin);
        s.parsed = false;
    }
    return true;
}

IniDocument IniDocument::ParseOwned(std::string bytes, FileTextForm form, bool verbatim, const ScannedLayout* layout) {
    IniDocument doc;
    doc.bytes_ = std::make_unique<std::string>(std::move(bytes));
    doc.form_ = std::move(form);
    std::string_view text = *doc.bytes_;
    // A fragment of a mark is held apart from the lines too, but not written back.
    const std::size_t heldApart = std::min(doc.form_.keptMark, text.size());
    if (doc.form_.fragment.empty()) doc.keptMark_ = text.substr(0, heldApart);
    text.remove_prefix(heldApart);
    if (verbatim && doc.TakeVerbatimSections(text, layout)) return doc;
    Section* current = nullptr;
    ForEachLine(text, [&](std::string_view line) {
        if (StartsSection(line)) {
            // Growth leaves a section's entries up to twice the room they need: in a large
            // scheme file that room was more than the file's own size.
            if (current) current->entries.shrink_to_fit();
            current = &doc.sections_.emplace_back();
            if (NamesSection(line))
                current->name = SectionNameOf(line);
            else
                current->header = line;
        } else if (!current) {
            doc.header_.push_back(line);  // read by nobody, but kept
        } else {
            current->entries.push_back(EntryOf<Entry, Kind>(line));
        }
    });
    if (current) current->entries.shrink_to_fit();
    return doc;
}

IniDocument IniDocument::OfFile(const std::wstring& path, std::string bytes, FileTextForm form,
                                const ScannedLayout* layout) {
    IniDocument doc = ParseOwned(std::move(bytes), std::move(form), true, layout);
    doc.fileName_ = path;
    return doc;
}

IniDocument IniDocument::Open(const std::wstring& path) {
    std::string bytes;
    FileTextForm form;
    ScannedLayout layout;
    IniDocument doc = ReadIniBytes(path, bytes, &form, nullptr, &layout)
                          ? ParseOwned(std::move(bytes), std::move(form), true, &layout)
                          : IniDocument{};
    doc.fileName_ = path;
    return doc;
}

size_t IniDocument::FindSectionIndex(std::string_view name) const {
    if (!Matchable(name)) return sections_.size();
    if (!sectionIndexValid_ && absentValid_ && SameTextAscii(std::string_view(absentName_), name)) {
        for (size_t i = absentFrom_; i < sections_.size(); ++i)
            if (SameTextAscii(sections_[i].name, name)) return i;
        return sections_.size();
    }
    if (sections_.size() < kIndexThreshold) {
        for (size_t i = 0; i < sections_.size(); ++i)
            if (SameTextAscii(sections_[i].name, name)) return i;
        return sections_.size();
    }
    if (!sectionIndexValid_) {
        sectionIndex_.clear();
        sectionIndex_.reserve(sections_.size());
        for (size_t i = 0; i < sections_.size(); ++i)
            if (Matchable(sections_[i].name)) sectionIndex_.emplace(FoldAscii(sections_[i].name), i);  // keeps the first
        sectionIndexValid_ = true;
    }
    auto it = sectionIndex_.find(FoldAscii(name));
    return it == sectionIndex_.end() ? sections_.size() : it->second;
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
    size_t i = FindSectionIndex(name);
    return i < sections_.size() ? &sections_[i] : nullptr;
}

IniDocument::Section* IniDocument::FindSection(std::string_view name) {
    size_t i = FindSectionIndex(name);
    return i < sections_.size() ? &sections_[i] : nullptr;
}

const IniDocument::Entry* IniDocument::FindEntry(const Section& s, std::string_view key) const {
    if (!Matchable(key)) return nullptr;
    Ensure(s);
    if (s.entries.size() < kIndexThreshold) {
        for (const Entry& e : s.entries)
            if (e.kind == Kind::Pair && SameTextAscii(e.key, key)) return &e;
        return nullptr;
    }
    if (!s.keyIndexValid) {
        if (!s.keyIndex) s.keyIndex = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        s.keyIndex->clear();
        s.keyIndex->reserve(s.entries.size());
        for (size_t i = 0; i < s.entries.size(); ++i)
            if (s.entries[i].kind == Kind::Pair && Matchable(s.entries[i].key))
                s.keyIndex->emplace(FoldAscii(s.entries[i].key), i);
        s.keyIndexValid = true;
    }
    auto it = s.keyIndex->find(FoldAscii(key));
    return it == s.keyIndex->end() ? nullptr : &s.entries[it->second];
}

bool IniDocument::SectionExists(std::string_view section) const {
    const Section* s = FindSection(section);
    if (!s) return false;
    Ensure(*s);
    for (const Entry& e : s->entries)
        if (e.kind == Kind::Pair) return true;
    return false;
}

std::optional<std::string_view> IniDocument::FindRawValue(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    const Entry* e = s ? FindEntry(*s, key) : nullptr;
    if (!e) return std::nullopt;
    return e->value;
}

std::string IniDocument::DecodeValue(std::string_view stored) {
    stored = stored.substr(0, stored.find('\0'));
    if (stored.size() >= 2 && IsQuote(stored.front()) && stored.front() == stored.back())
        return std::string(stored.substr(1, stored.size() - 2));
    return std::string(stored);
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    std::optional<std::string_view> raw = FindRawValue(section, key);
    return raw ? DecodeValue(*raw) : std::string(def);
}

bool IniDocument::ParseInt32(std::string_view text, std::int32_t& out) {
    if (text.empty()) return false;
    std::string_view digits = text;
    if (digits.front() == '+') {  // from_chars takes "-" but not "+"
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '-') return false;
    }
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
    if (ec != std::errc{} || ptr != digits.data() + digits.size()) return false;
    out = value;
    return true;
}

std::int32_t IniDocument::ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const {
    std::optional<std::string_view> raw = FindRawValue(section, key);
    std::int32_t value = def;
    return raw && ParseInt32(DecodeValue(*raw), value) ? value : def;
}

bool IniDocument::ReadBool(std::string_view section, std::string_view key, bool def) const {
    std::optional<std::string_view> raw = FindRawValue(section, key);
    if (!raw) return def;
    std::string value = DecodeValue(*raw);
    return value.empty() ? def : value.front() == '1';
}

std::vector<std::string> IniDocument::ReadSectionKeys(std::string_view section) const {
    std::vector<std::string> keys;
    if (const Section* s = FindSection(section)) {
        Ensure(*s);
        for (const Entry& e : s->entries)
            if (e.kind == Kind::Pair) keys.emplace_back(e.key);
    }
    return keys;
}

std::vector<std::pair<std::string, std::string>> IniDocument::ReadSectionPairs(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (const Section* s = FindSection(section)) {
        Ensure(*s);
        for (const Entry& e : s->entries)
            if (e.kind == Kind::Pair) pairs.emplace_back(e.key, DecodeValue(e.value));
    }
    return pairs;
}

std::vector<std::string> IniDocument::ReadSectionNames() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_)
        if (s.header.empty()) names.emplace_back(s.name);
    return names;
}

namespace {
// A line break would end the value and start a line of its own in the file; a NUL would end
// the value for every reader; any other control character but the tab would make the file one
// that is no text, which a later save asks about. Each becomes one blank.
std::string WithoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            const auto u = static_cast<unsigned char>(c);
            out += (u < 0x20 && c != '\t') || u == 0x7F ? ' ' : c;
        }
    }
    return out;
}
}  // namespace

std::string IniDocument::EncodeValue(std::string_view value) {
    std::string v = WithoutLineBreaks(value);
    bool endsChange = !v.empty() && (IsLow(v.front()) || IsLow(v.back()));
    bool looksQuoted = v.size() >= 2 && IsQuote(v.front()) && v.front() == v.back();
    return endsChange || looksQuoted ? "\"" + v + "\"" : v;
}

// Stored as given, such a name would come back as something else (or as nothing), and each
// later save would add another copy: refused, like every name the model lets through.
void IniDocument::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (section.empty() || key.empty()) return;
    for (const auto& [name, role] : {std::pair{section, NameRole::Section}, std::pair{key, NameRole::Key}}) {
        if (StoredNameFault(name, role) != NameFault::None) CheckStoredName(FromWindows1252(std::string(name)), role);
    }
    std::string_view stored = Own(EncodeValue(value));
    Section* s = FindSection(section);
    if (!s) {
        s = &sections_.emplace_back();
        s->name = Own(std::string(section));
        // Appended last, it cannot shadow an earlier match: a valid index stays valid, and
        // writing many sections or keys in a row costs linear time, not quadratic.
        if (sectionIndexValid_ && Matchable(s->name)) sectionIndex_.emplace(FoldAscii(s->name), sections_.size() - 1);
    }
    Ensure(*s);
    s->verbatim = {};  // changed: written from its entries from now on
    if (const Entry* found = FindEntry(*s, key)) {
        const_cast<Entry*>(found)->value = stored;
        return;
    }
    s->entries.push_back(Entry{Kind::Pair, Own(std::string(key)), stored});
    if (s->keyIndexValid && Matchable(s->entries.back().key))
        s->keyIndex->emplace(FoldAscii(s->entries.back().key), s->entries.size() - 1);
}

void IniDocument::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniDocument::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniDocument::EraseSection(std::string_view section) {
    size_t i = FindSectionIndex(section);
    if (i == sections_.size()) return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
    InvalidateIndex();
}

void IniDocument::EraseEverySection(std::string_view section) {
    if (!Matchable(section)) return;
    std::erase_if(sections_, [&](const Section& s) { return s.header.empty() && SameTextAscii(s.name, section); });
    InvalidateIndex();
    absentName_ = FoldAscii(section);
    absentFrom_ = sections_.size();
    absentValid_ = true;
}

bool IniDocument::RenameEverySection(std::string_view section, std::string_view newName) {
    if (StoredNameFault(newName, NameRole::Section) != NameFault::None)
        CheckStoredName(FromWindows1252(std::string(newName)), NameRole::Section);
    if (!Matchable(section)) return false;
    bool renamed = false;
    std::string_view stored;
    for (Section& s : sections_) {
        if (!s.header.empty() || !SameTextAscii(s.name, section)) continue;
        if (stored.empty()) stored = Own(std::string(newName));
        Ensure(s);  // its entries are found past the header by the old name's length
        s.name = stored;
        renamed = true;
    }
    if (renamed) {
        InvalidateIndex();
        absentValid_ = false;  // the new name may be the one last erased
    }
    return renamed;
}

template <typename Flush, typename Raw>
void IniDocument::Emit(std::string& out, std::size_t limit, Flush&& flush, Raw&& raw) const {
    auto line = [&](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        out.append(a).append(b).append(c).append("\r\n");
        if (out.size() >= limit) flush();
    };
    for (std::string_view h : header_) line(h);
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0) line({});
        if (WrittenVerbatim(sections_[i])) {
            // Sections that followed each other in the file, with the empty line between them.
            const char* begin = sections_[i].verbatim.data();
            const char* end = begin + sections_[i].verbatim.size();
            while (i + 1 < sections_.size() && WrittenVerbatim(sections_[i + 1]) &&
                   sections_[i + 1].verbatim.data() == end + 2) {
                ++i;
                end = sections_[i].verbatim.data() + sections_[i].verbatim.size();
            }
            raw(std::string_view(begin, static_cast<size_t>(end - begin)));
            continue;
        }
        Ensure(sections_[i]);
        if (sections_[i].header.empty())
            line("[", sections_[i].name, "]");
        else
            line(sections_[i].header);
        for (const Entry& e : sections_[i].entries)
            if (e.kind == Kind::Pair)
                line(e.key, "=", e.value);
            else
                line(e.key);
    }
}

// A mark that did not decode is written back in front only while the text after it still
// does not decode in the mark's encoding (an edit may have removed the bytes that kept it from
// decoding, or made a UTF-16 length even). Without it the text reads the same, as Windows-1252.
// Text that would begin like a mark or like UTF-16 (a line read before the first section can)
// is preceded by empty lines, so that it reads back as the Windows-1252 text it is.
std::string IniDocument::Serialize() const {
    std::string out;
    Emit(out, std::string::npos, [] {}, [&](std::string_view bytes) { out.append(bytes); });
    if (!keptMark_.empty()) {
        std::string marked = std::string(keptMark_) + out;
        std::string probe = marked;
        if (DecodeFileText(probe).keptMark == keptMark_.size()) return marked;
    }
    if (const std::size_t lines = EmptyLinesToStayWindows1252(out); lines > 0) {
        std::string blank;
        for (std::size_t i = 0; i < lines; ++i) blank += "\r\n";
        out.insert(0, blank);
    }
    return out;
}

// Written in pieces through one small buffer: a large file never needs a second full copy.
void IniDocument::WriteToFile() const {
    FileWriter file(fileName_);
    WriteTo(file);
}

void IniDocument::WriteTo(FileWriter& file) const {
    if (!keptMark_.empty()) {  // rare: whether the mark stays is decided on the whole text
        file.Write(Serialize());
        return;
    }
    constexpr std::size_t kPiece = 256 * 1024;
    // Kept between writes: fresh pages cost more than the copying into them.
    thread_local std::string piece;
    piece.clear();
    piece.reserve(kPiece + 4096);
    bool first = true;
    auto write = [&] {
        if (first) {  // the first piece holds the 4096 bytes that decide how the file is read
            std::string blank;
            for (std::size_t i = EmptyLinesToStayWindows1252(piece); i > 0; --i) blank += "\r\n";
            file.Write(blank);
            first = false;
        }
        file.Write(piece);
        piece.clear();
    };
    // Long runs of unchanged sections go to the file straight from the bytes read.
    auto raw = [&](std::string_view bytes) {
        if (first && piece.size() < 4096) {
            const size_t take = std::min(bytes.size(), 4096 - piece.size());
            piece.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
        }
        if (bytes.size() < kPiece) {
            piece.append(bytes);
            if (piece.size() >= kPiece) write();
            return;
        }
        write();
        file.Write(bytes);
    };
    Emit(piece, kPiece, write, raw);
    write();
    if (piece.capacity() > 4 * kPiece) piece.shrink_to_fit();  // after a very long line
}

}  // namespace folivex
