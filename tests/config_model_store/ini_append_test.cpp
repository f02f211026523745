// Writing many new sections and keys in a row keeps the lookup tables up to date instead of
// rebuilding them on every write; lookups must still find the first match in file order.
#include <gtest/gtest.h>

#include "config_model/ini_document.h"

namespace folivex {
namespace {

TEST(IniAppend, LongRunsOfNewSectionsAndKeysStayFindable) {
    IniDocument doc = IniDocument::Parse("[Old]\r\nk=old\r\n");
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i);
        doc.WriteString("Sec" + n, "k", n);  // each write looks the sections up, then appends one
        doc.WriteString("Big", "Key" + n, n);
    }
    // Same names in other letter case: the existing entries change, nothing is appended.
    doc.WriteString("OLD", "K", "new");
    doc.WriteString("sec150", "K", "changed");
    doc.WriteString("BIG", "KEY299", "last");
    doc.WriteString("big", "key0", "first");
    EXPECT_EQ(doc.ReadSectionNames().size(), 302u);
    EXPECT_EQ(doc.ReadSectionKeys("Big").size(), 300u);
    EXPECT_EQ(doc.ReadString("old", "k", ""), "new");
    EXPECT_EQ(doc.ReadString("SEC150", "k", ""), "changed");
    EXPECT_EQ(doc.ReadString("sec151", "k", ""), "151");
    EXPECT_EQ(doc.ReadString("Big", "key0", ""), "first");
    EXPECT_EQ(doc.ReadString("Big", "key150", ""), "150");
    EXPECT_EQ(doc.ReadString("Big", "key299", ""), "last");
    EXPECT_EQ(doc.ReadString("Big", ";comment1", "none"), "none");
    // After an erase the tables are rebuilt: later sections are still found.
    doc.EraseSection("sec0");
    EXPECT_EQ(doc.ReadString("Sec299", "k", ""), "299");
    doc.WriteString("Sec0", "k", "again");
    EXPECT_EQ(doc.ReadSectionNames().back(), "Sec0");
    EXPECT_EQ(doc.ReadString("sec0", "k", ""), "again");
}

}  // namespace
}  // namespace folivex
