// TSchemeStore against real files: exact bytes of saved schemes, the multi-part form, lookups.
#include <gtest/gtest.h>

#include "config_model/error.h"
#include "config_model/scheme_store.h"
#include "test_support.h"

namespace folivex {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The lines of a scheme saved at its defaults, after its section header.
const std::string kDefaultBody =
    "Use=\r\nExtension=\r\nDivider=\r\nHeader=\r\nBefore=\r\nName=\r\nBetween=\r\nWdxInfo=\r\nAfter=\r\n"
    "Footer=\r\nDirectoryText=\r\nExtensionList=\r\nAdditionalText=\r\nDisplayComment=\r\nAddCounter=0\r\n"
    "DoNotWriteEmpty=0\r\nSaveErrorLog=0\r\nMaxRight=12\r\nIntervalNbr=0\r\nCounterLength=0\r\nCounterPos=0\r\n"
    "RecursionDepth=1\r\nStrReplaceValue=\r\nStrReplace=0\r\n";

// Only the first match is replaced, and a missing one throws, so an expectation cannot silently
// stay at its defaults when the body text changes. The caller gets a changed copy, since text is
// passed by value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("fixture line missing: " + from);
    return text.replace(at, from.size(), to);
}

TEST(SchemeStore, DefaultRecordGivesTheListedSection) {
    TempDir dir;
    // The store resolves the path it is given: "a\.." cancels out, although this test never
    // creates a folder "a".
    TSchemeStore store(dir / L"a\\..\\Scheme.ini");
    EXPECT_EQ(store.FileName, dir / L"Scheme.ini");
    store.SaveScheme(L"Plain", TSchemeConfig{});
    EXPECT_EQ(ReadBytes(store.FileName), "[Plain]\r\n" + kDefaultBody);
    TSchemeConfig r;
    // Loading must also overwrite a field whose stored value is empty; otherwise "junk" would
    // survive and the comparison below would fail.
    r.Use = L"junk";
    ASSERT_TRUE(store.LoadScheme(L"plain", r));
    EXPECT_EQ(r, TSchemeConfig{});
}

TEST(SchemeStore, EveryFieldRoundTrips) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    TSchemeConfig r;
    r.Use = L"abcdefkghijl";
    r.Extension = L"txt";
    r.Divider = L";";
    r.Header = L"head";
    r.Before = L"before";
    r.Name = L"%name%";
    // A bar separates part keys only behind the marker, so here and in StrReplaceValue it must
    // come back as plain text.
    r.Between = L"|";
    r.WdxInfo = L"@Mod=size@plug.wdx;@Mod=date@plug.wdx";
    r.After = L"after";
    r.Footer = L"foot";
    r.DirectoryText = L"dir";
    r.ExtensionList = L"*.txt";
    r.AdditionalText = L"----";
    r.DisplayComment = L"Kommentar äöü";
    r.AddCounter = r.DoNotWriteEmpty = r.SaveErrorLog = r.StrReplace = true;
    // The lowest 32-bit value is written as a subtraction because 2147483648 by itself does not
    // fit into a 32-bit int before the minus applies.
    r.MaxRight = -2147483647 - 1;
    r.IntervalNbr = 2147483647;
    r.CounterLength = 5;
    r.CounterPos = 2;
    r.RecursionDepth = -1;
    r.StrReplaceValue = L"a|b";
    store.SaveScheme(L"All", r);
    TSchemeConfig back;
    ASSERT_TRUE(store.LoadScheme(L"All", back));
    EXPECT_EQ(back, r);
    // The bytes are checked as well, because a round trip alone would also pass if writing and
    // reading went wrong in the same way.
    EXPECT_NE(ReadBytes(store.FileName).find("MaxRight=-2147483648\r\nIntervalNbr=2147483647\r\n"), std::string::npos);
}

