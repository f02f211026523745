#include "tc_column_import.h"

#include <algorithm>
#include <string_view>

#include "config_model/ini_access.h"
#include "config_model/ini_document.h"
#include "config_model/paths.h"

namespace folivex {

namespace {

const wchar_t* const kSection = L"CustomFields";

// Each column separator "\n" (a backslash and the letter n) becomes "@", in place:
// definitions can be long and there can be many of them.
void MarkColumnBreaks(std::wstring& text) {
    size_t out = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 1 < text.size() && text[i + 1] == L'n') {
            text[out++] = L'@';
            ++i;
        } else {
            text[out++] = text[i];
        }
    }
    text.resize(out);
}

// Without the characters of codes up to 32 at both ends.
std::wstring_view TrimView(std::wstring_view text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] <= L' ') ++b;
    while (e > b && text[e - 1] <= L' ') --e;
    return text.substr(b, e - b);
}

}  // namespace

void TTCColumnImport::SplitText(const std::wstring& text, wchar_t delimiter, std::vector<std::wstring>& list) {
    list.clear();
    size_t from = 0;
    for (size_t at; (at = text.find(delimiter, from)) != std::wstring::npos; from = at + 1)
        list.emplace_back(text, from, at - from);
    list.emplace_back(text, from, std::wstring::npos);
}

void TTCColumnImport::Load(const std::wstring& fileName) {
    FileName = FullPath(fileName);
    Titles.clear();
    Contents.clear();
    SectionFile = FileName;
    SectionFileMissing = false;

    IniDocument doc = IniDocument::Open(FileName);
    // The file manager keeps the section in the named file instead; a redirect there is not
    // followed again.
    if (const std::wstring redirect = ReadText(doc, kSection, L"RedirectSection", L"");
        !TrimView(redirect).empty()) {
        SectionFile = ResolvePath(redirect, FileName);
        if (!IsExistingFile(SectionFile)) {
            SectionFileMissing = true;
            return;
        }
        doc = IniDocument::Open(SectionFile);
    }
    std::wstring titles = ReadText(doc, kSection, L"Titles", L"");
    for (wchar_t& c : titles)
        if (c == L' ') c = L'_';
    SplitText(titles, L'|', Titles);
    if (Titles.size() == 1 && Titles[0].empty()) Titles.clear();

    Contents.reserve(Titles.size());
    for (size_t n = 1; n <= Titles.size(); ++n) {
        Contents.push_back(ReadText(doc, kSection, L"Contents" + std::to_wstring(n), L""));
        MarkColumnBreaks(Contents.back());
    }
}

void TTCColumnImport::BuildPreview(int index, TImportPreview& preview) const {
    for (std::wstring& line : preview) line.clear();
    if (index < 0 || static_cast<size_t>(index) >= Contents.size()) return;

    std::vector<std::wstring> columns;
    SplitText(Contents[static_cast<size_t>(index)], L'@', columns);
    for (size_t k = 0; k < columns.size(); ++k) {
        if (k < preview.size()) {
            preview[k] = ConvertColumn(columns[k]);
        } else {
            // Columns beyond the fifth all go into the last line, each after a ";".
            preview[4] += L';';
            preview[4] += ConvertColumn(columns[k]);
        }
    }
}

std::wstring TTCColumnImport::ConvertColumn(const std::wstring& column) {
    // The five replacements ("][" to "@"; "=", "[" and "]" deleted; double quote to "!") in
    // one pass. This gives the same text as applying them one after another: only "]["
    // spans two characters, and it is matched in the original text as the first step does.
    std::wstring text;
    text.reserve(column.size());
    for (size_t i = 0; i < column.size(); ++i) {
        wchar_t c = column[i];
        if (c == L']' && i + 1 < column.size() && column[i + 1] == L'[') {
            text += L'@';
            ++i;
        } else if (c != L'=' && c != L'[' && c != L']') {
            text += c == L'"' ? L'!' : c;
        }
    }

    std::wstring result;
    std::wstring_view rest = text;
    for (;;) {
        size_t end = rest.find(L'@');
        std::wstring_view item = TrimView(rest.substr(0, end));
        if (!item.empty()) {
            if (!result.empty()) result += L';';
            // Two parts p1.p2 or three parts p1.p2.p3: the plugin is p1, the field all
            // after the first dot (p2, or p2.p3: field, then unit). Other counts stay text.
            size_t dot = item.find(L'.');
            size_t dots = std::count(item.begin(), item.end(), L'.');
            if (dots == 1 || dots == 2) {
                result += L"@Mod=";
                result += item.substr(dot + 1);
                result += L'@';
                result += item.substr(0, dot);
                result += L".wdx";
            } else {
                result += item;
            }
        }
        if (end == std::wstring_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return result;
}

}  // namespace folivex
