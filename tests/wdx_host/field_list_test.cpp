// A plugin's own field list, asked in the plugin-check child: the entries offered, the bounds
// on what a plugin may answer, the time limit, and the caller answering its messages meanwhile.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "prober.h"
#include "test_support.h"
#include "wdx_host/field_cache.h"
#include "wdx_host/field_entries.h"
#include "wdx_host/isolated_check.h"
#include "wdx_host/pe_image.h"
#include "wdx_test_plugins.h"

using namespace folivex;

namespace {

// The folder names of the test plugins: an x64 build takes its own from "x64" and the foreign one
// from "x86", an x86 build the other way round.
const std::wstring kOwn = kBuildMachine == kMachineX64 ? L"x64" : L"x86";
const std::wstring kForeign = kBuildMachine == kMachineX64 ? L"x86" : L"x64";

// Lets a failed comparison print words instead of numbers. An outcome without a case here becomes
// "?", and two such outcomes would compare as equal, so a new enumerator needs its own line.
const char* OutcomeName(FieldListOutcome outcome) {
    switch (outcome) {
        case FieldListOutcome::Listed: return "listed";
        case FieldListOutcome::Missing: return "missing";
        case FieldListOutcome::Foreign: return "foreign";
        case FieldListOutcome::NotLoadable: return "not loadable";
        case FieldListOutcome::Hung: return "hung";
        case FieldListOutcome::Crashed: return "crashed";
        case FieldListOutcome::OverMemory: return "over memory";
        case FieldListOutcome::Abandoned: return "abandoned";
    }
    return "?";
}

// The comma goes before an entry once there is text, so {"Size", "Size.B"} gives "Size,Size.B". An
// empty entry at the very front would leave no trace.
std::string Joined(const std::vector<std::wstring>& entries) {
    std::string text;
    for (const std::wstring& entry : entries) text += (text.empty() ? "" : ",") + test::Narrow(entry);
    return text;
}

// The types as the plugin reported them, by the interface's numbers.
std::string Types(const std::vector<PluginField>& fields) {
    std::string text;
    for (const PluginField& field : fields) text += (text.empty() ? "" : ",") + std::to_string(static_cast<int>(field.type));
    return text;
}

// The first "8" stands before the loop, which therefore starts at 1; the text holds
// kMaxPluginFields eights, the type the endless plugin returns for each index.
std::string EndlessTypes() {
    std::string text = "8";
    for (int i = 1; i < kMaxPluginFields; ++i) text += ",8";
    return text;
}

// Repeats the plugin's own "F%d" naming from index 0. Its fields have no units, so each gives a
// single entry.
std::string EndlessEntries() {
    std::vector<std::wstring> entries;
    for (int i = 0; i < kMaxPluginFields; ++i) entries.push_back(L"F" + std::to_wstring(i));
    return Joined(entries);
}

// Every case asks one plugin in a child, with a fresh Prober measuring whether this thread still
// answers, then turns the reported fields into entries and compares both stages. Members a case
// leaves out expect an empty type list, no surplus and nothing left out, so a partial list from a
// failing plugin would be noticed.
TEST(PluginFields, EachPluginGivesItsListOrAnOutcomeWithinTheTimeLimitWhileTheCallerAnswers) {
    test::TempDir folder;
    const std::wstring ini = folder / L"Folivex.ini";
    const std::wstring longName(kFieldTextLength - 1, L'L');  // fills the buffer to its last byte
    // Shortens the wait for the hanging plugins. The setting outlives this test, hence the reset
    // at its end.
    SetPluginTimeLimit(3000);
    struct Case {
        std::wstring path;
        FieldListOutcome outcome;
        std::string entries;
        std::string types;
        bool more = false;  // the plugin named more than were taken
        int leftOut = 0;    // entries a token cannot hold
        std::string reasons;
    } cases[] = {
        {test::TestPluginPath(kOwn, L"all_exports"), FieldListOutcome::Listed,
         // Units on the number types (1-3) only; the multiple choice (7) and the others alone.
         "Count,Count.pcs,Count.dozen,Size,Size.B,Size.KB,Size.MB,Ratio,Ratio.%,Ratio.permille,Day,Clock,Hidden,"
         "Kind,Name,Text,Stamp,Wide," + test::Narrow(longName),
         "1,2,3,4,5,6,7,8,9,10,11,8"},
        {test::TestPluginPath(kOwn, L"endless_fields"), FieldListOutcome::Listed, EndlessEntries(), EndlessTypes(), true},
        // Five fields and four units a token cannot hold; an empty name is no field.
        {test::TestPluginPath(kOwn, L"bad_names"), FieldListOutcome::Listed,
         "Size,Size.ok,Good," + std::string(255, 'M') + "," + std::string(255, 'M') + "." + std::string(255, 'u'),
         "8,8,8,8,8,2,8,1", false, 9, "@;|=\\r"},
        {test::TestPluginPath(kOwn, L"crash_in_fields"), FieldListOutcome::Crashed, ""},
        {test::TestPluginPath(kOwn, L"hang_in_fields"), FieldListOutcome::Hung, ""},
        {test::TestPluginPath(kOwn, L"hang_in_attach"), FieldListOutcome::Hung, ""},
        {test::TestPluginPath(kOwn, L"no_supported_field"), FieldListOutcome::NotLoadable, ""},
        {test::TestPluginPath(kForeign, L"all_exports"), FieldListOutcome::Foreign, ""},
        {folder / L"missing.wdx64", FieldListOutcome::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::Narrow(c.path));
        test::Prober prober;
        const DWORD start = GetTickCount();
        const PluginFieldList list = ListPluginFieldsInChild(ini, c.path, test::Prober::Wait);
        // Unsigned subtraction stays right even if the tick count wraps between the two readings.
        const DWORD took = GetTickCount() - start;
        prober.Stop();
        EXPECT_STREQ(OutcomeName(list.outcome), OutcomeName(c.outcome));
        // Unusable names are dropped here, not in the child's answer: for bad_names the types
        // still list eight fields, while only Size, Good and the long name yield entries.
        const FieldEntryList offered = FieldEntries(list.fields);
        EXPECT_EQ(Joined(offered.entries), c.entries);
        EXPECT_EQ(Types(list.fields), c.types);
        EXPECT_EQ(list.more, c.more);
        EXPECT_EQ(offered.leftOut, c.leftOut);
        // Each offending character appears once, in the order first met: bad_names has nine
        // entries left out but only five reasons, as its units repeat characters its field names
        // already gave.
        std::string reasons;
        for (const TokenNameCheck& reason : offered.reasons)
            reasons += reason.offending == L'\r' ? std::string("\\r") : test::Narrow(std::wstring(1, reason.offending));
        EXPECT_EQ(reasons, c.reasons);
        // Bounded by the plugin's time limit, far below the child's own one (60 s).
        EXPECT_LT(took, 30000u);
        EXPECT_EQ(prober.Missed(), 0) << "answered " << prober.Answered();
    }
    SetPluginTimeLimit(10000);
}

TEST(PluginFields, PluginsAskedTogetherAnswerInOrderAsTheyComeAndEachIsBlamedAlone) {
    test::TempDir folder;
    const std::wstring ini = folder / L"Folivex.ini";
    SetPluginTimeLimit(3000);
    // After a crash, a hang and a plugin that keeps the child from starting, the plugins after
    // them are still asked (by a fresh child) and answer as they would alone.
    const struct {
        std::wstring path;
        FieldListOutcome outcome;
        size_t fields;
    } cases[] = {
        {test::TestPluginPath(kOwn, L"all_exports"), FieldListOutcome::Listed, 12},
        {test::TestPluginPath(kOwn, L"crash_in_fields"), FieldListOutcome::Crashed, 0},
        {folder / L"missing.wdx64", FieldListOutcome::Missing, 0},
        {test::TestPluginPath(kOwn, L"no_supported_field"), FieldListOutcome::NotLoadable, 0},
        {test::TestPluginPath(kOwn, L"hang_in_fields"), FieldListOutcome::Hung, 0},
        {test::TestPluginPath(kForeign, L"all_exports"), FieldListOutcome::Foreign, 0},
        {test::TestPluginPath(kOwn, L"endless_fields"), FieldListOutcome::Listed, static_cast<size_t>(kMaxPluginFields)},
        {test::TestPluginPath(kOwn, L"hang_in_attach"), FieldListOutcome::Hung, 0},
        {test::TestPluginPath(kOwn, L"all_exports"), FieldListOutcome::Listed, 12},
    };
    std::vector<std::wstring> paths;
    for (const auto& c : cases) paths.push_back(c.path);
    std::vector<size_t> told;
    std::vector<std::string> toldOutcomes(paths.size());
    test::Prober prober;
    const std::vector<PluginFieldList> lists =
        ListPluginsFieldsInChild(ini, paths, test::Prober::Wait, {}, [&](size_t index, const PluginFieldList& list) {
            told.push_back(index);
            toldOutcomes[index] = OutcomeName(list.outcome);
        });
    prober.Stop();
    ASSERT_EQ(lists.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(OutcomeName(lists[i].outcome), OutcomeName(cases[i].outcome));
        EXPECT_EQ(toldOutcomes[i], OutcomeName(cases[i].outcome));
        EXPECT_EQ(lists[i].fields.size(), cases[i].fields);
        EXPECT_EQ(lists[i].more, i == 6);
    }
    // Each told once: those needing no child first, then the others in the order asked.
    EXPECT_EQ(told, (std::vector<size_t>{2, 5, 0, 1, 3, 4, 6, 7, 8}));
    EXPECT_EQ(prober.Missed(), 0);

    // Given up: what was not answered yet reads abandoned and is not told.
    told.clear();
    const std::vector<PluginFieldList> abandoned = ListPluginsFieldsInChild(
        ini, {folder / L"missing.wdx64", test::TestPluginPath(kOwn, L"hang_in_fields")}, {}, [] { return false; },
        [&](size_t index, const PluginFieldList&) { told.push_back(index); });
    EXPECT_STREQ(OutcomeName(abandoned[0].outcome), "missing");
    EXPECT_STREQ(OutcomeName(abandoned[1].outcome), "abandoned");
    EXPECT_EQ(told, std::vector<size_t>{0});
    SetPluginTimeLimit(10000);
}

TEST(PluginFields, AFileIsAskedOncePerWriteTimeAndAnAbandonedQuestionIsNotKept) {
    test::TempDir folder;
    const std::wstring ini = folder / L"Folivex.ini";
    const std::wstring plugin = folder / L"p.wdx64";
    ASSERT_TRUE(CopyFileW(test::TestPluginPath(kOwn, L"all_exports").c_str(), plugin.c_str(), FALSE));
    PluginFieldCache cache;

    PluginFieldList abandoned = cache.Fields(ini, plugin, {}, [] { return false; });
    EXPECT_STREQ(OutcomeName(abandoned.outcome), "abandoned");
    EXPECT_EQ(cache.Questions(), 1);

    EXPECT_EQ(cache.Fields(ini, plugin).fields.size(), 12u);
    EXPECT_EQ(cache.Fields(ini, folder / L".\\P.WDX64").fields.size(), 12u);  // the same file
    EXPECT_EQ(cache.Questions(), 2);

    // Replaced on disk: asked anew.
    HANDLE file = CreateFileW(plugin.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME later{};
    GetFileTime(file, nullptr, nullptr, &later);
    later.dwHighDateTime += 1;
    SetFileTime(file, nullptr, nullptr, &later);
    CloseHandle(file);
    EXPECT_EQ(cache.Fields(ini, plugin).fields.size(), 12u);
    EXPECT_EQ(cache.Questions(), 3);

    // Asked with another file: the known one is told at once, only the other is asked.
    const std::wstring other = folder / L"q.wdx64";
    ASSERT_TRUE(CopyFileW(test::TestPluginPath(kOwn, L"endless_fields").c_str(), other.c_str(), FALSE));
    std::vector<size_t> told;
    const std::vector<PluginFieldList> both =
        cache.Fields(ini, {other, plugin}, {}, {}, [&](size_t index, const PluginFieldList&) { told.push_back(index); });
    EXPECT_EQ(told, (std::vector<size_t>{1, 0}));
    EXPECT_EQ(both[0].fields.size(), static_cast<size_t>(kMaxPluginFields));
    EXPECT_EQ(both[1].fields.size(), 12u);
    EXPECT_EQ(cache.Questions(), 4);
}

}  // namespace