// A section another program wrote: keys in reverse order and any letter case, each field away
// from its default. Only the seven lines follow the marker; other fields keep it as text.
TEST(SchemeStore, EveryKeyIsReadWhateverItsOrderAndLetterCase) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    // Three values name "part" behind the marker, but only directorytext is one of the seven
    // lines: it becomes "dir", while name and DisplayComment keep the marker text. The key "part"
    // itself belongs to no field.
    WriteBytes(store.FileName,
               "[Hand]\r\nstrreplace=1\r\nSTRREPLACEVALUE=a|b\r\nrecursiondepth=-1\r\nCounterPos=2\r\n"
               "counterLength=5\r\nIntervalNbr=2147483647\r\nMAXRIGHT=-2147483648\r\nsaveerrorlog=1\r\n"
               "DoNotWriteEmpty=1\r\naddcounter=1\r\nDisplayComment=%extended%|part\r\nAdditionalText=----\r\n"
               "extensionlist=*.txt\r\npart=dir\r\ndirectorytext=%extended%|part\r\nFOOTER=foot\r\nafter=after\r\n"
               "wdxinfo=@Mod=size@plug.wdx\r\nBetween=|\r\nname=%extended%|part\r\nBefore=before\r\n"
               "header=head\r\ndivider=;\r\nExtension=txt\r\nuse=abc\r\n");
    TSchemeConfig expected;
    expected.Use = L"abc";
    expected.Extension = L"txt";
    expected.Divider = L";";
    expected.Header = L"head";
    expected.Before = L"before";
    expected.Name = L"%extended%|part";
    expected.Between = L"|";
    expected.WdxInfo = L"@Mod=size@plug.wdx";
    expected.After = L"after";
    expected.Footer = L"foot";
    expected.DirectoryText = L"dir";
    expected.ExtensionList = L"*.txt";
    expected.AdditionalText = L"----";
    expected.DisplayComment = L"%extended%|part";
    expected.AddCounter = expected.DoNotWriteEmpty = expected.SaveErrorLog = expected.StrReplace = true;
    expected.MaxRight = -2147483647 - 1;
    expected.IntervalNbr = 2147483647;
    expected.CounterLength = 5;
    expected.CounterPos = 2;
    expected.RecursionDepth = -1;
    expected.StrReplaceValue = L"a|b";
    // A single multi-part line, here directorytext, is enough to set the flag for the whole
    // record.
    expected.ExtendedStorage = true;
    TSchemeConfig r;
    ASSERT_TRUE(store.LoadScheme(L"HAND", r));
    EXPECT_EQ(r, expected);
}

TEST(SchemeStore, UseLettersCountAnywhereInLowerCaseOnly) {
    const std::wstring use = L"lkja";
    for (wchar_t on : std::wstring(L"lkja"))
        EXPECT_TRUE(IsInUse(use, on)) << static_cast<char>(on);
    for (wchar_t off : std::wstring(L"gbch"))
        EXPECT_FALSE(IsInUse(use, off)) << static_cast<char>(off);
    // An upper-case "A" switches on nothing, not even "a": unlike section and key names, these
    // letters are compared exactly.
    for (wchar_t letter : std::wstring(L"abcdefghijkl")) EXPECT_FALSE(IsInUse(L"A", letter)) << static_cast<char>(letter);
}

