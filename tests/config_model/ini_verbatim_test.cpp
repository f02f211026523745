#include "config_model/ini_verbatim.h"

#include <gtest/gtest.h>

#include <functional>

#include "config_model/file_io.h"
#include "config_model/ini_document.h"
#include "test_support.h"

using namespace folivex;
using folivex::test::ReadBytes;
using folivex::test::TempDir;
using folivex::test::WriteBytes;

namespace {

bool StandsAsWritten(const std::string& text) {
    VerbatimLayout layout;
    return ReadVerbatimLayout(text, layout);
}

}  // namespace

TEST(VerbatimLayout, TellsTextThatStandsAsWrittenFromTextThatWouldChange) {
    const struct {
        std::string text;
        bool asWritten;
    } cases[] = {
        {"", true},
        {"[a]\r\nk=v\r\n", true},
        {"; top\r\n[a]\r\nk=v\r\n\r\n[b]\r\n; a = b\r\nx=1 = 2\r\nk=\r\n=v\r\nv=a\tb\r\nplain\r\n", true},
        {"[a\r\nk=v\r\n", true},  // a block of no section
        {"[a]\r\n\r\n[b]\r\n", true},
        {"[a]\r\nk=v", false},              // no line end at the end
        {"[a]\nk=v\n", false},              // LF alone
        {"[a]\rk=v\r", false},              // CR alone
        {"[a]\r\nk=v\r\r\n", false},
        {"[a]\r\n k=v\r\n", false},         // not trimmed
        {"[a]\r\nk=v \r\n", false},
        {"[a]\r\nk\t=v\r\n", false},        // blanks around the key's "="
        {"[a]\r\nk= v\r\n", false},
        {"[a\r\nk = v\r\n", false},         // a block's lines are split at "=" too
        {"[a]\r\nk=v\r\n[b]\r\n", false},   // no empty line between sections
        {"[a]\r\n\r\n\r\n[b]\r\n", false},  // two
        {"[a]\r\nk=v\r\n\r\n", false},      // one at the end
        {"[a]\r\n\r\nk=v\r\n", false},      // one inside a section
        {"; top\r\n\r\n[a]\r\n", false},    // one after the lines before the first section
        {"\r\n[a]\r\n", false},
        {" [a]\r\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StandsAsWritten(c.text), c.asWritten) << c.text;
}

// The text is read sixteen and sixty-four bytes at a time: every fault is found wherever it
// falls, a block's last byte included.
TEST(VerbatimLayout, FindsFaultsAtEveryPlaceInABlock) {
    for (size_t pad = 0; pad < 140; ++pad) {
        const std::string key(pad + 1, 'k');
        EXPECT_TRUE(StandsAsWritten("[a]\r\n" + key + "=v\r\n\r\n[b]\r\n")) << pad;
        for (const std::string& fault : {key + " =v\r\n", key + "= v\r\n", key + "=v \r\n", key + "=v\n", key + "=v\r",
                                         key + "=v\r\n\r\n"})
            EXPECT_FALSE(StandsAsWritten("[a]\r\n" + fault + "x=1\r\n")) << pad << fault;
        EXPECT_FALSE(StandsAsWritten("[a]\r\n" + key + "=v\r\n[b]\r\n")) << pad;
    }
}

namespace {

struct Edit {
    const char* what;
    std::function<void(IniDocument&)> apply;
};

// A document opened from its file against the same bytes parsed whole, line by line, as every
// save did before: the same edit gives the same bytes, through Serialize and through a file.
void ExpectSameRewrite(const TempDir& dir, const std::string& bytes, const Edit& edit) {
    const std::wstring file = dir.Path() + L"\\in.ini";
    WriteBytes(file, bytes);
    IniDocument opened = IniDocument::Open(file);
    IniDocument whole = IniDocument::Parse(bytes);
    edit.apply(opened);
    edit.apply(whole);
    const std::string expected = whole.Serialize();
    EXPECT_EQ(opened.Serialize(), expected) << edit.what << "\n" << bytes;
    const std::wstring out = dir.Path() + L"\\out.ini";
    {
        FileWriter writer(out);
        opened.WriteTo(writer);
    }
    EXPECT_EQ(ReadBytes(out), expected) << edit.what << "\n" << bytes;
}

std::string LargeFile(int sections) {
    std::string text = "; kept\r\n";
    for (int i = 0; i < sections; ++i)
        text += (i ? "\r\n[s" : "[s") + std::to_string(i) + "]\r\nUse=abc\r\nHeader=\"  quoted  \"\r\nwdxinfo1=" +
                std::string(900, 'x') + "\r\nWdxInfo=%extended%|wdxinfo1\r\n; note\r\n";
    return text;
}

}  // namespace

TEST(VerbatimSave, WritesByteForByteWhatTheWholeRewriteWrites) {
    TempDir dir;
    const std::string inputs[] = {
        "",
        "[a]\r\nk=v\r\n",
        "; top\r\n[a]\r\nk=1\r\n; c\r\n\r\n[b]\r\nx=\"  q  \"\r\nh=%extended%|h1|h2\r\nh1=aa\r\nh2=bb\r\n\r\n[c]\r\nz=0\r\n",
        "[a]\r\nk=v\r\n\r\n[B]\r\nold=1\r\n\r\n[c]\r\n\r\n[b]\r\nagain=1\r\n",  // a repeated section
        "  ; top\n\n[a]\n  k = v  \n\n\n[b]\r\nx=1\r\rother line\n[c]\r\nz=\t0",  // not as written
        "[a\r\nk=v\r\n\r\n[b]\r\nx=1\r\n",  // a block of no section
        "[a]\r\nk=v\r\n\r\n[b]\r\nx=1 = 2\r\n\r\n[c]\r\ny = 3\r\n",  // as written but for its last section
        LargeFile(400),
    };
    const Edit edits[] = {
        {"nothing", [](IniDocument&) {}},
        {"a save of b", [](IniDocument& d) {
             d.EraseEverySection("b");
             d.WriteString("b", "Use", "abc");
             d.WriteString("b", "Header", "  ends  ");
             d.WriteInteger("b", "MaxRight", 12);
         }},
        {"a delete of a", [](IniDocument& d) { d.EraseEverySection("a"); }},
        {"a key set in a", [](IniDocument& d) { d.WriteString("A", "k", "new"); }},
        {"a key added to s200", [](IniDocument& d) { d.WriteString("s200", "More", "1"); }},
        {"the first section erased", [](IniDocument& d) { d.EraseSection("s0"); }},
    };
    for (const std::string& bytes : inputs)
        for (const Edit& edit : edits) ExpectSameRewrite(dir, bytes, edit);
}

// A mark that does not decode stays in front; a text that decoded is written as Windows-1252.
TEST(VerbatimSave, KeepsAByteOrderMarkThatDidNotDecode) {
    TempDir dir;
    const std::wstring file = dir.Path() + L"\\in.ini";
    const struct {
        std::string bytes, expected;
    } cases[] = {
        {"\xEF\xBB\xBF[a]\r\nk=\xFF\r\n", "\xEF\xBB\xBF[a]\r\nk=\xFF\r\n\r\n[b]\r\nx=1\r\n"},
        {"\xEF\xBB\xBF[a]\r\nk=\xC3\xA4\r\n", "[a]\r\nk=\xE4\r\n\r\n[b]\r\nx=1\r\n"},
    };
    for (const auto& c : cases) {
        WriteBytes(file, c.bytes);
        IniDocument doc = IniDocument::Open(file);
        doc.WriteString("b", "x", "1");
        EXPECT_EQ(doc.Serialize(), c.expected);
    }
}
