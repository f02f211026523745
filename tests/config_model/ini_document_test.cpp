/*
 * Takes INI text the whole way round: Parse or Open turns bytes into a document, reads and writes
 * address entries by section and key, and Serialize or WriteToFile turns the document back into
 * bytes that are compared literally. The document works in Windows-1252 bytes, so the conversions
 * are checked on their own first, and ReadText and WriteText carry wide text in and out. Writes
 * are mostly judged after parsing the result again, since a value can look right in memory and
 * still be lost on reload. Each test builds its own documents, and those that touch the disk their
 * own temporary folder, so their order does not matter.
 */
#include "config_model/ini_document.h"
#include "config_model/stored_name.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "config_model/error.h"
#include "config_model/ini_access.h"
#include "config_model/win1252.h"
#include "config_model/win1252_table.h"
#include "test_support.h"

using namespace folivex;
using folivex::test::Narrow;
using folivex::test::ReadBytes;
using folivex::test::TempDir;
using folivex::test::WriteBytes;

TEST(Windows1252, ConvertsBothWaysWithBestFit) {
    // The euro sign and the two quotes lie in 0x80 to 0x9F, where code page 1252 departs from
    // Latin-1. Cutting U+20AC down to its low byte would give 0xAC, not 0x80.
    EXPECT_EQ(ToWindows1252(L"\u00e4\u00f6\u00fc\u00df\u20ac\u201e\u201c"), "\xE4\xF6\xFC\xDF\x80\x84\x93");
    EXPECT_EQ(FromWindows1252("\xE4\x80\x84"), L"\u00e4\u20ac\u201e");
    EXPECT_EQ(ToWindows1252(L""), "");
    EXPECT_EQ(FromWindows1252(""), L"");
    // A character code page 1252 lacks becomes one byte: a look-alike or "?".
    std::string omega = ToWindows1252(L"\u03a9");
    // Just the length is checked, so a look-alike letter and "?" both pass.
    ASSERT_EQ(omega.size(), 1u);
    EXPECT_EQ(ToWindows1252(L"\u4e2d"), "?");
}

// The fuzz build converts with a table in place of the system call: both give the same text.
TEST(Windows1252, TheTableMatchesTheSystemConversion) {
    // The range takes in NUL and the lone surrogates D800 to DFFF. ASSERT ends the test at the
    // first difference instead of reporting thousands.
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
        const std::wstring unit(1, static_cast<wchar_t>(c));
        ASSERT_EQ(ToWindows1252ByTable(unit), ToWindows1252(unit)) << std::hex << c;
    }
    // Among the 256 bytes are the five that code page 1252 leaves unassigned (81, 8D, 8F, 90, 9D);
    // the table has to agree with the system on those too.
    for (unsigned b = 0; b <= 0xFF; ++b) {
        const std::string byte(1, static_cast<char>(b));
        ASSERT_EQ(FromWindows1252ByTable(byte), FromWindows1252(byte)) << std::hex << b;
    }
    const std::wstring mixed = L"a\uFF1Bb\uFF1D\U0001F600\u20AC\u00E4";  // look-alikes, a surrogate pair
    EXPECT_EQ(ToWindows1252ByTable(mixed), ToWindows1252(mixed));
    // The full-width semicolon and equals sign turn into the plain ones, which mean something in
    // an INI line, so a check on the wide text would miss them. The surrogate pair gives two
    // question marks, one for each UTF-16 unit.
    EXPECT_EQ(ToWindows1252ByTable(mixed), "a;b=??\x80\xE4");
}

