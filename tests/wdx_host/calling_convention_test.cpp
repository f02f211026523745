// The plugin entry points are called the way plugins are built: stdcall on x86, where the
// plugin removes its own arguments from the stack. A caller with the wrong convention loses
// its stack pointer a little on every call; many calls with several arguments and a result
// turn that into wrong results or a crash. (ContentSetDefaultParams, called once inside the
// host's constructor with one argument, leaves no trace there that a test could see.) The
// fixture's formulas (convention_plugin.c) are repeated here.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "test_support.h"
#include "wdx_host/wdx_plugin.h"
#include "wdx_test_plugins.h"

using namespace folivex;

namespace {

constexpr int kCalls = 3000;

int Mix(int firstChar, int length, int fieldIndex, int unitIndex, int maxLen, int flags) {
    return firstChar * 1000003 + length * 30011 + fieldIndex * 1009 + unitIndex * 101 + maxLen * 11 + flags;
}

}  // namespace

TEST(CallingConvention, ManyCallsThroughTheHostsEntryPointTypesKeepArgumentsAndResults) {
    test::TempDir folder;
    TWdxPlugin plugin(L"convention", test::TestPluginPath(test::kThisProcessor, L"convention"), folder / L"Folivex.ini");
    ASSERT_TRUE(plugin.Loaded());
    const TWdxPlugin::ContentGetSupportedFieldProc supportedField = plugin.ContentGetSupportedField();
    const TWdxPlugin::ContentGetValueProc value = plugin.ContentGetValue();
    const TWdxPlugin::ContentGetValueWProc valueW = plugin.ContentGetValueW();
    ASSERT_TRUE(supportedField && value && valueW);

    std::string names[] = {"a", "C:\\files\\report.txt", "Zeta 2.bin"};
    std::wstring wideNames[] = {L"a", L"C:\\files\\report.txt", L"\u00dcbersicht.ini"};
    int wrongFields = 0, wrongValues = 0, wrongValuesW = 0;
    long long results = 0, expectedResults = 0;  // a local that lives across all calls
    for (int i = 0; i < kCalls; ++i) {
        const int field = i % 4, unit = i % 5, maxLen = 16 + i % 300, flags = i % 3;
        char name[64] = {}, units[64] = {};
        const int kind = supportedField(field, name, units, maxLen);
        if (field < 3 ? kind != 1 + (field * 7 + maxLen) % 11 || std::string(name) != "field" + std::to_string(field) ||
                            std::string(units) != "units" + std::to_string(maxLen)
                      : kind != 0)
            ++wrongFields;

        std::string& ansi = names[i % 3];
        int got = 0;
        int result = value(ansi.data(), field, unit, &got, maxLen, flags);
        if (result != field - unit + maxLen - flags ||
            got != Mix(static_cast<unsigned char>(ansi[0]), static_cast<int>(ansi.size()), field, unit, maxLen, flags))
            ++wrongValues;
        results += result;
        expectedResults += field - unit + maxLen - flags;

        std::wstring& wide = wideNames[i % 3];
        got = 0;
        result = valueW(wide.data(), field, unit, &got, maxLen, flags);
        if (result != -(field - unit + maxLen - flags) ||
            got != Mix(wide[0], static_cast<int>(wide.size()), field, unit, maxLen, flags))
            ++wrongValuesW;
    }
    EXPECT_EQ(wrongFields, 0);
    EXPECT_EQ(wrongValues, 0);
    EXPECT_EQ(wrongValuesW, 0);
    EXPECT_EQ(results, expectedResults);
}
