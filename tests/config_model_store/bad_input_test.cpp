// Hostile or oversized scheme files: no crash, and the same results as for small files.
// (Times are not checked here; bench/config_store measures them.)
#include <gtest/gtest.h>

#include "config_model/extended_text.h"
#include "config_model/scheme_store.h"
#include "test_support.h"

namespace folivex {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// 10,000 schemes of about 2 KB each: a scheme file of some 20 MB.
TEST(SchemeStoreBadInput, TenThousandSchemesInTwentyMegabytes) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    const std::string filler(900, 'f');
    std::string bytes;
    for (int i = 0; i < 10000; ++i) {
        std::string n = std::to_string(i);
        bytes += "[S" + n + "]\r\nUse=" + n + "\r\nheader1=" + filler + "\r\nheader2=" + filler + "\r\nheader3=" + n +
                 "\r\nHeader=%extended%|header1|header2|header3\r\nRecursionDepth=" + n + "\r\n\r\n";
    }
    WriteBytes(store.FileName, bytes);
    ASSERT_GT(bytes.size(), 18u << 20);

    std::vector<std::wstring> names = store.ListSchemes();
    ASSERT_EQ(names.size(), 10000u);
    EXPECT_EQ(names[0], L"S0");
    EXPECT_EQ(names[9999], L"S9999");
    TSchemeConfig r;
    ASSERT_TRUE(store.LoadScheme(L"s9999", r));
    EXPECT_EQ(r.Header, std::wstring(1800, L'f') + L"9999");
    EXPECT_EQ(r.RecursionDepth, 9999);
    EXPECT_TRUE(r.ExtendedStorage);

    r.Use = L"changed";
    store.SaveScheme(L"S5000", r);
    store.DeleteScheme(L"S0");
    names = store.ListSchemes();
    ASSERT_EQ(names.size(), 9999u);
    EXPECT_EQ(names.front(), L"S1");
    EXPECT_EQ(names.back(), L"S5000");
    TSchemeConfig back;
    ASSERT_TRUE(store.LoadScheme(L"S5000", back));
    EXPECT_EQ(back, r);
    ASSERT_TRUE(store.LoadScheme(L"S5001", back));
    EXPECT_EQ(back.Use, L"5001");
}

// The first of many equal sections is the one read; saving replaces them all by one.
TEST(SchemeStoreBadInput, SectionRepeatedManyTimes) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    std::string bytes = "[Other]\r\nUse=o\r\n";
    for (int i = 0; i < 20000; ++i) bytes += (i % 2 ? "[dup]\r\nUse=" : "[DUP]\r\nUse=") + std::to_string(i) + "\r\n";
    WriteBytes(store.FileName, bytes);
    EXPECT_EQ(store.ListSchemes().size(), 20001u);
    TSchemeConfig r;
    ASSERT_TRUE(store.LoadScheme(L"Dup", r));
    EXPECT_EQ(r.Use, L"0");
    r.Use = L"saved";
    store.SaveScheme(L"Dup", r);
    EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"Other", L"Dup"}));
    ASSERT_TRUE(store.LoadScheme(L"dup", r));
    EXPECT_EQ(r.Use, L"saved");
}

// A multi-part line naming thousands of part keys, in any order, some twice, some missing.
TEST(SchemeStoreBadInput, MultiPartLineWithThousandsOfPartKeys) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    std::string section = "[S]\r\n", list, expected;
    for (int i = 0; i < 20000; ++i) {
        std::string n = std::to_string(i);
        section.append("p").append(n).append("=").append(1, static_cast<char>('0' + i % 10)).append("\r\n");
    }
    for (int i = 19999; i >= 0; --i) {
        std::string n = std::to_string(i);
        list.append("|p").append(n).append("|missing").append(n).append("|P").append(n);
        expected.append(2, static_cast<char>('0' + i % 10));
    }
    WriteBytes(store.FileName, section + "WdxInfo=%extended%" + list + "\r\nFooter=%extended%|nothere\r\n");
    TSchemeConfig r;
    ASSERT_TRUE(store.LoadScheme(L"S", r));
    EXPECT_EQ(r.WdxInfo, std::wstring(expected.begin(), expected.end()));
    EXPECT_EQ(r.Footer, L"");
    EXPECT_TRUE(r.ExtendedStorage);
    // Saved again, the line is cut into the writer's own parts and the old keys are gone.
    store.SaveScheme(L"S", r);
    std::string saved = ReadBytes(store.FileName);
    EXPECT_EQ(saved.find("p19999="), std::string::npos);
    EXPECT_NE(saved.find("WdxInfo=%extended%|wdxinfo1|"), std::string::npos);
    TSchemeConfig back;
    ASSERT_TRUE(store.LoadScheme(L"S", back));
    EXPECT_EQ(back, r);
}

// 124 KB that would read as 245 million characters if every listing of the part counted:
// the line's text is capped at the file's size.
TEST(SchemeStoreBadInput, PartKeyListedSixtyThousandTimesIsCappedAtTheFileSize) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    std::string bytes = "[S]\r\nh1=" + std::string(4096, 'x') + "\r\nHeader=%extended%";
    for (int i = 0; i < 60000; ++i) bytes += i % 2 ? "|h1" : "|H1";
    bytes += "\r\nFooter=%extended%|h1|h1|h1\r\n";
    WriteBytes(store.FileName, bytes);
    TSchemeConfig r;
    ASSERT_TRUE(store.LoadScheme(L"S", r));
    EXPECT_EQ(r.Header, std::wstring(bytes.size(), L'x'));
    EXPECT_EQ(r.Footer, std::wstring(3 * 4096, L'x'));  // within the bound a repeat still counts

    // The bound counts what a document holds, so a line written in memory reads back whole.
    IniDocument doc;
    const std::wstring text = std::wstring(3000, L'y') + L"|" + std::wstring(3000, L'z');
    WriteExtendedText(doc, L"S", L"Header", text);
    bool marker = false;
    EXPECT_EQ(ReadExtendedText(doc, L"S", L"Header", marker), text);
    EXPECT_TRUE(marker);
}

}  // namespace
}  // namespace folivex
