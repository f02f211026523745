#include "text_decoding.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "win1252.h"

namespace folivex {

namespace {

// substr stops at the end of the bytes, so a text shorter than the mark compares unequal.
bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

constexpr std::string_view kMarks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", std::string_view("\0\0\xFE\xFF", 4)};

// The start of a UTF-8 or UTF-16 mark that the bytes do not complete: how many bytes.
std::size_t MarkFragment(std::string_view bytes) {
    for (std::string_view mark : {kMarks[0], kMarks[1], kMarks[2]}) {
        std::size_t n = 0;
        while (n < mark.size() && n < bytes.size() && bytes[n] == mark[n]) ++n;
        if (n > 0) return n < mark.size() ? n : 0;
    }
    return 0;
}

bool IsHigh(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A code point up to U+10FFFF, as one UTF-16 unit or a surrogate pair.
void AppendCodePoint(std::wstring& wide, unsigned code) {
    if (code < 0x10000) {
        wide += static_cast<wchar_t>(code);
        return;
    }
    code -= 0x10000;
    wide += static_cast<wchar_t>(0xD800 + (code >> 10));
    wide += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
}

// UTF-16 units from `from` on; nothing when the length is odd or a surrogate is unpaired.
std::optional<std::wstring> DecodeUtf16(const std::string& bytes, std::size_t from, bool bigEndian) {
    // `from` must not exceed the size, or the unsigned difference wraps; callers pass 0 or the
    // length of a mark they have just found.
    if ((bytes.size() - from) % 2 != 0) return std::nullopt;
    std::wstring wide((bytes.size() - from) / 2, L'\0');
    for (std::size_t i = 0; i < wide.size(); ++i) {
        auto a = static_cast<unsigned char>(bytes[from + 2 * i]);
        auto b = static_cast<unsigned char>(bytes[from + 2 * i + 1]);
        // The bytes 41 00 give 0x0041 ("A") as little endian and 0x4100 as big endian.
        wide[i] = static_cast<wchar_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const unsigned u = static_cast<unsigned>(wide[i]) & 0xFFFF;
        // A valid pair such as D83D DE00 is stepped over as a whole; otherwise its low half would
        // be judged alone in the next round and refused.
        if (IsHigh(u) && i + 1 < wide.size() && IsLow(static_cast<unsigned>(wide[i + 1]) & 0xFFFF))
            ++i;
        else if (IsHigh(u) || IsLow(u))
            return std::nullopt;
    }
    return wide;
}

// UTF-32 code points from `from` on, as UTF-16; nothing when the length is no multiple of
// four or a unit is a surrogate or beyond U+10FFFF.
std::optional<std::wstring> DecodeUtf32(const std::string& bytes, std::size_t from, bool bigEndian) {
    if ((bytes.size() - from) % 4 != 0) return std::nullopt;
    std::wstring wide;
    wide.reserve((bytes.size() - from) / 4);
    for (std::size_t i = from; i < bytes.size(); i += 4) {
        unsigned code = 0;
        for (int k = 0; k < 4; ++k)
            code |= static_cast<unsigned>(static_cast<unsigned char>(bytes[i + k])) << 8 * (bigEndian ? 3 - k : k);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
        AppendCodePoint(wide, code);
    }
    return wide;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF, no cut sequence.
std::optional<std::wstring> DecodeUtf8(const std::string& bytes, std::size_t from) {
    std::wstring wide;
    wide.reserve(bytes.size() - from);
    for (std::size_t i = from; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            wide += static_cast<wchar_t>(c);
            ++i;
            continue;
        }
        std::size_t length;
        unsigned code, min;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2, code = c & 0x1F, min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3, code = c & 0x0F, min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4, code = c & 0x07, min = 0x10000;
        } else {
            return std::nullopt;
        }
        if (bytes.size() - i < length) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto t = static_cast<unsigned char>(bytes[i + k]);
            if ((t & 0xC0) != 0x80) return std::nullopt;
            code = code << 6 | (t & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
        AppendCodePoint(wide, code);
        i += length;
    }
    return wide;
}

// A text in UTF-16 without a byte-order mark: Windows-1252 text never holds a zero byte,
// while UTF-16 text of Latin letters holds one in every other byte. Looks at the start
// only: +1 for big endian, -1 for little endian, 0 when it is no such text.
int Utf16WithoutMark(std::string_view bytes) {
    // Clearing the lowest bit makes the count even, so that bytes[i + 1] stays inside the sample.
    const std::size_t n = std::min<std::size_t>(bytes.size(), 4096) & ~std::size_t{1};
    if (n < 2) return 0;
    std::size_t zeroEven = 0, zeroOdd = 0;
    for (std::size_t i = 0; i < n; i += 2) {
        zeroEven += bytes[i] == '\0';
        zeroOdd += bytes[i + 1] == '\0';
    }
    const std::size_t units = n / 2;
    // One side needs zeros in at least half of the units, the other in fewer than an eighth. "Hi"
    // with CR LF in little endian has 4 units, 4 odd zeros and no even ones: -1. A block of zeros
    // alone fails both tests and gives 0.
    if (zeroOdd * 2 >= units && zeroEven * 8 < units) return -1;
    if (zeroEven * 2 >= units && zeroOdd * 8 < units) return 1;
    return 0;
}

constexpr std::size_t kSampleCharacters = 5;

// The decoded text as Windows-1252 bytes, noting the characters that do not come back.
void Convert(const std::wstring& wide, FileEncoding encoding, std::string& bytes, FileTextForm& form) {
    form.encoding = encoding;
    bytes = ToWindows1252(wide);
    const std::wstring back = FromWindows1252(bytes);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const bool pair = i + 1 < wide.size() && IsHigh(static_cast<unsigned>(wide[i]) & 0xFFFF) &&
                          IsLow(static_cast<unsigned>(wide[i + 1]) & 0xFFFF);
        const std::size_t units = pair ? 2 : 1;
        // Comparing by index relies on the round trip keeping each character at its position. A
        // surrogate pair counts as lost without a comparison.
        if (pair || i >= back.size() || back[i] != wide[i]) {
            ++form.unmappable;
            const std::wstring character = wide.substr(i, units);
            // form.unmappable counts each occurrence, the sample takes a character once. The limit
            // is in UTF-16 units, which five surrogate pairs fill.
            if (form.unmappableSample.size() < 2 * kSampleCharacters &&
                form.unmappableSample.find(character) == std::wstring::npos)
                form.unmappableSample += character;
        }
        i += units - 1;
    }
}

bool IsControl(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F; }

// Whether text holds a control character at all. Most files hold none, which blocks of 64
// bytes tested without a branch (vector code, as the compiler makes it) tell at a quarter of
// the cost of the count below, for a file read at every save.
bool HoldsControls(std::string_view text) {
    std::size_t i = 0;
    for (; i + 64 <= text.size(); i += 64) {
        std::uint8_t found = 0;
        for (std::size_t k = 0; k < 64; ++k) {
            const auto c = static_cast<std::uint8_t>(text[i + k]);
            found |= static_cast<std::uint8_t>(((c < 0x20) & (c != '\t') & (c != '\n') & (c != '\r')) | (c == 0x7F));
        }
        if (found) return true;
    }
    for (; i < text.size(); ++i)
        if (IsControl(static_cast<unsigned char>(text[i]))) return true;
    return false;
}

void CountControls(std::string_view text, FileTextForm& form) {
    if (!HoldsControls(text)) return;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!IsControl(c)) continue;
        ++form.controls;
        if (form.controlSample.size() < kSampleCharacters && form.controlSample.find(ch) == std::string::npos)
            form.controlSample += ch;
    }
}