TEST(IniRead, LinesAreTrimmedSplitAndLookedUpAsTheFormatSays) {
    // The line ends mix CR LF, LF alone and CR alone, and each one ends a line. "Key" occurs twice
    // in the first section and once more in a later "[main]"; a lookup must stop at the first.
    IniDocument doc = IniDocument::Parse(
        "garbage before any section\r\n"
        " \t[Main] \r\n"
        "  Key =  value = with = signs  \n"
        "key=second match ignored\r"
        "Quoted=\"  kept blanks  \"\r\n"
        "Apos='x'\r\n"
        "Mixed=\"x'\r\n"
        "Two=\"\"\r\n"
        "One=\"\r\n"
        "Twice=\"\"a\"\"\r\n"
        "[\xC4]\r\n"
        "k=upper umlaut\r\n"
        "[\xE4]\r\n"
        "k=lower umlaut\r\n"
        "[main]\r\n"
        "Key=second section of the same name\r\n");
    struct Case { const char* section; const char* key; const char* expected; };
    // One pair of matching quotes is taken off, no more: ""a"" gives "a" with its inner quotes, ""
    // gives an empty text and not the default, and a single quote or an unequal pair stays as it
    // is. The value starts after the first equals sign, so later ones belong to it.
    const Case cases[] = {
        {"main", "KEY", "value = with = signs"},
        {"MAIN", "quoted", "  kept blanks  "},
        {"Main", "Apos", "x"},
        {"Main", "Mixed", "\"x'"},
        {"Main", "Two", ""},
        {"Main", "One", "\""},
        {"Main", "Twice", "\"a\""},
        {"\xC4", "k", "upper umlaut"},   // only A..Z fold
        {"\xE4", "k", "lower umlaut"},
        {"Main", "missing", "default"},
        {"Nope", "Key", "default"},
        {"", "Key", "default"},
        {";Main", "Key", "default"},
        {"Main", "", "default"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.ReadString(c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;
    // The list keeps file order and spelling and does not merge names that differ in case: "Main"
    // and "main" both appear, though a lookup reaches the first alone.
    EXPECT_EQ(doc.ReadSectionNames(), (std::vector<std::string>{"Main", "\xC4", "\xE4", "main"}));
}

TEST(IniRead, CommentsAndEmptySections) {
    IniDocument doc = IniDocument::Parse(
        "; top comment\r\n[OnlyComments]\r\n; c\r\n[Empty]\r\n[Keys]\r\n;x=1\r\na=1\r\nno equals here\r\nb=2\r\n[]\r\n"
        "=empty key\r\n");
    // A section without keys counts as absent here, yet ReadSectionNames below still lists it.
    // Code that asks whether a name is already taken gets different answers from the two calls.
    EXPECT_FALSE(doc.SectionExists("OnlyComments"));
    EXPECT_FALSE(doc.SectionExists("Empty"));
    EXPECT_TRUE(doc.SectionExists("keys"));
    // The file does hold "[]" with a line under it, but an empty name is never found.
    EXPECT_FALSE(doc.SectionExists(""));
    // The comment line and the line without an equals sign yield no key.
    EXPECT_EQ(doc.ReadSectionKeys("Keys"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(doc.ReadSectionKeys("Missing").empty());
    EXPECT_EQ(doc.ReadString("Keys", ";x", "d"), "d");
    EXPECT_EQ(doc.ReadSectionNames(), (std::vector<std::string>{"OnlyComments", "Empty", "Keys", ""}));
}

TEST(IniRead, IntegersAndBooleans) {
    IniDocument doc = IniDocument::Parse(
        "[S]\r\ni1=42\r\ni2=-7\r\ni3=+5\r\ni4=12x\r\ni5=2147483647\r\ni6=-2147483648\r\ni7=2147483648\r\n"
        "i8=0x10\r\ni9=\r\ni10=\" 5\"\r\ni11=\"5\"\r\ni12=+-5\r\n"
        "b1=1\r\nb2=10\r\nb3=true\r\nb4=yes\r\nb5=2\r\nb6=\r\nb7=0\r\n");
    struct IntCase { const char* key; std::int32_t expected; };
    // Anything but a whole decimal number within 32 bits gives the default, with no partial
    // result: 12x is not 12, and 2147483648, one above the maximum, neither wraps nor is clamped.
    // Quotes come off first, so "5" reads as 5, while the blank left inside " 5" spoils it.
    for (IntCase c : {IntCase{"i1", 42}, {"i2", -7}, {"i3", 5}, {"i4", 99}, {"i5", 2147483647},
                      {"i6", INT32_MIN}, {"i7", 99}, {"i8", 99}, {"i9", 99}, {"i10", 99}, {"i11", 5},
                      {"i12", 99}, {"missing", 99}})
        EXPECT_EQ(doc.ReadInteger("S", c.key, 99), c.expected) << c.key;
    struct BoolCase { const char* key; bool def; bool expected; };
    // A missing or empty value gives the default. Other text is decided by itself: 10 is true,
    // while 2, yes and even the word true are false against a default of true.
    for (BoolCase c : {BoolCase{"b1", false, true}, {"b2", false, true}, {"b3", true, false}, {"b4", true, false},
                       {"b5", true, false}, {"b6", true, true}, {"b6", false, false}, {"b7", true, false},
                       {"missing", true, true}})
        EXPECT_EQ(doc.ReadBool("S", c.key, c.def), c.expected) << c.key;
}

TEST(IniWrite, ExactBytesOfARewrittenDocument) {
    IniDocument doc = IniDocument::Parse(
        "; header\r\n;second\r\njunk line\r\n[A]\r\nx = 1\r\n; note\r\nfree line\r\n\r\n\r\n[B]\r\ny='q'\r\n");
    // The lookup ignores case, and the line keeps the key as the file spells it: "x = 1" becomes
    // "x=changed", not "X=changed", and loses the blanks around the equals sign.
    doc.WriteString("a", "X", "changed");   // in place, first match
    // The new line goes after the section's last line with text, ahead of the blank lines that
    // close the section.
    doc.WriteString("A", "new", "v");       // appended to the section
    doc.WriteInteger("C", "n", -12);        // new section at the end
    doc.WriteBool("C", "t", true);
    doc.WriteBool("C", "f", false);
    // An empty section or key is passed over without an error, so neither call leaves a trace in
    // the bytes below.
    doc.WriteString("", "k", "ignored");
    doc.WriteString("A", "", "ignored");
    // Sections end up one blank line apart: the two after [A] shrink to one, and one is added
    // after [B], which had none. The untouched y='q' keeps its quotes, as the raw text of a value
    // is not normalised.
    EXPECT_EQ(doc.Serialize(),
              "; header\r\n;second\r\njunk line\r\n"  // read by nobody, kept all the same
              "[A]\r\nx=changed\r\n; note\r\nfree line\r\nnew=v\r\n\r\n"
              "[B]\r\ny='q'\r\n\r\n"
              "[C]\r\nn=-12\r\nt=1\r\nf=0\r\n");
    // Erasing takes the comment and the free line of the section along with its keys. The next
    // write therefore starts a new [A] at the end instead of returning to the old place.
    doc.EraseSection("a");
    doc.WriteString("A", "k", "v");
    EXPECT_EQ(doc.Serialize(), "; header\r\n;second\r\njunk line\r\n[B]\r\ny='q'\r\n\r\n[C]\r\nn=-12\r\nt=1\r\nf=0\r\n\r\n[A]\r\nk=v\r\n");
    doc.EraseSection("missing");
    EXPECT_EQ(IniDocument{}.Serialize(), "");
}

TEST(IniWrite, EveryValueReadsBackAsWritten) {
    // Reading trims blanks and removes one pair of matching quotes, so these values would change
    // if stored bare: " both ends " would lose its blanks and "quoted" its quotes. Writing has to
    // add a pair for the reader to take off.
    const std::string values[] = {"", "plain", " both ends ", "\tlead", "trail ", "\"quoted\"", "'apos'",
                                  "\"", "'", "\"x'", "\"\"", "a=b;c", "\xE4\xFC\x80", "\"a\" and \"b\"", " "};
    auto key = [](size_t i) { return std::string(1, 'k').append(std::to_string(i)); };
    IniDocument doc;
    for (size_t i = 0; i < std::size(values); ++i) doc.WriteString("S", key(i), values[i]);
    IniDocument back = IniDocument::Parse(doc.Serialize());
    // The default "?" tells a lost key from the empty value stored under k0.
    for (size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(back.ReadString("S", key(i), "?"), values[i]) << i;
    // Plain values are stored as they are.
    EXPECT_NE(doc.Serialize().find("k1=plain\r\n"), std::string::npos);
    EXPECT_NE(doc.Serialize().find("k2=\" both ends \"\r\n"), std::string::npos);
}

TEST(IniWrite, LineBreaksInAValueCannotInjectLines) {
    IniDocument doc;
    // A CR LF pair becomes one space, as does a CR or LF alone, which is why a single space stands
    // before [Evil]. The text survives, but inside the value, where it cannot start a line.
    doc.WriteString("S", "k", "a\r\n[Evil]\r\nx=1\rb\nc");
    EXPECT_EQ(doc.Serialize(), "[S]\r\nk=a [Evil] x=1 b c\r\n");
    // Flattening the key as is done for a value would store it under another name, and a later
    // lookup with the original would miss it.
    EXPECT_THROW(doc.WriteString("S", "key\r\nx", "v"), Error);  // a key with a line break is refused
    EXPECT_EQ(IniDocument::Parse(doc.Serialize()).ReadSectionNames(), std::vector<std::string>{"S"});
}

// A name that would read back as something else, as a comment or as a section is refused
// before the document changes: stored, it would be lost on reload, and each later save would
// add another copy. The first rows are what the fuzz targets found.
TEST(IniWrite, NamesThatCannotReadBackAreRefused) {
    using P = NameFault;
    using namespace std::string_literals;
    struct Case { std::string section, key; P problem; };
    const Case cases[] = {
        {"S", "k\x01", P::BlankEnds},        // "k\x01=v" reopens as "k=v": write, reopen, write differed
        {"\xBF", "\xBF\0"s, P::BlankEnds},  // the same with a NUL at the end
        {"S", ";", P::LeadingSemicolon},  // written as ";=v", a comment: the value was lost
        {"S", "\0"s, P::BlankEnds},          // parts "\01", "\02" of a multi-part line reopened as "1", "2"
        {"S", "a=b", P::EqualsSign},      // reads back as key "a", value "b=v"
        {"S", "[p", P::LeadingBracket},   // "[p=x]" reads as a section
        {"S", " lead", P::BlankEnds},
        {"S", "trail ", P::BlankEnds},
        {"S", "\tx", P::BlankEnds},
        {"S", "a\nb", P::LineBreak},
        {"S", "a\rb", P::LineBreak},
        {";x", "k", P::LeadingSemicolon},  // a section never found again: each save added one more
        {"'\r", "+\xD4+", P::LineBreak},   // stored as "[' ]": never found again under its own name
        {"a\r\nb", "k", P::LineBreak},
    };
    const std::string file = "[S]\r\nk=v\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.section) + " / " + testing::PrintToString(c.key));
        // The section is judged before the key. For "\xBF" with the key "\xBF\0" the section
        // passes and the key's fault is the one reported.
        P found = StoredNameFault(c.section, NameRole::Section);
        if (found == P::None) found = StoredNameFault(c.key, NameRole::Key);
        EXPECT_EQ(found, c.problem);
        IniDocument doc = IniDocument::Parse(file);
        try {
            // The value matters for the key "[p": the stored line would be "[p=x]", which begins
            // and ends like a section header.
            doc.WriteString(c.section, c.key, "x]");
            ADD_FAILURE() << "not refused";
        } catch (const Error& e) {
            EXPECT_NE(e.Message().find(L" darf "), std::wstring::npos) << Narrow(e.Message());
        }
        EXPECT_EQ(doc.Serialize(), file);
    }
    // Empty names write nothing, as before.
    IniDocument doc = IniDocument::Parse(file);
    doc.WriteString("", "k", "v");
    doc.WriteString("S", "", "v");
    EXPECT_EQ(doc.Serialize(), file);
    // WriteString stays silent for a name that StoredNameFault reports as Empty, so a caller who
    // must not lose the value has to test for that itself.
    EXPECT_EQ(StoredNameFault("", NameRole::Key), P::Empty);
    EXPECT_EQ(StoredNameFault("", NameRole::Section), P::Empty);
}

// What is accepted reads back identical after a reopen, with the entry after it intact, and a
// second write of the reopened document gives the same bytes.
TEST(IniWrite, AcceptedOddNamesReadBackWithTheEntriesAfterThem) {
    using namespace std::string_literals;
    // A key is exposed at the start of its line, so ";" and "[" are harmless further in. A section
    // name stands between brackets, which protect outer blanks and equals signs; "a]b" is stored
    // as "[a]b]" and must be read up to the last bracket.
    const std::pair<std::string, std::string> names[] = {
        {"S", "k;"}, {"S", "a["}, {"S", "x]"}, {"S", "]"}, {"S", "a b"}, {"S", "k\x01x"}, {"S", "\"q\""},
        {"S", "'"}, {"S", "\xE4\x80"}, {"S", "k\0x"s}, {" lead", "k"}, {"trail ", "k"}, {"\tx\t", "k"},
        {"a]b", "k"}, {"[x", "k"}, {"x=y", "k"}, {"a;b", "k"}, {"]", "k"}, {"\x01", "k"}};
    auto numbered = [](const char* text, size_t i) { return std::string(text).append(std::to_string(i)); };
    IniDocument doc = IniDocument::Parse("[S]\r\nfirst=1\r\n");
    for (size_t i = 0; i < std::size(names); ++i) {
        doc.WriteString(names[i].first, names[i].second, numbered("v", i));
        // The second entry shows whether an odd name spoils what follows it, for instance by being
        // read as a header that takes over the next lines.
        doc.WriteString(names[i].first, numbered("after", i), "ok");
    }
    const std::string first = doc.Serialize();
    IniDocument back = IniDocument::Parse(first);
    EXPECT_EQ(back.Serialize(), first);
    for (size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.ReadString(names[i].first, names[i].second, "missing"), numbered("v", i));
        EXPECT_EQ(back.ReadString(names[i].first, numbered("after", i), "missing"), "ok");
    }
    EXPECT_EQ(back.ReadString("S", "first", ""), "1");
}

TEST(IniFile, OpenAndWriteRealFiles) {
    TempDir dir;
    // A file that does not exist opens as an empty document, not as an error.
    IniDocument missing = IniDocument::Open(dir / L"none.ini");
    EXPECT_TRUE(missing.ReadSectionNames().empty());
    EXPECT_EQ(missing.ReadString("a", "b", "d"), "d");

    // The folder is created on writing, over several levels and beyond MAX_PATH.
    std::wstring deep = dir.Path();
    while (deep.size() < 300) deep += L"\\folder-with-a-long-name";
    // The document remembers the path it was opened with, even where neither file nor folder
    // exists; WriteToFile takes no path of its own.
    IniDocument doc = IniDocument::Open(deep + L"\\x.ini");
    WriteText(doc, L"Sect\u00e4", L"K", L"V\u20ac");
    doc.WriteToFile();
    IniDocument back = IniDocument::Open(deep + L"\\x.ini");
    // "SECT" matches "Sect" because A to Z fold; the umlaut is the same character on both sides,
    // as it would not fold.
    EXPECT_EQ(ReadText(back, L"SECT\u00e4", L"k", L""), L"V\u20ac");
    EXPECT_EQ(back.Serialize(), "[Sect\xE4]\r\nK=V\x80\r\n");
}

TEST(IniFile, ByteOrderMarksAreDecoded) {
    TempDir dir;
    WriteBytes(dir / L"utf8.ini", "\xEF\xBB\xBF[S]\r\nk=\xC3\xA4\xE2\x82\xAC\r\n");
    EXPECT_EQ(ReadText(IniDocument::Open(dir / L"utf8.ini"), L"S", L"k", L""), L"\u00e4\u20ac");
    std::wstring wide = L"\xFEFF[S]\r\nk=\u00e4\u20ac\r\n";
    // A wchar_t has two bytes on Windows, low byte first, so U+FEFF lands in the file as FF FE.
    WriteBytes(dir / L"utf16.ini", std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2));
    EXPECT_EQ(ReadText(IniDocument::Open(dir / L"utf16.ini"), L"s", L"K", L""), L"\u00e4\u20ac");
}

// A mark is believed only when all of the text after it decodes; otherwise the file is
// Windows-1252 and the mark is held apart, neither section nor key, and written back. The
// start of a mark alone is held apart too, but dropped when written; it and control
// characters make the file no text.
TEST(IniFile, AMarkIsBelievedOnlyWhenAllOfTheTextDecodes) {
    struct Case {
        const char* what;
        std::string bytes;
        FileEncoding encoding;
        // Bytes at the start held apart from the text: 0 when the mark was believed or there is
        // none, 3 for a UTF-8 mark whose text does not decode.
        size_t keptMark;
        // Counts characters, not UTF-16 units: an arrow and one emoji make 2, though the emoji
        // takes two units.
        size_t unmappable;
        std::string fragment = {};
        // NUL and ESC count, while tab and line ends do not, so the last row expects 2.
        size_t controls = 0;
    };
    // Ten characters of two bytes each. The length is given because the text holds NULs, at the
    // first of which a plain literal would end.
    const std::string le = std::string("[\0S\0]\0\r\0\n\0k\0=\0\xE4\0\r\0\n\0", 20);
    std::string le32, be32;
    for (const char c : std::string("[S]\r\nk=\xE4\r\n")) {
        le32 += std::string(1, c) + std::string(3, '\0');
        be32 += std::string(3, '\0') + std::string(1, c);
    }
    // The refused UTF-16 rows fail for different reasons. "[S]\r\nk=vv\r\n" has 11 bytes, which
    // cannot be split into pairs; the surrogate row has 12, but its fifth pair DC DC is a low
    // surrogate with no high one before it. The big-endian row shifts the little-endian text by
    // one NUL, which works because every high byte in it is zero.
    const Case cases[] = {
        {"valid UTF-8", "\xEF\xBB\xBF[S]\r\nk=\xC3\xA4\r\n", FileEncoding::Utf8, 0, 0},
        {"UTF-8 outside 1252", "\xEF\xBB\xBF[S]\r\nk=\xE2\x86\x92\xF0\x9F\x98\x80\r\n", FileEncoding::Utf8, 0, 2},
        {"overlong UTF-8", "\xEF\xBB\xBF[S]\r\nk=\xC0\xAF\r\n", FileEncoding::Windows1252, 3, 0},
        {"UTF-8 surrogate", "\xEF\xBB\xBF[S]\r\nk=\xED\xA0\x80\r\n", FileEncoding::Windows1252, 3, 0},
        {"UTF-8 cut", "\xEF\xBB\xBF[S]\r\nk=\xE2\x82\r\n", FileEncoding::Windows1252, 3, 0},
        {"UTF-8 beyond U+10FFFF", "\xEF\xBB\xBF[S]\r\nk=\xF4\x90\x80\x80\r\n", FileEncoding::Windows1252, 3, 0},
        {"UTF-16 LE", "\xFF\xFE" + le, FileEncoding::Utf16LE, 0, 0},
        {"UTF-16 BE", "\xFE\xFF" + std::string(1, '\0') + le.substr(0, le.size() - 1), FileEncoding::Utf16BE, 0, 0},
        {"UTF-16 LE without a mark", le, FileEncoding::Utf16LE, 0, 0},
        {"FF FE, odd length", "\xFF\xFE[S]\r\nk=vv\r\n", FileEncoding::Windows1252, 2, 0},
        {"FF FE, lone surrogate", "\xFF\xFE[S]\r\nk=x\xDC\xDC\r\n", FileEncoding::Windows1252, 2, 0},
        {"FE FF, odd length", "\xFE\xFF[S]\r\nk=vv\r\n", FileEncoding::Windows1252, 2, 0},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0", 4) + le32, FileEncoding::Utf32LE, 0, 0},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF", 4) + be32, FileEncoding::Utf32BE, 0, 0},
        {"a lone FF", "\xFF[S]\r\nk=v\r\n", FileEncoding::Windows1252, 1, 0, "\xFF"},
        {"EF BB", "\xEF\xBB[S]\r\nk=v\r\n", FileEncoding::Windows1252, 2, 0, "\xEF\xBB"},
        {"a lone FE", "\xFE[S]\r\nk=v\r\n", FileEncoding::Windows1252, 1, 0, "\xFE"},
        {"NUL and ESC", std::string("[S]\r\nk=a") + '\0' + "b\x1B\tc\r\n", FileEncoding::Windows1252, 0, 0, "", 2},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dir / L"x.ini", c.bytes);
        IniDocument doc = IniDocument::Open(dir / L"x.ini");
        EXPECT_EQ(doc.TextForm().encoding, c.encoding);
        EXPECT_EQ(doc.TextForm().keptMark, c.keptMark);
        EXPECT_EQ(doc.TextForm().unmappable, c.unmappable);
        EXPECT_EQ(doc.TextForm().fragment, c.fragment);
        EXPECT_EQ(doc.TextForm().controls, c.controls);
        // Were the mark left in the first line, that line would not begin with "[" and the section
        // would be lost.
        EXPECT_EQ(doc.ReadSectionNames(), std::vector<std::string>{"S"});
        // The mark and every byte kept; a fragment of one dropped.
        if (c.keptMark > 0) EXPECT_EQ(doc.Serialize(), c.bytes.substr(c.fragment.size()));
    }
}