TEST(SchemeStore, LinesLongerThan900CharactersAreSplit) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    TSchemeConfig r;
    // 900 characters is the longest value that still fits on one plain line; the next save, with
    // 901, gives one part of 900 and a second part holding just "y".
    r.WdxInfo = std::wstring(900, L'x');
    store.SaveScheme(L"S", r);
    EXPECT_EQ(ReadBytes(store.FileName),
              "[S]\r\n" + Replace(kDefaultBody, "WdxInfo=\r\n", "WdxInfo=" + std::string(900, 'x') + "\r\n"));
    TSchemeConfig back;
    ASSERT_TRUE(store.LoadScheme(L"S", back));
    EXPECT_FALSE(back.ExtendedStorage);

    r.WdxInfo = std::wstring(900, L'x') + L"y";
    store.SaveScheme(L"S", r);
    EXPECT_EQ(ReadBytes(store.FileName),
              "[S]\r\n" + Replace(kDefaultBody, "WdxInfo=\r\n",
                                  "wdxinfo1=" + std::string(900, 'x') + "\r\nwdxinfo2=y\r\n"
                                  "WdxInfo=%extended%|wdxinfo1|wdxinfo2\r\n"));
    ASSERT_TRUE(store.LoadScheme(L"S", back));
    EXPECT_TRUE(back.ExtendedStorage);
    // The flag is the only difference to expect: loading set it because the line was split, while
    // r was saved without it. It is cleared so that the rest can be compared as a whole.
    back.ExtendedStorage = false;
    EXPECT_EQ(back, r);

    // Name is never split, whatever its length; the other plain fields neither.
    TSchemeConfig n;
    n.Name = std::wstring(2000, L'n');
    n.DisplayComment = std::wstring(1000, L'c');
    store.SaveScheme(L"S", n);
    std::string bytes = ReadBytes(store.FileName);
    EXPECT_NE(bytes.find("\r\nName=" + std::string(2000, 'n') + "\r\n"), std::string::npos);
    // This also shows that the part keys of the previous save under the same name are gone, since
    // the whole section is replaced.
    EXPECT_EQ(bytes.find("%extended%"), std::string::npos);
    ASSERT_TRUE(store.LoadScheme(L"S", back));
    EXPECT_EQ(back, n);
}

TEST(SchemeStore, ExtendedStorageWritesAllSevenLinesInParts) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    // Only Footer is multi-part here, with the marker in another letter case, and Header is plain.
    // That mix is enough to make the next save write all seven lines in parts.
    WriteBytes(store.FileName, "[S]\r\nHeader=h\r\nfooter1=F\r\nFooter=%Extended%|footer1\r\nOld=1\r\n");
    TSchemeConfig r;
    ASSERT_TRUE(store.LoadScheme(L"S", r));
    EXPECT_TRUE(r.ExtendedStorage);
    EXPECT_EQ(r.Footer, L"F");
    EXPECT_EQ(r.Header, L"h");
    // Exactly twice the part length: the value must give two full parts and no empty third one.
    r.After = std::wstring(1800, L'a');
    store.SaveScheme(L"S", r);
    std::string body = kDefaultBody;
    // With the flag set, length no longer matters: the single letter "h" gets a part of its own,
    // and an empty value such as Before still gets one empty part. The part lines stand before the
    // line that lists them.
    body = Replace(body, "Header=\r\n", "header1=h\r\nHeader=%extended%|header1\r\n");
    body = Replace(body, "Before=\r\n", "before1=\r\nBefore=%extended%|before1\r\n");
    body = Replace(body, "Between=\r\n", "between1=\r\nBetween=%extended%|between1\r\n");
    body = Replace(body, "WdxInfo=\r\n", "wdxinfo1=\r\nWdxInfo=%extended%|wdxinfo1\r\n");
    body = Replace(body, "After=\r\n", "after1=" + std::string(900, 'a') + "\r\nafter2=" + std::string(900, 'a') +
                                           "\r\nAfter=%extended%|after1|after2\r\n");
    body = Replace(body, "Footer=\r\n", "footer1=F\r\nFooter=%extended%|footer1\r\n");
    body = Replace(body, "DirectoryText=\r\n", "directorytext1=\r\nDirectoryText=%extended%|directorytext1\r\n");
    EXPECT_EQ(ReadBytes(store.FileName), "[S]\r\n" + body);  // "Old" went with the section

    // Re-saved as a short plain record, the part keys disappear.
    r.ExtendedStorage = false;
    r.After.clear();
    store.SaveScheme(L"S", r);
    body = Replace(Replace(kDefaultBody, "Header=\r\n", "Header=h\r\n"), "Footer=\r\n", "Footer=F\r\n");
    EXPECT_EQ(ReadBytes(store.FileName), "[S]\r\n" + body);
}

