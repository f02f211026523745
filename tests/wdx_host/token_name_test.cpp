// What a field reference token can hold: each name alone, as a field, a unit or a plugin name.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"
#include "wdx_host/field_types.h"
#include "wdx_host/token_name.h"

using namespace folivex;

namespace {

// Turns the fault into text, so a failed comparison prints a word instead of a bare enum value.
const char* FaultName(TokenNameFault fault) {
    switch (fault) {
        case TokenNameFault::None: return "none";
        case TokenNameFault::Empty: return "empty";
        case TokenNameFault::Reserved: return "reserved";
        case TokenNameFault::Control: return "control";
        case TokenNameFault::NotWindows1252: return "not windows-1252";
    }
    return "?";
}

// Position decides, not the kind of fault: in the last case the omega is reported although a
// reserved "@" follows it. Names without a fault, and the empty one, expect 0 as the offending
// character. A wchar_t holds 16 bits here, so the emoji U+1F600 is stored as D83D DE00 and its
// first half is the one reported.
TEST(TokenName, EachNameIsJudgedWithTheFirstCharacterToBlame) {
    struct Case {
        std::wstring name;
        TokenNameFault fault;
        wchar_t offending;
    } cases[] = {
        {L"Size", TokenNameFault::None, 0},
        {L"Size.KB", TokenNameFault::None, 0},  // a typed field with its unit
        {L"Gr\u00F6\u00DFe \u20AC %", TokenNameFault::None, 0},  // Windows-1252 has them
        {std::wstring(255, L'L'), TokenNameFault::None, 0},
        {L"", TokenNameFault::Empty, 0},
        {L"a@b", TokenNameFault::Reserved, L'@'},
        {L"c;d", TokenNameFault::Reserved, L';'},
        {L"File|Folder", TokenNameFault::Reserved, L'|'},
        {L"x=y", TokenNameFault::Reserved, L'='},
        {L"two\r\nlines", TokenNameFault::Control, L'\r'},
        {L"tab\there", TokenNameFault::Control, L'\t'},
        {L"del\x7F", TokenNameFault::Control, L'\x7F'},
        {L"c1\x85", TokenNameFault::Control, L'\x85'},  // a control of its own, though 1252 maps a byte to it
        {L"\u03A9hm", TokenNameFault::NotWindows1252, L'\u03A9'},
        {L"full\uFF20width", TokenNameFault::NotWindows1252, L'\uFF20'},  // would be stored as "@"
        {L"emoji\U0001F600", TokenNameFault::NotWindows1252, L'\xD83D'},
        {L"\u03A9@", TokenNameFault::NotWindows1252, L'\u03A9'},  // the first to blame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::Narrow(c.name));
        const TokenNameCheck check = CheckTokenName(c.name);
        EXPECT_STREQ(FaultName(check.fault), FaultName(c.fault));
        // Compared as numbers, so a failure shows the character code even for control characters
        // and lone surrogates.
        EXPECT_EQ(static_cast<int>(check.offending), static_cast<int>(c.offending));
        EXPECT_EQ(check.Ok(), c.fault == TokenNameFault::None);
    }
}

// Runs from 0 to 12, one step beyond each end of the types 1 to 11 that the test plugin uses. For
// types 1 to 3, "a||b|" must give just "a" and "b", with the empty pieces dropped. For the others
// the same text must give an empty list, so a string such as a multiple choice's options is not
// taken for units.
TEST(FieldTypes, OnlyNumberFieldsHaveUnits) {
    for (int number = 0; number <= 12; ++number) {
        const auto type = static_cast<FieldType>(number);
        SCOPED_TRACE(number);
        const PluginField field{L"F", L"a||b|", type};
        const std::vector<std::wstring> units = FieldUnits(field);
        const bool numeric = number >= 1 && number <= 3;
        EXPECT_EQ(HasUnits(type), numeric);
        const std::vector<std::wstring> expected = numeric ? std::vector<std::wstring>{L"a", L"b"} : std::vector<std::wstring>{};
        EXPECT_EQ(units, expected);
    }
}

}  // namespace
