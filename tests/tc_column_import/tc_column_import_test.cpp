/*
 * Checks how column sets are read from an INI file and turned into "@Mod=" tokens. Two table tests
 * call the static helpers ConvertColumn and SplitText directly; the others share a fixture that
 * writes real files into a temporary folder and loads them. Load fills Titles and Contents side by
 * side, one column text per title, and BuildPreview converts one entry of Contents into five
 * lines. A preview therefore shows whatever the last Load left behind, which is why the tests load
 * first and often load twice.
 */
#include "tc_column_import/tc_column_import.h"

#include <gtest/gtest.h>

#include "config_model/error.h"
#include "test_support.h"

using folivex::TImportPreview;
using folivex::TTCColumnImport;
using folivex::test::Narrow;
using folivex::test::TempDir;
using Strings = std::vector<std::wstring>;

namespace {

// The expected texts fix the order of the steps: "][" becomes ";", then brackets and "=" go, then
// each item is split at its dots. So "[=a.b][=c.d]" passes through "a.b;c.d", and the first part
// of each item ends up last, before ".wdx". Changing the order would break rows such as "a]][[b".
TEST(ConvertColumn, TurnsReferencesIntoTokens) {
    struct Case { const wchar_t* column; const wchar_t* expected; };
    const Case cases[] = {
        {L"[=plug.size]", L"@Mod=size@plug.wdx"},
        {L"[=a.b][=c.d]", L"@Mod=b@a.wdx;@Mod=d@c.wdx"},
        {L"[=a.b.c]", L"@Mod=b.c@a.wdx"},                 // three parts: field, then unit
        {L"Name", L"Name"},
        {L"[=a.b.c.d]", L"a.b.c.d"},                      // four parts stay as they are
        {L"x [=a.b] y", L"@Mod=b y@x a.wdx"},             // free text joins the reference
        {L"[=a.b]\"x\"", L"@Mod=b!x!@a.wdx"},
        {L"say \"hi\"", L"say !hi!"},
        {L"[=a.b][ ][=c.d]", L"@Mod=b@a.wdx;@Mod=d@c.wdx"},  // blank item dropped, no ";"
        {L"   ", L""},
        {L"", L""},
        {L"a.b][c", L"@Mod=b@a.wdx;c"},
        {L"\t[=a.b]\r ", L"@Mod=b@a.wdx"},                 // items trimmed of codes up to 32
        {L"[=a . b]", L"@Mod= b@a .wdx"},                  // parts are not trimmed
        {L"[=tc.size]", L"@Mod=size@tc.wdx"},              // ".wdx" even for a host field group
        {L"[=plug.wdx.size]", L"@Mod=wdx.size@plug.wdx"},
        {L"[=a.]", L"@Mod=@a.wdx"},
        {L"a=b", L"ab"},
        {L"a]][[b", L"a;b"},                              // "][" is replaced before brackets go
        {L"a]=[b", L"ab"},
        {L"Gr\u00F6\u00DFe.\u6F22", L"@Mod=\u6F22@Gr\u00F6\u00DFe.wdx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTCColumnImport::ConvertColumn(c.column), c.expected) << Narrow(c.column);
}

// A text with n delimiters gives n + 1 pieces: "a||b|" has three and gives four, the last one
// empty. An empty text still gives one empty piece, not an empty list.
TEST(SplitText, EveryDelimiterCutsAndEmptyPiecesCount) {
    struct Case { const wchar_t* text; Strings expected; };
    const Case cases[] = {
        {L"", {L""}},
        {L"abc", {L"abc"}},
        {L"|", {L"", L""}},
        {L"a||b|", {L"a", L"", L"b", L""}},
        {L"|a", {L"", L"a"}},
    };
    for (const Case& c : cases) {
        // The list starts with an entry so that a SplitText that appends instead of replacing
        // fails every row.
        Strings list{L"left over"};
        TTCColumnImport::SplitText(c.text, L'|', list);
        EXPECT_EQ(list, c.expected) << Narrow(c.text);
    }
}

// GoogleTest builds a new fixture for each test, so the folder and the importer start fresh every
// time; state carries over only between loads within one test.
class ColumnImportFile : public ::testing::Test {
protected:
    TempDir dir;
    TTCColumnImport importer;

    // Puts a second "Titles" key under another section ahead of the real one, so a reader that
    // ignores section names picks up "not these". Each call writes the same path, and the caller
    // must supply the line ends of its own keys. The text is written as bytes, not wide
    // characters.
    std::wstring HostIni(const std::string& customFields) {
        std::wstring path = dir / L"wincmd.ini";
        folivex::test::WriteBytes(path, "[Configuration]\r\nTitles=not these\r\n[CustomFields]\r\n" + customFields);
        return path;
    }
    TImportPreview Preview(int index) const {
        // Filled beforehand so that a line BuildPreview leaves untouched shows up as "stale", also
        // for an index out of range.
        TImportPreview preview{L"stale", L"stale", L"stale", L"stale", L"stale"};
        importer.BuildPreview(index, preview);
        return preview;
    }
};

const TImportPreview kEmptyPreview{};

TEST_F(ColumnImportFile, LoadReadsTitlesAndDefinitions) {
    // The doubled backslash puts a literal backslash and "n" in the file, the host's mark between
    // columns, which Load stores as "@". The odd case of the key names shows that they are matched
    // without regard to case, and the space in "My Set" comes back as "_".
    importer.Load(HostIni("titles=My Set|Other\r\ncontents1=[=a.b]\\n[=c.d]\r\nCONTENTS2=x\r\n"));
    EXPECT_EQ(importer.FileName, dir / L"wincmd.ini");
    EXPECT_EQ(importer.Titles, (Strings{L"My_Set", L"Other"}));
    EXPECT_EQ(importer.Contents, (Strings{L"[=a.b]@[=c.d]", L"x"}));
}

TEST_F(ColumnImportFile, TitlesAreSplitAsWritten) {
    struct Case { std::string titles; Strings expected; };
    // An empty value gives no titles at all, although SplitText alone would give one empty piece.
    // Outer quotes go but the blanks inside them stay, so two blanks on either side of x give
    // "__x__". The last literal is cut in two because the hex escape would otherwise take the "e"
    // as a further digit.
    const Case cases[] = {
        {"", {}},
        {"|", {L"", L""}},               // two empty titles, both kept
        {"a | b|a", {L"a_", L"_b", L"a"}},  // not trimmed, duplicates kept
        {"\"  x  \"", {L"__x__"}},
        {"Gr\xF6\xDF" "e", {L"Gr\u00F6\u00DFe"}},
    };
    for (const Case& c : cases) {
        importer.Load(HostIni("Titles=" + c.titles + "\r\nContents1=one\r\nContents2=two\r\n"));
        EXPECT_EQ(importer.Titles, c.expected) << c.titles;
        // Both keys are present in every row, so a row with fewer than two titles shows that
        // surplus contents are dropped.
        EXPECT_EQ(importer.Contents.size(), importer.Titles.size()) << c.titles;
    }
    // Contents are matched by position, so sets whose titles are empty still get their columns.
    importer.Load(HostIni("Titles=|\r\nContents1=one\r\nContents2=two\r\n"));
    EXPECT_EQ(importer.Contents, (Strings{L"one", L"two"}));
}

TEST_F(ColumnImportFile, MissingPiecesGiveEmptyState) {
    importer.Load(HostIni("Titles=A|B|C\r\nContents1=one\r\nContents02=two\r\n"));
    EXPECT_EQ(importer.Contents, (Strings{L"one", L"", L""}));  // numbers have no leading zeros
    // Index 1 is valid here, but its column text is empty, so all five lines must be cleared.
    EXPECT_EQ(Preview(1), kEmptyPreview);

    // Without the key, and without the file, there are no sets; each load starts afresh.
    importer.Load(HostIni("Contents1=one\r\n"));
    EXPECT_TRUE(importer.Titles.empty());
    EXPECT_TRUE(importer.Contents.empty());
    // Loads a set first, so the empty lists after the next load prove a reset and not merely an
    // untouched importer.
    importer.Load(HostIni("Titles=A\r\nContents1=one\r\n"));
    // The folder "sub" is never created: FileName must be the path with ".." resolved by its text
    // alone.
    importer.Load(dir / L"sub\\..\\missing.ini");
    EXPECT_EQ(importer.FileName, dir / L"missing.ini");
    EXPECT_TRUE(importer.Titles.empty());
    EXPECT_TRUE(importer.Contents.empty());
}

TEST_F(ColumnImportFile, AFileThatCannotBeOpenedFailsTheLoad) {
    std::wstring path = HostIni("Titles=A\r\nContents1=one\r\n");
    importer.Load(path);
    // Share mode 0 refuses every other open while this handle lives, so the file exists yet cannot
    // be read.
    HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // An EXPECT, not an ASSERT, so that the handle is closed even when the check fails.
    EXPECT_THROW(importer.Load(path), folivex::Error);
    CloseHandle(lock);
    EXPECT_TRUE(importer.Titles.empty());  // the old sets are gone, none half-read
    EXPECT_TRUE(importer.Contents.empty());
}

// The first four columns get a line each and the rest are joined with ";" on the fifth. In the
// last set, columns five to seven are empty, empty and "[=p.f]", which gives ";;" before the
// token.
TEST_F(ColumnImportFile, PreviewFillsFiveLinesFromTheColumns) {
    importer.Load(HostIni(
        "Titles=seven|gaps|short|at|tail\r\n"
        "Contents1=A\\nB\\nC\\nD\\nE\\nF\\nG\r\n"
        "Contents2=A\\n\\nC\r\n"
        "Contents3=[=p.f]\\nName\r\n"
        "Contents4=A@B\\nC\r\n"
        "Contents5=A\\nB\\nC\\nD\\n\\n\\n[=p.f]\r\n"));
    struct Case { int index; TImportPreview expected; };
    const Case cases[] = {
        {0, {L"A", L"B", L"C", L"D", L"E;F;G"}},
        {1, {L"A", L"", L"C", L"", L""}},
        {2, {L"@Mod=f@p.wdx", L"Name", L"", L"", L""}},
        {3, {L"A", L"B", L"C", L"", L""}},               // "@" in the host's text is a boundary
        {4, {L"A", L"B", L"C", L"D", L";;@Mod=f@p.wdx"}},  // ";" even beside empty columns
        {-1, kEmptyPreview},
        {5, kEmptyPreview},
    };
    for (const Case& c : cases) EXPECT_EQ(Preview(c.index), c.expected) << "index " << c.index;
}

TEST_F(ColumnImportFile, PreviewBeforeAnyLoadIsEmpty) { EXPECT_EQ(Preview(0), kEmptyPreview); }

TEST_F(ColumnImportFile, LargeInputIsReadWhole) {
    // Thousands of titles and one column of 100,000 characters.
    std::string titles(5000, '|');
    std::string column;
    // The division rounds down to 16,666 references of six characters each.
    for (int i = 0; i < 100000 / 6; ++i) column += "[=p.f]";
    importer.Load(HostIni("Titles=" + titles + "\r\nContents4000=x\\n" + column + "\r\n"));
    ASSERT_EQ(importer.Titles.size(), 5001u);
    ASSERT_EQ(importer.Contents.size(), 5001u);
    TImportPreview preview = Preview(3999);
    EXPECT_EQ(preview[0], L"x");
    std::wstring token = L"@Mod=f@p.wdx";
    // Each token has 12 characters plus a ";", except after the last: 16,666 * 13 - 1 = 216,657.
    EXPECT_EQ(preview[1].size(), (100000 / 6) * (token.size() + 1) - 1);
    EXPECT_EQ(preview[1].substr(0, token.size() + 1), token + L";");
}

// "RedirectSection=" names the file that holds the section, resolved like a stored path; the
// named file's own redirect is not followed, and a missing one gives no sets.
TEST_F(ColumnImportFile, ARedirectedSectionIsReadFromTheNamedFile) {
    ASSERT_TRUE(CreateDirectoryW((dir / L"tc").c_str(), nullptr));
    folivex::test::WriteBytes(dir / L"tc\\views.ini",
                              "[CustomFields]\r\nTitles=Far\r\nContents1=[=p.f]\r\nRedirectSection=onward.ini\r\n");
    // If redirects were followed in a chain, the first two rows would give "Too far" instead of
    // "Far".
    folivex::test::WriteBytes(dir / L"tc\\onward.ini", "[CustomFields]\r\nTitles=Too far\r\n");
    folivex::test::WriteBytes(dir / L"near.ini", "[CustomFields]\r\nTitles=Near\r\n");
    folivex::test::ScopedEnv commander(L"COMMANDER_PATH", (dir / L"tc").c_str());
    folivex::test::ScopedEnv other(L"FOLIVEX_VIEWS", L"views.ini");
    struct Case { std::string redirect; std::wstring file; Strings titles; };
    // The rows cover a variable holding a whole folder, a quoted path with a variable inside it, a
    // plain relative name and a missing file.
    const Case cases[] = {
        {"%COMMANDER_PATH%\\views.ini", dir / L"tc\\views.ini", {L"Far"}},
        {"\"tc\\%FOLIVEX_VIEWS%\"", dir / L"tc\\views.ini", {L"Far"}},
        {"near.ini", dir / L"near.ini", {L"Near"}},  // relative to the INI file's folder
        {"tc\\gone.ini", dir / L"tc\\gone.ini", {}},
    };
    for (const Case& c : cases) {
        // The host file keeps sets of its own, so falling back to them, even for the missing
        // target, would show as "Here".
        importer.Load(HostIni("Titles=Here\r\nContents1=x\r\nRedirectSection=" + c.redirect + "\r\n"));
        EXPECT_EQ(Narrow(importer.SectionFile), Narrow(c.file)) << c.redirect;
        // Only the row for the missing file expects no titles, so the empty list doubles as its
        // mark.
        EXPECT_EQ(importer.SectionFileMissing, c.titles.empty()) << c.redirect;
        EXPECT_EQ(importer.Titles, c.titles) << c.redirect;
        EXPECT_EQ(importer.Contents.size(), c.titles.size()) << c.redirect;
    }
    importer.Load(HostIni("Titles=Here\r\nContents1=x\r\nRedirectSection= \r\n"));
    EXPECT_EQ(importer.Titles, Strings{L"Here"});  // a blank redirect names nothing
    EXPECT_EQ(importer.SectionFile, importer.FileName);
}

}  // namespace
