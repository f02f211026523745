#include "ini_document.h"

#include <charconv>

#include "file_io.h"

namespace folivex {

namespace {

bool IsLow(char c) { return static_cast<unsigned char>(c) < 33; }

char FoldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool Matchable(std::string_view name) { return !name.empty() && name.front() != ';'; }

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool EqualFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldChar(a[i]) != FoldChar(b[i])) return false;
    return true;
}

// Index tables pay off only for long lists; short ones are scanned.
constexpr size_t kIndexThreshold = 16;

}  // namespace

std::string FoldAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = FoldChar(c);
    return out;
}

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

IniDocument IniDocument::Parse(std::string_view bytes) {
    IniDocument doc;
    Section* current = nullptr;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = TrimLow(bytes.substr(pos, end - pos));
        pos = end;
        if (pos < bytes.size()) pos += (bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n') ? 2 : 1;
        if (line.empty()) continue;

        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            doc.sections_.push_back(Section{std::string(line.substr(1, line.size() - 2)), {}});
            current = &doc.sections_.back();
        } else if (line.front() == ';') {
            if (current)
                current->entries.push_back(Entry{Kind::Comment, std::string(line), {}});
            else
                doc.header_.emplace_back(line);
        } else if (current) {
            size_t eq = line.find('=');
            if (eq == std::string_view::npos)
                current->entries.push_back(Entry{Kind::Other, std::string(line), {}});
            else
                current->entries.push_back(Entry{Kind::Pair, std::string(TrimLow(line.substr(0, eq))),
                                                 std::string(TrimLow(line.substr(eq + 1)))});
        }
        // Lines before the first section that are not comments carry nothing.
    }
    return doc;
}

IniDocument IniDocument::Open(const std::wstring& path, IniMode mode) {
    std::string bytes;
    IniDocument doc = ReadIniBytes(path, bytes) ? Parse(bytes) : IniDocument{};
    doc.fileName_ = path;
    doc.mode_ = mode;
    return doc;
}

size_t IniDocument::FindSectionIndex(std::string_view name) const {
    if (!Matchable(name)) return sections_.size();
    if (sections_.size() < kIndexThreshold) {
        for (size_t i = 0; i < sections_.size(); ++i)
            if (EqualFolded(sections_[i].name, name)) return i;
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
    if (s.entries.size() < kIndexThreshold) {
        for (const Entry& e : s.entries)
            if (e.kind == Kind::Pair && EqualFolded(e.key, key)) return &e;
        return nullptr;
    }
    if (!s.keyIndexValid) {
        s.keyIndex.clear();
        s.keyIndex.reserve(s.entries.size());
        for (size_t i = 0; i < s.entries.size(); ++i)
            if (s.entries[i].kind == Kind::Pair && Matchable(s.entries[i].key))
                s.keyIndex.emplace(FoldAscii(s.entries[i].key), i);
        s.keyIndexValid = true;
    }
    auto it = s.keyIndex.find(FoldAscii(key));
    return it == s.keyIndex.end() ? nullptr : &s.entries[it->second];
}

bool IniDocument::SectionExists(std::string_view section) const {
    const Section* s = FindSection(section);
    if (!s) return false;
    for (const Entry& e : s->entries)
        if (e.kind == Kind::Pair) return true;
    return false;
}

const std::string* IniDocument::FindRawValue(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    const Entry* e = s ? FindEntry(*s, key) : nullptr;
    return e ? &e->value : nullptr;
}

std::string IniDocument::DecodeValue(std::string_view stored) {
    if (stored.size() >= 2 && IsQuote(stored.front()) && stored.front() == stored.back())
        return std::string(stored.substr(1, stored.size() - 2));
    return std::string(stored);
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const std::string* raw = FindRawValue(section, key);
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
    const std::string* raw = FindRawValue(section, key);
    std::int32_t value = def;
    return raw && ParseInt32(DecodeValue(*raw), value) ? value : def;
}

bool IniDocument::ReadBool(std::string_view section, std::string_view key, bool def) const {
    const std::string* raw = FindRawValue(section, key);
    if (!raw) return def;
    std::string value = DecodeValue(*raw);
    return value.empty() ? def : value.front() == '1';
}

std::vector<std::string> IniDocument::ReadSectionKeys(std::string_view section) const {
    std::vector<std::string> keys;
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries)
            if (e.kind == Kind::Pair) keys.push_back(e.key);
    return keys;
}

std::vector<std::string> IniDocument::ReadSectionNames() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

namespace {
// A line break would end the value and start a line of its own in the file.
std::string WithoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += c;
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

void IniDocument::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    if (section.empty() || key.empty()) return;
    std::string stored = EncodeValue(value);
    Section* s = FindSection(section);
    if (!s) {
        sections_.push_back(Section{WithoutLineBreaks(section), {}});
        InvalidateIndex();
        s = &sections_.back();
    }
    if (const Entry* found = FindEntry(*s, key)) {
        const_cast<Entry*>(found)->value = std::move(stored);
        return;
    }
    s->entries.push_back(Entry{Kind::Pair, WithoutLineBreaks(key), std::move(stored)});
    s->keyIndexValid = false;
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
    std::erase_if(sections_, [&](const Section& s) { return EqualFolded(s.name, section); });
    InvalidateIndex();
}

std::string IniDocument::Serialize() const {
    size_t size = 0;
    for (const std::string& line : header_) size += line.size() + 2;
    for (const Section& s : sections_) {
        size += s.name.size() + 6;
        for (const Entry& e : s.entries) size += e.key.size() + e.value.size() + 3;
    }
    std::string out;
    out.reserve(size);
    for (const std::string& line : header_) out.append(line).append("\r\n");
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0) out.append("\r\n");
        out.append("[").append(sections_[i].name).append("]\r\n");
        for (const Entry& e : sections_[i].entries) {
            out.append(e.key);
            if (e.kind == Kind::Pair) out.append("=").append(e.value);
            out.append("\r\n");
        }
    }
    return out;
}

void IniDocument::WriteToFile() const { WriteFileBytes(fileName_, Serialize()); }

}  // namespace folivex