TEST(SchemeStore, MultiPartReadingFollowsTheListedKeys) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    // Header traced through: the empty piece adds nothing, p gives "A", "missing" adds nothing, Q
    // gives " B " without its quotes, and the last empty piece adds nothing, so the result is "A B
    // ". After shows that a key may be listed more than once.
    WriteBytes(store.FileName,
               "[S]\r\n"
               "p=A\r\nQ=\" B \"\r\nnested=%extended%|p\r\n"
               "Header=%EXTENDED%||p|missing|Q|\r\n"
               "Before=%extended%|nested\r\n"
               "Between=%extended%|\r\n"
               "WdxInfo=%extended%\r\n"
               "After=%extended%|p|p|p\r\n");
    TSchemeConfig r;
    ASSERT_TRUE(store.LoadScheme(L"S", r));
    EXPECT_EQ(r.Header, L"A B ");
    EXPECT_EQ(r.Before, L"%extended%|p");  // a part is not expanded again
    // A marker with a bar but no keys is still multi-part and joins to an empty text.
    EXPECT_EQ(r.Between, L"");
    EXPECT_EQ(r.WdxInfo, L"%extended%");  // no "|": a plain value
    EXPECT_EQ(r.After, L"AAA");
    EXPECT_TRUE(r.ExtendedStorage);

    // A value the user typed with the marker is stored plainly and read as multi-part.
    TSchemeConfig typed;
    typed.Use = L"ac";
    // The keys after the marker are looked up among all entries of the section, so "use" finds the
    // scheme's own Use line and yields "ac", and "nothere" yields nothing. The loaded Header
    // therefore differs from the one saved.
    typed.Header = L"%EXTENDED%|use|nothere";
    store.SaveScheme(L"T", typed);
    EXPECT_NE(ReadBytes(store.FileName).find("\r\nHeader=%EXTENDED%|use|nothere\r\n"), std::string::npos);
    ASSERT_TRUE(store.LoadScheme(L"T", r));
    EXPECT_EQ(r.Header, L"ac");
    EXPECT_TRUE(r.ExtendedStorage);
}

TEST(SchemeStore, NamesMatchIgnoringAsciiCaseOnly) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    TSchemeConfig upper, lower, r;
    upper.DisplayComment = L"upper";
    lower.DisplayComment = L"lower";
    store.SaveScheme(L"Übersicht", upper);
    // Ü and ü lie outside ASCII and are not folded, so this is a second scheme and does not
    // replace the first. In the lookups below the first letter must match exactly, while the rest
    // may differ in case.
    store.SaveScheme(L"übersicht", lower);
    store.SaveScheme(L"MyScheme", TSchemeConfig{});
    EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"Übersicht", L"übersicht", L"MyScheme"}));
    ASSERT_TRUE(store.LoadScheme(L"ÜBERSICHT", r));
    EXPECT_EQ(r.DisplayComment, L"upper");
    ASSERT_TRUE(store.LoadScheme(L"üBERSICHT", r));
    EXPECT_EQ(r.DisplayComment, L"lower");
    EXPECT_TRUE(store.SchemeExists(L"MYSCHEME"));
    for (const std::wstring& name : store.ListSchemes()) EXPECT_TRUE(store.LoadScheme(name, r));
    EXPECT_EQ(ReadBytes(store.FileName).substr(0, 13), "[\xDC" "bersicht]\r\n");
}

TEST(SchemeStore, SavingMovesTheSchemeToTheEnd) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    for (const wchar_t* n : {L"A", L"B", L"C"}) store.SaveScheme(n, TSchemeConfig{});
    // Saving removes the old section "A" and appends a new one, so the scheme takes on the new
    // spelling as well as the last place.
    store.SaveScheme(L"a", TSchemeConfig{});
    EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"B", L"C", L"a"}));
    store.DeleteScheme(L"nothere");
    EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"B", L"C", L"a"}));
    store.DeleteScheme(L"c");
    EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"B", L"a"}));
    // Sections are separated by one blank line, and none is left at the top after the first
    // section has been removed.
    EXPECT_EQ(ReadBytes(store.FileName), "[B]\r\n" + kDefaultBody + "\r\n[a]\r\n" + kDefaultBody);
}