// Lines read before any section are written back first; where they begin like a mark or like
// UTF-16, empty lines before them keep the file Windows-1252 text that reads the same.
TEST(IniFile, WhatIsWrittenReadsBackAsTheSameWindows1252Text) {
    TempDir dir;
    std::string blankLines;  // the part of a file that the test for UTF-16 without a mark reads
    // 2048 line ends of two bytes make 4096 bytes, which push the NUL-filled text behind them out
    // of the tested part until a save drops the blank lines.
    for (int i = 0; i < 2048; ++i) blankLines += "\r\n";
    const std::string lines[] = {"\xEF\xBB\xBFjunk", "\xFF\xFEjunk", "\xFE\xFFjunk",
                                 blankLines + std::string("a\0b\0c\0d\0e\0f\0g\0h\0i\0j\0", 20)};
    for (const std::string& line : lines) {
        // The leading line end keeps the mark bytes away from the start of the file, where they
        // would be taken for a real mark.
        const std::string original = "\r\n" + line + "\r\n[S]\r\nk=v\r\n";
        WriteBytes(dir / L"x.ini", original);
        IniDocument doc = IniDocument::Open(dir / L"x.ini");
        // If the first reading had already decoded the text, the comparison after the save would
        // prove nothing.
        ASSERT_FALSE(doc.TextForm().Decoded());
        doc.WriteString("T", "k", "w");
        doc.WriteToFile();
        const std::string written = ReadBytes(dir / L"x.ini");
        const IniDocument back = IniDocument::Open(dir / L"x.ini");
        EXPECT_FALSE(back.TextForm().Decoded()) << Narrow(FromWindows1252(written.substr(0, 40)));
        EXPECT_EQ(back.TextForm().keptMark, 0u);
        EXPECT_EQ(back.ReadSectionNames(), (std::vector<std::string>{"S", "T"}));
        // The line is searched for in trimmed form, since the fourth one begins with 4096 bytes of
        // blank lines that are not expected back. It must be followed directly by [S], with no
        // blank line between.
        EXPECT_NE(written.find(std::string(TrimLow(std::string_view(line))) + "\r\n[S]\r\nk=v\r\n"), std::string::npos);
    }
}

