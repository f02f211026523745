#include "extended_text.h"

#include "ascii_case.h"
#include "ini_access.h"

namespace folivex {

namespace {

const std::wstring kMarker = L"%extended%|";

bool StartsWithMarker(const std::wstring& v) { return HasAsciiPrefixAt(v, 0, kMarker); }

}  // namespace

void WriteExtendedText(IniDocument& doc, const std::wstring& section, const std::wstring& key,
                       const std::wstring& value) {
    const std::wstring base = FoldAscii(key);
    std::wstring line = kMarker;
    size_t n = 1;
    // An empty value still gets one (empty) part.
    for (size_t start = 0; start == 0 || start < value.size(); start += kExtendedPartLength, ++n) {
        std::wstring partKey = base + std::to_wstring(n);
        WriteText(doc, section, partKey, value.substr(start, kExtendedPartLength));
        if (n > 1) line += L'|';
        line += partKey;
    }
    WriteText(doc, section, key, line);
}

std::wstring ReadExtendedText(const IniDocument& doc, const std::wstring& section, const std::wstring& key,
                              bool& foundMarker) {
    std::wstring v = ReadText(doc, section, key, L"");
    if (!StartsWithMarker(v)) return v;
    foundMarker = true;
    // Part keys are read plainly: a part that itself begins with the marker is not followed.
    // A missing or empty part key adds nothing; a "|" at the very end adds no key.
    // The text is capped at the size of the text the document holds (the file's size for a
    // file just read): the program never lists a part twice, and without a bound a small
    // file could list one long part thousands of times and grow into hundreds of megabytes
    // of text. A repeated part still counts (as the format says) within that size.
    const std::size_t cap = doc.TextSize();
    std::wstring result;
    size_t pos = kMarker.size();
    while (pos < v.size() && result.size() < cap) {
        size_t bar = v.find(L'|', pos);
        if (bar == std::wstring::npos) bar = v.size();
        if (bar > pos) result += ReadText(doc, section, v.substr(pos, bar - pos), L"");
        pos = bar + 1;
    }
    if (result.size() > cap) result.resize(cap);
    return result;
}

}  // namespace folivex
