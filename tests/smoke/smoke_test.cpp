#include <gtest/gtest.h>

#include "test_support.h"

// The test bench itself: a program runs under Wine and gets a scratch folder it can write.
TEST(Bench, ScratchFolderIsWritable) {
    folivex::test::TempDir dir;
    folivex::test::WriteBytes(dir / L"x.txt", "abc");
    EXPECT_EQ(folivex::test::ReadBytes(dir / L"x.txt"), "abc");
    EXPECT_EQ(folivex::test::CountEntries(dir.Path()), 1);
}
