#include "tc_column_import.h"

#include "config_model/ini_access.h"
#include "config_model/ini_document.h"
#include "config_model/paths.h"

namespace folivex {

namespace {

const wchar_t* const kSection = L"CustomFields";

// Every occurrence, left to right, in one pass (columns may be very long).
std::wstring ReplaceAll(const std::wstring& text, const std::wstring& what, const std::wstring& with) {
    std::wstring out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at; (at = text.find(what, from)) != std::wstring::npos; from = at + what.size()) {
        out.append(text, from, at - from);
        out += with;
    }
    out.append(text, from, std::wstring::npos);
    return out;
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

    IniDocument doc = IniDocument::Open(FileName, IniMode::Reading);
    std::wstring titles = ReadText(doc, kSection, L"Titles", L"");
    for (wchar_t& c : titles)
        if (c == L' ') c = L'_';
    SplitText(titles, L'|', Titles);
    if (Titles.size() == 1 && Titles[0].empty()) Titles.clear();

    Contents.reserve(Titles.size());
    for (size_t n = 1; n <= Titles.size(); ++n)
        Contents.push_back(ReplaceAll(ReadText(doc, kSection, L"Contents" + std::to_wstring(n), L""), L"\\n", L"@"));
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
    std::wstring text = ReplaceAll(column, L"][", L"@");
    text = ReplaceAll(text, L"=", L"");
    text = ReplaceAll(text, L"[", L"");
    text = ReplaceAll(text, L"]", L"");
    text = ReplaceAll(text, L"\"", L"!");

    std::vector<std::wstring> items;
    std::vector<std::wstring> parts;
    SplitText(text, L'@', items);
    std::wstring result;
    for (const std::wstring& raw : items) {
        std::wstring item = TrimLow(raw);
        if (item.empty()) continue;
        SplitText(item, L'.', parts);
        // The plugin comes first in the host's reference; the token writes the field first.
        if (parts.size() == 2)
            item = L"@Mod=" + parts[1] + L"@" + parts[0] + L".wdx";
        else if (parts.size() == 3)
            item = L"@Mod=" + parts[1] + L"." + parts[2] + L"@" + parts[0] + L".wdx";
        if (!result.empty()) result += L';';
        result += item;
    }
    return result;
}

}  // namespace folivex
