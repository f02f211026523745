// The column-set import: a host INI file from the input loaded and every set converted.
// Checked: the split keeps every piece (joined again it is the text); a title per content,
// no blank in a title, no column separator left in a content; a converted column holds no
// bracket or double quote, and "=" only in a "@Mod=" token; plain text comes through trimmed;
// a preview out of range is empty.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

#include "check.h"
#include "memory_files.h"
#include "tc_column_import/tc_column_import.h"

using folivex::TImportPreview;
using folivex::TTCColumnImport;

namespace {

void CheckSplit(const std::wstring& text, wchar_t delimiter) {
    std::vector<std::wstring> pieces{L"stale"};
    TTCColumnImport::SplitText(text, delimiter, pieces);
    FUZZ_CHECK(pieces.size() == static_cast<size_t>(std::count(text.begin(), text.end(), delimiter)) + 1,
               "the split gives other than one piece more than delimiters");
    std::wstring joined;
    for (size_t i = 0; i < pieces.size(); ++i) joined += (i ? std::wstring(1, delimiter) : L"") + pieces[i];
    FUZZ_CHECK(joined == text, "the pieces of a split do not make the text");
}

void CheckConvertedText(const std::wstring& out) {
    FUZZ_CHECK(out.find_first_of(L"[]\"") == std::wstring::npos, "a converted column holds a bracket or quote");
    for (size_t at = out.find(L'='); at != std::wstring::npos; at = out.find(L'=', at + 1))
        FUZZ_CHECK(at >= 4 && out.compare(at - 4, 4, L"@Mod") == 0, "a converted column holds a stray \"=\"");
}

void CheckConverted(const std::wstring& column) {
    const std::wstring out = TTCColumnImport::ConvertColumn(column);
    CheckConvertedText(out);
    // Text without references, separators or dots comes through as it is, trimmed.
    if (column.find_first_of(L"[]=\"@.") == std::wstring::npos) {
        size_t b = 0, e = column.size();
        while (b < e && column[b] <= L' ') ++b;
        while (e > b && column[e - 1] <= L' ') --e;
        FUZZ_CHECK(out == column.substr(b, e - b), "plain text did not come through as it is");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::wstring column;
    for (std::uint8_t b : in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 256)))
        column += static_cast<wchar_t>(b);
    CheckSplit(column, L'|');
    CheckSplit(column, L'@');
    CheckConverted(column);

    fuzz::ClearFiles();
    fuzz::PutFile(L"wincmd.ini", in.ConsumeRemainingBytesAsString());
    TTCColumnImport import;
    import.Load(L"wincmd.ini");
    FUZZ_CHECK(import.Titles.size() == import.Contents.size(), "titles and contents differ in number");
    for (const std::wstring& title : import.Titles)
        FUZZ_CHECK(title.find(L' ') == std::wstring::npos, "a title holds a blank");
    for (const std::wstring& content : import.Contents)
        FUZZ_CHECK(content.find(L"\\n") == std::wstring::npos, "a content still holds a column separator");

    TImportPreview preview;
    const int count = static_cast<int>(import.Contents.size());
    for (int index : {-1, count}) {
        preview.fill(L"stale");
        import.BuildPreview(index, preview);
        for (const std::wstring& line : preview) FUZZ_CHECK(line.empty(), "a preview out of range is not empty");
    }
    for (int index = 0; index < count && index < 64; ++index) {
        import.BuildPreview(index, preview);
        for (const std::wstring& line : preview) CheckConvertedText(line);
    }
    return 0;
}