TEST(IniFile, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
    TempDir dir;
    CreateDirectoryW((dir / L"folder.ini").c_str(), nullptr);
    WriteBytes(dir / L"locked.ini", "[S]\r\nk=v\r\n");
    // Share mode 0 makes every other open of the file fail while this handle lives.
    HANDLE lock = CreateFileW((dir / L"locked.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    for (const std::wstring& path : {dir / L"folder.ini", dir / L"locked.ini"}) {
        try {
            IniDocument::Open(path);
            ADD_FAILURE() << "no error for " << folivex::test::Narrow(path);
        } catch (const Error& e) {
            // Searching backwards from position 0 matches at the start alone, so this compares the
            // beginning. The system's own text after the colon depends on its language and is left
            // open.
            EXPECT_EQ(e.Message().rfind(L"Unable to open file \"" + path + L"\": ", 0), 0u)
                << folivex::test::Narrow(e.Message());
        }
    }
    // The handle has to go before ReadBytes, which the lock would otherwise shut out too.
    CloseHandle(lock);
    EXPECT_EQ(ReadBytes(dir / L"locked.ini"), "[S]\r\nk=v\r\n");
}

TEST(IniFile, WritingWhereNoFolderCanBeMade) {
    TempDir dir;
    WriteBytes(dir / L"plainfile", "x");
    // Opening succeeds although "plainfile" is a file and can hold no folder; the error comes when
    // WriteToFile tries to create the folder.
    IniDocument doc = IniDocument::Open(dir / L"plainfile\\sub\\x.ini");
    doc.WriteString("S", "k", "v");
    try {
        doc.WriteToFile();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Message(), L"Could not create directory \"" + (dir / L"plainfile\\sub") + L"\"");
    }
}

