// The scheme an imported column set becomes.
#include <gtest/gtest.h>

#include "tc_column_import/preview_scheme.h"

namespace folivex {
namespace {

TEST(PreviewScheme, FiveLinesInUseWithThePathAndNameFirst) {
    const TImportPreview preview{L"before", L"[=tc.name]", L"between", L"@Mod=size@plug.wdx", L"after"};
    TSchemeConfig expected;
    expected.Use = L"bcdef";
    expected.Before = L"%P%N;before";
    expected.Name = L"[=tc.name]";
    expected.Between = L"between";
    expected.WdxInfo = L"@Mod=size@plug.wdx";
    expected.After = L"after";
    EXPECT_EQ(SchemeOfPreview(preview), expected);
    // Every other field keeps its default, empty lines included.
    TSchemeConfig empty = SchemeOfPreview(TImportPreview{});
    EXPECT_EQ(empty.Before, L"%P%N;");
    empty.Use.clear();
    empty.Before.clear();
    EXPECT_EQ(empty, TSchemeConfig{});
}

}  // namespace
}  // namespace folivex
