#include "config_model/ini_outline.h"

#include <gtest/gtest.h>

#include "config_model/ini_document.h"
#include "test_support.h"

using namespace folivex;
using folivex::test::TempDir;
using folivex::test::WriteBytes;

namespace {

// The outline's names and every section asked for, against the document read whole.
void ExpectReadAsTheDocument(const std::wstring& path, std::vector<std::string> asked) {
    const IniDocument doc = IniDocument::Open(path);
    const IniOutline outline = IniOutline::Open(path);
    const std::vector<std::string> names = doc.ReadSectionNames();
    const std::vector<std::string_view> found = outline.SectionNames();
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), names);
    asked.insert(asked.end(), names.begin(), names.end());
    for (const std::string& name : asked) {
        SCOPED_TRACE(name);
        const IniDocument section = outline.Section(name);
        EXPECT_EQ(section.SectionExists(name), doc.SectionExists(name));
        EXPECT_EQ(section.ReadSectionPairs(name), doc.ReadSectionPairs(name));
    }
}

}  // namespace

// The outline finds its sections with a search for "[" instead of reading every line; each file
// here is one where that search could part from the document's reading of the lines.
TEST(IniOutline, FindsTheSectionsAndEntriesTheDocumentReads) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"CR LF", "[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n"},
        {"LF and lone CR", "[A]\nk=1\r[B]\rk=2\n\r[C]\nk=3"},
        {"blanks, tabs and control bytes before a header", "  \t[A]\r\nk=1\r\n \x01\x1F[B] \t\r\nk=2\r\n"},
        {"a NUL inside and at the ends of lines", std::string("[A]\r\nk=x\0[y]\r\n\0[B]\0\r\nk=2\r\n", 26)},
        {"\"[\" inside keys and values", "[A]\r\nk=[B]\r\n[k]x=1\r\nm = [C]\r\n[D]\r\nk=2\r\n"},
        {"lines before the first section", "x=1\r\n;[no]\r\n[A]\r\nk=1\r\n"},
        {"a header line without \"]\"", "[A]\r\nk=1\r\n[B\r\nk=2\r\n[C]\r\nk=3\r\n"},
        {"an empty name and a comment name", "[]\r\nk=1\r\n[;c]\r\nk=2\r\n[A]\r\nk=3\r\n"},
        {"a repeated name in other case", "[a]\r\nk=1\r\n[B]\r\n[A]\r\nk=2\r\nj=3\r\n"},
        {"sections without entries", "[A]\r\n;only a comment\r\n[B]\r\nline\r\n[C]"},
        {"brackets at every offset of an eight-byte word", "[A]\r\nk=1234567[\r\n[B]\r\nk=[[[[[[[[[\r\n[C]\r\nk=2\r\n"},
        {"an undecodable mark kept", "\xEF\xBB\xBF[A]\r\nk=\xC0\xAF\r\n[B]\r\nk=2\r\n"},
        {"UTF-16 without a mark", std::string("[\0A\0]\0\r\0\n\0k\0=\0\xE4\0\r\0\n\0", 20)},
        {"empty", ""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dir / L"x.ini", c.bytes);
        ExpectReadAsTheDocument(dir / L"x.ini", {"a", "b", "c", "d", "k", "", ";c", "missing"});
    }
    EXPECT_TRUE(IniOutline::Open(dir / L"none.ini").SectionNames().empty());
}

// A large file is listed in pieces of 1 MB: a header, a line break pair or a line longer than a
// piece at the seam must be read as in one piece.
TEST(IniOutline, ReadsALargeFileAsInOnePiece) {
    constexpr size_t kPiece = 1u << 20;
    auto around = [&](size_t seamAt, const std::string& there) {
        std::string bytes = "[First]\r\nk=1\r\n";
        bytes += "pad=" + std::string(seamAt - bytes.size() - 6, 'x') + "\r\n";
        bytes += there;
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"a header across the seam", around(kPiece - 2, "[Seam]\r\nk=2\r\n[Last]\r\nk=3\r\n")},
        {"a CR LF pair across the seam", around(kPiece + 1, "[Seam]\r\nk=2\r\n[Last]\r\nk=3")},
        {"a section right at the seam", around(kPiece, "[Seam]\r\nk=2\r\n[first]\r\nk=4\r\n")},
        {"a line longer than a piece", around(8192, "long=" + std::string(kPiece + 10, 'y') + "\r\n[B]\r\nk=2\r\n")},
        {"a header without a line break at the end", around(kPiece - 1, "[Seam]\nk=2\n[Last]")},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dir / L"x.ini", c.bytes);
        ExpectReadAsTheDocument(dir / L"x.ini", {"missing"});
    }
}

// A large file's section is read when asked for: one changed since the listing comes from the
// new state, even where it moved; a small file's from the state listed.
TEST(IniOutline, ReadsASectionOfALargeFileAsTheFileNowHasIt) {
    std::string pad;
    while (pad.size() <= 1u << 20) pad += "pad=" + std::string(60, 'x') + "\r\n";
    TempDir dir;
    WriteBytes(dir / L"x.ini", "[A]\r\n" + pad + "[B]\r\nk=2\r\n");
    const IniOutline large = IniOutline::Open(dir / L"x.ini");
    WriteBytes(dir / L"x.ini", "[B]\r\nk=changed\r\n[A]\r\n" + pad);
    EXPECT_EQ(large.Section("B").ReadString("B", "k", ""), "changed");
    EXPECT_TRUE(large.Section("A").SectionExists("A"));

    WriteBytes(dir / L"x.ini", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n");
    const IniOutline small = IniOutline::Open(dir / L"x.ini");
    WriteBytes(dir / L"x.ini", "[B]\r\nk=changed\r\n");
    EXPECT_EQ(small.Section("B").ReadString("B", "k", ""), "2");
    EXPECT_TRUE(small.Section("A").SectionExists("A"));
}
