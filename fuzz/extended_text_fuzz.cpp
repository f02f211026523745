// The multi-part text: a scheme line written in parts into a document found in the input
// reads back as written (as the file's code page holds it), before and after reopening, under
// any scheme name the INI layer accepts; writing is idempotent across a reopen; reading any
// line of any document in parts yields no more text than the document holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "check.h"
#include "config_model/error.h"
#include "config_model/extended_text.h"
#include "config_model/ini_document.h"
#include "config_model/win1252_table.h"

using namespace folivex;

namespace {

// UTF-16 units, so that look-alikes of ";", "=", "[" (U+FF1B, U+FF1D, ...) turn up too.
std::wstring ConsumeText(FuzzedDataProvider& in, std::size_t maxUnits) {
    std::wstring out;
    std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, maxUnits);
    for (std::size_t i = 0; i < n && in.remaining_bytes() > 0; ++i) {
        // Mostly single bytes (ASCII and the code page's upper half), sometimes any unit.
        if (in.ConsumeIntegralInRange(0, 7) == 0)
            out += static_cast<wchar_t>(in.ConsumeIntegral<std::uint16_t>());
        else
            out += static_cast<wchar_t>(in.ConsumeIntegral<std::uint8_t>());
    }
    return out;
}

// A long value cheaply: a piece repeated, so parts of 900 characters and their edges are reached.
std::wstring ConsumeLongText(FuzzedDataProvider& in) {
    std::wstring piece = ConsumeText(in, 64);
    std::wstring out;
    for (int r = in.ConsumeIntegralInRange(1, 64); r > 0; --r) out += piece;
    out += ConsumeText(in, 64);
    return out;
}

// The scheme's lines that may be stored in parts; their names are the program's own.
const wchar_t* const kLineKeys[] = {L"Header", L"Before", L"Between", L"WdxInfo", L"After", L"Footer", L"DirectoryText"};

// The model hands over a line without line breaks (each became a blank before).
std::wstring AsEdited(std::wstring text) {
    for (wchar_t& c : text)
        if (c == L'\r' || c == L'\n') c = L' ';
    return text;
}

// Every line of a document read as a multi-part line: none gives more text than the file has.
void CheckBounded(const IniDocument& doc, std::size_t fileSize) {
    int reads = 0;
    for (const std::string& section : doc.ReadSectionNames()) {
        for (const std::string& key : doc.ReadSectionKeys(section)) {
            if (++reads > 64) return;
            bool marker = false;
            std::wstring text = ReadExtendedText(doc, FromWindows1252ByTable(section), FromWindows1252ByTable(key), marker);
            FUZZ_CHECK(text.size() <= fileSize, "a multi-part line reads as more text than its file holds");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string file = in.ConsumeRandomLengthString(size);
    const std::wstring section = ConsumeText(in, 12);
    const std::wstring key = kLineKeys[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kLineKeys) - 1)];
    IniDocument doc = IniDocument::Parse(file);
#ifndef FUZZ_UNBOUNDED_PARTS
    CheckBounded(doc, file.size());
#endif

    const std::wstring value = AsEdited(ConsumeLongText(in));
    if (section.empty()) return 0;  // writes nothing, by the INI layer's rule
    try {
        WriteExtendedText(doc, section, key, value);
    } catch (const Error&) {
        return 0;  // a name the file cannot hold; the caller writes nothing
    }
    const std::string first = doc.Serialize();
    IniDocument reopened = IniDocument::Parse(first);
    FUZZ_CHECK(reopened.Serialize() == first, "write, reopen, write gives other bytes");

    // A control character but the tab would make the file no text (a NUL would end the value
    // when it is read): the writer stores each as a blank.
    std::wstring expected = FromWindows1252ByTable(ToWindows1252ByTable(value));
    std::replace_if(expected.begin(), expected.end(), [](wchar_t c) { return (c < 0x20 && c != L'\t') || c == 0x7F; }, L' ');
    for (const IniDocument* d : {&doc, &reopened}) {
        bool marker = false;
        FUZZ_CHECK(ReadExtendedText(*d, section, key, marker) == expected, "a multi-part line does not read back");
        FUZZ_CHECK(marker, "a multi-part line reads back without its marker");
    }
    return 0;
}