TEST(IniFile, BadInputIsReadWithoutFault) {
    TempDir dir;
    std::string garbage;
    unsigned seed = 12345;
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. The shift
    // skips the low bits, which repeat after short cycles in such a generator.
    for (int i = 0; i < 200000; ++i) garbage += static_cast<char>((seed = seed * 1103515245 + 12345) >> 16);
    std::string longLine = "[S]\r\nk=" + std::string(100000, 'x') + "\r\n";
    std::string big;
    for (int i = 0; big.size() < 20 * 1024 * 1024; ++i)
        big += "[Section" + std::to_string(i) + "]\r\nkey=value " + std::string(400, 'v') + "\r\n";
    const std::pair<const wchar_t*, std::string> files[] = {
        {L"garbage.ini", garbage}, {L"empty.ini", ""}, {L"brackets.ini", "[\r\n[\r\n=\r\n=\r\n;\r\n;\r\n"},
        {L"long.ini", longLine}, {L"big.ini", big}};
    // No result is compared in this loop: it passes when none of the calls throws or crashes.
    for (const auto& [name, bytes] : files) {
        WriteBytes(dir / name, bytes);
        IniDocument doc = IniDocument::Open(dir / name);
        doc.ReadSectionNames();
        doc.ReadString("S", "k", "");
    }
    EXPECT_EQ(IniDocument::Open(dir / L"long.ini").ReadString("S", "k", "").size(), 100000u);
    IniDocument bigDoc = IniDocument::Open(dir / L"big.ini");
    size_t sections = bigDoc.ReadSectionNames().size();
    // One section takes about 428 bytes, so 20 MiB hold roughly 49,000 of them; far fewer would
    // mean the file was read in part.
    EXPECT_GT(sections, 40000u);
    // Numbering starts at 0, so the last section carries the count minus one, and finding its
    // value shows the end of the file was read.
    EXPECT_EQ(bigDoc.ReadString("Section" + std::to_string(sections - 1), "KEY", "").substr(0, 6), "value ");
    // A lone "[" without its closing bracket opens no section, not even one with an empty name.
    EXPECT_TRUE(IniDocument::Open(dir / L"brackets.ini").ReadSectionNames().empty());
}