// A hand-edited file may repeat a section. Lookups see only the first copy, so saving and
// deleting remove every copy: otherwise a later copy would shadow what was just saved.
TEST(SchemeStore, RepeatedSectionsAreReplacedAsAWhole) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    // Three copies of X in mixed letter case surround Y, the last one without entries; a single
    // save must remove all three and leave Y alone.
    WriteBytes(store.FileName, "[X]\r\nUse=1\r\n[Y]\r\nUse=y\r\n[x]\r\nUse=2\r\n[X]\r\n");
    TSchemeConfig r;
    r.Use = L"new";
    store.SaveScheme(L"X", r);
    EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"Y", L"X"}));
    TSchemeConfig back;
    ASSERT_TRUE(store.LoadScheme(L"x", back));
    EXPECT_EQ(back.Use, L"new");
    store.SaveScheme(L"Y", r);
    store.DeleteScheme(L"x");
    EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"Y"}));
}

TEST(SchemeStore, MissingFileAndEmptySections) {
    TempDir dir;
    TSchemeStore store(dir / L"deep\\er\\Scheme.ini");
    TSchemeConfig r;
    // A failed load does not leave the record as it was: it is reset, so MaxRight goes from 1 back
    // to its default of 12.
    r.MaxRight = 1;
    EXPECT_TRUE(store.ListSchemes().empty());
    EXPECT_FALSE(store.SchemeExists(L"X"));
    EXPECT_FALSE(store.LoadScheme(L"X", r));
    EXPECT_EQ(r, TSchemeConfig{});
    // Deleting from a file that does not exist, in folders that do not exist, is no error.
    store.DeleteScheme(L"X");
    EXPECT_EQ(ReadBytes(store.FileName), "");

    WriteBytes(store.FileName, "[Empty]\r\n[Comments]\r\n; only\r\n[RunTemp]\r\nUse=a\r\n");
    // The list names every section, but a scheme counts as existing only if its section has an
    // entry, and a comment line is none. A listed name can therefore still fail to load.
    EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"Empty", L"Comments", L"RunTemp"}));
    EXPECT_FALSE(store.SchemeExists(L"Empty"));
    EXPECT_FALSE(store.SchemeExists(L"Comments"));
    EXPECT_FALSE(store.LoadScheme(L"Comments", r));
    EXPECT_TRUE(store.SchemeExists(L"RunTemp"));
}

// Inside one reading the list and the scheme come from one state of the file; a change made
// through the store is seen at once; after the reading, and in a copy of the store, every
// operation reads the file again.
TEST(SchemeStore, OneReadingSharesOneStateOfTheFile) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    WriteBytes(store.FileName, "[A]\r\nUse=a\r\n");
    TSchemeConfig r;
    {
        // The reading lasts as long as this object, so it needs a name: an unnamed temporary would
        // end at the semicolon.
        const TSchemeStore::OneReading reading(store);
        EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"A"}));
        WriteBytes(store.FileName, "[B]\r\nUse=b\r\n");
        EXPECT_TRUE(store.LoadScheme(L"A", r));
        EXPECT_EQ(r.Use, L"a");
        // The copy does not share the reading in progress; it sees B in the file while the
        // original store still answers from A.
        const TSchemeStore copy = store;
        EXPECT_EQ(copy.ListSchemes(), (std::vector<std::wstring>{L"B"}));
        // The save works on the file as it is now, not on the state being held: B is kept and A
        // does not come back. The result then becomes the state that the rest of the reading sees.
        store.SaveScheme(L"C", TSchemeConfig{});
        EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"B", L"C"}));
        WriteBytes(store.FileName, "[D]\r\nUse=d\r\n");
        EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"B", L"C"}));
    }
    EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"D"}));
    EXPECT_FALSE(store.SchemeExists(L"B"));
}

// Names the file cannot hold: stored_name_test.cpp.

}  // namespace
}  // namespace folivex
