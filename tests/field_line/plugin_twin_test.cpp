// Which plugin a token's plugin name stands for in each build: name.wdx and its twin name.wdx64.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "test_support.h"
#include "wdx_host/plugin_twin.h"

namespace folivex {
namespace {

// The list as an import on x64 leaves it beside a scan: "solo" only as .wdx, its twin lying
// beside it on disk; "pair" listed in both forms; "lone64" listed only as its twin; "moved"
// listed with a file of another name.
const TPluginEntryArray kPlugins = {
    {L"Solo.wdx", L"%P%\\solo.wdx"},
    {L"pair.wdx", L"c:\\x86\\pair.wdx"},
    {L"Pair.WDX64", L"c:\\x64\\pair.wdx64"},
    {L"lone64.wdx64", L"c:\\x64\\lone64.wdx64"},
    {L"moved.wdx", L"c:\\p\\moved.dll"},
    {L"nofile.wdx", L"c:\\p\\nofile.wdx"},
};
const std::set<std::wstring> kFilesOnDisk = {L"c:\\p\\solo.wdx64", L"c:\\p\\moved.dll64"};

std::wstring Resolve(const std::wstring& path) {
    return path.rfind(L"%P%", 0) == 0 ? L"c:\\p" + path.substr(3) : path;
}

TEST(PluginTwins, X64ReadsNameWdxAsItsTwinAndX86ReadsNamesAsWritten) {
    struct Case {
        const wchar_t* token;
        const wchar_t* on64;  // "Name|Path" of the entry judged, "" for none
        const wchar_t* on86;
    };
    const Case cases[] = {
        {L"solo.wdx", L"Solo.wdx64|c:\\p\\solo.wdx64", L"Solo.wdx|%P%\\solo.wdx"},  // the twin beside it
        {L"PAIR.wdx", L"Pair.WDX64|c:\\x64\\pair.wdx64", L"pair.wdx|c:\\x86\\pair.wdx"},  // the listed twin
        {L"pair.wdx64", L"Pair.WDX64|c:\\x64\\pair.wdx64", L"Pair.WDX64|c:\\x64\\pair.wdx64"},
        {L"lone64.wdx", L"lone64.wdx64|c:\\x64\\lone64.wdx64", L""},  // x86: no plugin of that name
        {L"lone64.wdx64", L"lone64.wdx64|c:\\x64\\lone64.wdx64", L"lone64.wdx64|c:\\x64\\lone64.wdx64"},
        {L"moved.wdx", L"moved.wdx|c:\\p\\moved.dll", L"moved.wdx|c:\\p\\moved.dll"},  // not a .wdx file
        {L"nofile.wdx", L"nofile.wdx|c:\\p\\nofile.wdx", L"nofile.wdx|c:\\p\\nofile.wdx"},  // no twin on disk
        {L"other.wdx", L"", L""},
        {L"solo", L"", L""},
    };
    for (const bool build64 : {true, false}) {
        std::vector<std::wstring> asked;
        PluginTwins twins(kPlugins, build64, Resolve, [&](const std::wstring& path) {
            asked.push_back(path);
            return kFilesOnDisk.count(path) > 0;
        });
        for (const Case& c : cases) {
            const std::optional<size_t> index = twins.Find(c.token);
            const std::wstring found =
                index ? twins.Entries()[*index].Name + L"|" + twins.Entries()[*index].Path : L"";
            EXPECT_EQ(test::Narrow(found), test::Narrow(build64 ? c.on64 : c.on86))
                << test::Narrow(c.token) << (build64 ? " on x64" : " on x86");
        }
        // The list's own entries keep their places; a twin found on disk is added once.
        ASSERT_GE(twins.Entries().size(), kPlugins.size());
        EXPECT_EQ(test::Narrow(twins.Entries()[0].Name), "Solo.wdx");
        EXPECT_EQ(twins.Entries().size(), kPlugins.size() + (build64 ? 1 : 0));
        EXPECT_EQ(twins.Find(L"Solo.wdx"), twins.Find(L"solo.WDX"));
        EXPECT_EQ(twins.Entries().size(), kPlugins.size() + (build64 ? 1 : 0));
        if (!build64) EXPECT_TRUE(asked.empty());  // the x86 build looks for no twin
    }
}

}  // namespace
}  // namespace folivex