FileTextForm DecodeMarked(std::string& bytes) {
    FileTextForm form;
    struct Mark {
        std::string_view bytes;
        FileEncoding encoding;
    };
    for (const Mark& mark : {Mark{kMarks[0], FileEncoding::Utf8}, Mark{std::string_view("\xFF\xFE\0\0", 4), FileEncoding::Utf32LE},
                             Mark{kMarks[1], FileEncoding::Utf16LE}, Mark{kMarks[2], FileEncoding::Utf16BE},
                             Mark{kMarks[3], FileEncoding::Utf32BE}}) {
        if (!StartsWith(bytes, mark.bytes)) continue;
        const std::size_t from = mark.bytes.size();
        std::optional<std::wstring> wide;
        switch (mark.encoding) {
        case FileEncoding::Utf8: wide = DecodeUtf8(bytes, from); break;
        case FileEncoding::Utf32LE:
        case FileEncoding::Utf32BE: wide = DecodeUtf32(bytes, from, mark.encoding == FileEncoding::Utf32BE); break;
        default: wide = DecodeUtf16(bytes, from, mark.encoding == FileEncoding::Utf16BE); break;
        }
        if (wide) {
            Convert(*wide, mark.encoding, bytes, form);
            return form;
        }
        // UTF-32 that does not decode may still be UTF-16 LE (its mark begins the same way), or
        // is read as bytes; its zero bytes then show it is no text.
        if (mark.encoding == FileEncoding::Utf32LE || mark.encoding == FileEncoding::Utf32BE) continue;
        form.keptMark = mark.bytes.size();
        return form;
    }
    if (const std::size_t fragment = MarkFragment(bytes); fragment > 0) {
        form.keptMark = fragment;
        form.fragment = bytes.substr(0, fragment);
        return form;
    }
    if (const int order = Utf16WithoutMark(bytes); order != 0)
        if (const std::optional<std::wstring> wide = DecodeUtf16(bytes, 0, order > 0))
            Convert(*wide, order > 0 ? FileEncoding::Utf16BE : FileEncoding::Utf16LE, bytes, form);
    return form;
}

}  // namespace

const wchar_t* EncodingName(FileEncoding encoding) {
    switch (encoding) {
    case FileEncoding::Utf8: return L"UTF-8";
    case FileEncoding::Utf16LE: return L"UTF-16 LE";
    case FileEncoding::Utf16BE: return L"UTF-16 BE";
    case FileEncoding::Utf32LE: return L"UTF-32 LE";
    case FileEncoding::Utf32BE: return L"UTF-32 BE";
    default: return L"Windows-1252";
    }
}

std::size_t EmptyLinesToStayWindows1252(std::string_view start) {
    bool mark = MarkFragment(start) > 0;
    for (std::string_view m : kMarks) mark = mark || StartsWith(start, m);
    if (!mark && Utf16WithoutMark(start) == 0) return 0;
    if (mark && Utf16WithoutMark("\r\n" + std::string(start.substr(0, 4094))) == 0) return 1;
    return 2048;  // 4096 bytes without a zero byte
}

FileTextForm DecodeFileText(std::string& bytes) {
    FileTextForm form = DecodeMarked(bytes);
    CountControls(std::string_view(bytes).substr(std::min(form.keptMark, bytes.size())), form);
    return form;
}

}  // namespace folivex
