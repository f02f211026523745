// Stand-ins for the Win32-bound functions the portable units call; this build only.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "config_model/error.h"
#include "config_model/file_io.h"
#include "config_model/ini_verbatim.h"
#include "config_model/paths.h"
#include "config_model/win1252.h"
#include "config_model/win1252_table.h"
#include "memory_files.h"

namespace {

// Built on the first call and kept for the whole process, so files outlive one fuzz input until
// ClearFiles runs. Paths are compared exactly: two spellings of one path are two files.
std::map<std::wstring, std::string>& Files() {
    static std::map<std::wstring, std::string> files;
    return files;
}

[[noreturn]] void Unsupported(const char* what) {
    std::fprintf(stderr, "the fuzz build has no %s\n", what);
    std::abort();
}

// Enough UTF-8 for error texts in crash reports.
std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        // One, two or three bytes by size: U+20AC becomes E2 82 AC.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes end at U+FFFF, so a larger unit is replaced by U+FFFD.
            if (c > 0xFFFF) c = 0xFFFD;
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

namespace fuzz {
void PutFile(const std::wstring& path, std::string bytes) { Files()[path] = std::move(bytes); }
std::string GetFile(const std::wstring& path) {
    // Looked up with find, as operator[] would add an empty file that ReadIniBytes then reports as
    // present.
    auto it = Files().find(path);
    return it == Files().end() ? std::string() : it->second;
}
void ClearFiles() { Files().clear(); }
}  // namespace fuzz

namespace folivex {

std::string ToCodePage(const std::wstring& text, unsigned codePage) {
    // Another code page aborts the run, so no text is converted by the wrong table.
    if (codePage != 1252) Unsupported("code page but 1252");
    return ToWindows1252ByTable(text);
}

std::wstring FromCodePage(const std::string& bytes, unsigned codePage) {
    if (codePage != 1252) Unsupported("code page but 1252");
    return FromWindows1252ByTable(bytes);
}

// The parameter is already moved from when utf8_ is made, so it reads message_, which must be
// declared before utf8_ in the class.
Error::Error(std::wstring message) : message_(std::move(message)), utf8_(Utf8(message_)) {}

Error::Error(ErrorKind kind, std::wstring message, std::wstring path, unsigned long code)
    : message_(std::move(message)), utf8_(Utf8(message_)), kind_(kind), path_(std::move(path)), code_(code) {}

// The bytes as stored, decoded as the real file layer decodes them.
// The layout is scanned in small pieces, as the file layer scans what each read brings.
bool ReadIniBytes(const std::wstring& path, std::string& bytes, FileTextForm* form, HeldFile*, ScannedLayout* layout) {
    auto it = Files().find(path);
    if (it == Files().end()) return false;
    bytes = it->second;
    VerbatimScanner scanner;
    for (std::size_t done = 0; done < bytes.size(); done += 100) scanner.Scan(bytes.data(), done);
    FileTextForm decoded = DecodeFileText(bytes);
    if (layout) {
        layout->known = !decoded.Decoded() && decoded.keptMark == 0;
        layout->asWritten = layout->known && scanner.Finish(bytes, layout->layout);
    }
    if (form) *form = std::move(decoded);
    return true;
}

// The temporary takes the contents and frees them at once; the caller's buffer is left empty.
void RecycleReadBuffer(std::string&& buffer) { std::string().swap(buffer); }

// Opening creates or empties the file straight away, and Write appends to the map directly, so the
// destructor has nothing to flush.
FileWriter::FileWriter(const std::wstring& path) : path_(path), handle_(nullptr) { Files()[path_].clear(); }
FileWriter::~FileWriter() = default;
void FileWriter::Write(std::string_view bytes) { Files()[path_].append(bytes); }

std::wstring FullPath(const std::wstring& path) { return path; }
// Paths name the files in memory as they stand; a redirect finds one only by its exact name.
std::wstring ResolvePath(const std::wstring& path, const std::wstring&) { return path; }
bool IsExistingFile(const std::wstring& path) { return Files().count(path) > 0; }

}  // namespace folivex
