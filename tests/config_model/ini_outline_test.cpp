#include "config_model/ini_outline.h"

#include <gtest/gtest.h>

#include "config_model/ini_document.h"
#include "test_support.h"

using namespace folivex;
using folivex::test::TempDir;
using folivex::test::WriteBytes;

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
        const IniDocument doc = IniDocument::Open(dir / L"x.ini");
        const IniOutline outline = IniOutline::Open(dir / L"x.ini");
        const std::vector<std::string> names = doc.ReadSectionNames();
        const std::vector<std::string_view> found = outline.SectionNames();
        EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), names);
        std::vector<std::string> asked = names;
        asked.insert(asked.end(), {"a", "b", "c", "d", "k", "", ";c", "missing"});
        for (const std::string& name : asked) {
            SCOPED_TRACE(name);
            const IniDocument section = outline.Section(name);
            EXPECT_EQ(section.SectionExists(name), doc.SectionExists(name));
            EXPECT_EQ(section.ReadSectionPairs(name), doc.ReadSectionPairs(name));
        }
    }
    EXPECT_TRUE(IniOutline::Open(dir / L"none.ini").SectionNames().empty());
}
