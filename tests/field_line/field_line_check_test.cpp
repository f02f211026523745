// Judging a file-information line against the plugins' own fields.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "test_support.h"
#include "wdx_host/field_line_check.h"

namespace folivex {
namespace {

// Entry 0 lists its fields, 1 is still being asked, 2 could not tell them (it hung), 3 lists
// fields whose names share a start.
const TPluginEntryArray kPlugins = {
    {L"Alpha.wdx64", L"c:\\p\\alpha.wdx64"},
    {L"Slow.wdx64", L"c:\\p\\slow.wdx64"},
    {L"Stuck.wdx64", L"c:\\p\\stuck.wdx64"},
    {L"Nest.wdx64", L"c:\\p\\nest.wdx64"},
};

// Keyed by position in kPlugins. Index 1 is left out on purpose of the lookup below: a plugin
// without an entry is one still being asked.
const std::map<size_t, PluginFieldList> kKnown = {
    {0,
     {FieldListOutcome::Listed,
      {{L"Name", L"", FieldType::String},
       {L"Size", L"B|KB|MB", FieldType::Numeric64},
       {L"Count", L"", FieldType::Numeric32},
       {L"Kind", L"File|Folder", FieldType::MultipleChoice},
       {L"Taken", L"", FieldType::DateTime},
       {L"Done", L"yes|no", FieldType::Boolean}}}},
    {2, {FieldListOutcome::Hung, {}}},
    {3, {FieldListOutcome::Listed, {{L"Size", L"B", FieldType::Numeric64}, {L"Size.Disk", L"KB", FieldType::Numeric64}}}},
};

// Null means "no answer yet" and makes the tokens wait; an entry with an outcome other than Listed
// is an answer, though without fields. The pointer stays valid because kKnown is never changed.
const PluginFieldList* Known(size_t index) {
    const auto at = kKnown.find(index);
    return at == kKnown.end() ? nullptr : &at->second;
}

// One problem as "Kind piece|plugin|field|unit".
std::string Describe(const FieldLineProblem& p) {
    // Indexed by the numeric value of the kind, so the names must stand in the order of the
    // FieldLineProblemKind enumerators; a kind added there needs its name at the same place here.
    static const char* const kinds[] = {"NotAToken", "UnknownPlugin", "UnknownField", "UnknownUnit", "UnitOnChoice",
                                        "Unknowable"};
    std::string out = std::string(kinds[static_cast<int>(p.kind)]) + " " + test::Narrow(p.piece) + "|" +
                      test::Narrow(p.plugin) + "|" + test::Narrow(p.field) + "|" + test::Narrow(p.unit);
    // The reason is shown for this kind alone, so the expected texts of the others carry no
    // suffix.
    if (p.kind == FieldLineProblemKind::FieldsUnknowable) out += p.why == FieldListOutcome::Hung ? " hung" : " other";
    return out;
}

struct Case {
    const wchar_t* line;
    // In the order reported, since the vectors are compared element by element.
    std::vector<std::string> problems;
    // Positions in kPlugins, each named once even if several tokens wait for it.
    std::vector<size_t> waitingFor;
};

TEST(FieldLineCheck, JudgesEachPieceAsThePackerReadsIt) {
    const Case cases[] = {
        {L"", {}, {}},
        {L";;", {}, {}},
        {L"@Mod=Name@Alpha.wdx64;@Mod=Size.KB@Alpha.wdx64;@Mod=Kind@Alpha.wdx64;@Mod=Taken@Alpha.wdx64;", {}, {}},
        {L"@Mod=Size@aLPHA.WDX64", {}, {}},  // plugin names ignore ASCII case
        {L"@Mod=size@Alpha.wdx64", {"UnknownField @Mod=size@Alpha.wdx64|Alpha.wdx64|size|"}, {}},
        {L"@Mod=Colour.Red@Alpha.wdx64", {"UnknownField @Mod=Colour.Red@Alpha.wdx64|Alpha.wdx64|Colour.Red|"}, {}},
        {L"@Mod=Size.GB@Alpha.wdx64", {"UnknownUnit @Mod=Size.GB@Alpha.wdx64|Alpha.wdx64|Size|GB"}, {}},
        {L"@Mod=Size.@Alpha.wdx64", {"UnknownField @Mod=Size.@Alpha.wdx64|Alpha.wdx64|Size.|"}, {}},
        {L"@Mod=Count.B@Alpha.wdx64", {"UnknownUnit @Mod=Count.B@Alpha.wdx64|Alpha.wdx64|Count|B"}, {}},
        {L"@Mod=Name.KB@Alpha.wdx64", {"UnknownUnit @Mod=Name.KB@Alpha.wdx64|Alpha.wdx64|Name|KB"}, {}},
        {L"@Mod=Kind.File@Alpha.wdx64", {"UnitOnChoice @Mod=Kind.File@Alpha.wdx64|Alpha.wdx64|Kind|File"}, {}},
        // Only number fields have units, whatever string another type comes with.
        {L"@Mod=Done.yes@Alpha.wdx64", {"UnknownUnit @Mod=Done.yes@Alpha.wdx64|Alpha.wdx64|Done|yes"}, {}},
        {L"@Mod=Name@Beta.wdx64", {"UnknownPlugin @Mod=Name@Beta.wdx64|Beta.wdx64||"}, {}},
        {L"@Mod=Name@Alpha.wdx", {"UnknownPlugin @Mod=Name@Alpha.wdx|Alpha.wdx||"}, {}},
        {L"Name@Alpha.wdx64", {"NotAToken Name@Alpha.wdx64|||"}, {}},
        {L"@mod=Name@Alpha.wdx64", {"NotAToken @mod=Name@Alpha.wdx64|||"}, {}},
        {L"@Mod=Name", {"NotAToken @Mod=Name|||"}, {}},
        {L"@Mod=@Alpha.wdx64", {"NotAToken @Mod=@Alpha.wdx64|||"}, {}},
        {L"@Mod=Name@", {"NotAToken @Mod=Name@|||"}, {}},
        {L" @Mod=Name@Alpha.wdx64", {"NotAToken  @Mod=Name@Alpha.wdx64|||"}, {}},
        // A plugin still being asked: its tokens wait, the others are judged.
        {L"@Mod=A@Slow.wdx64;@Mod=Size.GB@Alpha.wdx64;@Mod=B@slow.wdx64",
         {"UnknownUnit @Mod=Size.GB@Alpha.wdx64|Alpha.wdx64|Size|GB"},
         {1}},
        // A plugin that could not tell its fields is named once, its tokens not judged.
        {L"@Mod=A@Stuck.wdx64;@Mod=B@STUCK.wdx64;x", {"Unknowable |Stuck.wdx64|| hung", "NotAToken x|||"}, {}},
        // A unit is looked for under every field its text can start with.
        {L"@Mod=Size.Disk.KB@Nest.wdx64;@Mod=Size.B@Nest.wdx64;@Mod=Size.Disk@Nest.wdx64", {}, {}},
        {L"@Mod=Size.Disk.MB@Nest.wdx64", {"UnknownUnit @Mod=Size.Disk.MB@Nest.wdx64|Nest.wdx64|Size.Disk|MB"}, {}},
        // A field holding "@": the last "@" starts the plugin part.
        {L"@Mod=a@b@Alpha.wdx64", {"UnknownField @Mod=a@b@Alpha.wdx64|Alpha.wdx64|a@b|"}, {}},
    };
    for (const Case& c : cases) {
        const FieldLineJudgement j = JudgeFieldLine(c.line, kPlugins, Known);
        std::vector<std::string> problems;
        for (const FieldLineProblem& p : j.problems) problems.push_back(Describe(p));
        // The line is added to the message because one loop runs all the cases.
        EXPECT_EQ(problems, c.problems) << test::Narrow(c.line);
        EXPECT_EQ(j.waitingFor, c.waitingFor) << test::Narrow(c.line);
    }
}

// An unknown field names the plugin's field it most likely means: the same in other letter
// case, or one a slip or two of typing away; nothing when no field is that near. Each problem
// says where its piece starts in the line.
TEST(FieldLineCheck, AnUnknownFieldNamesTheNearestFieldOfThePlugin) {
    const PluginFieldList fields{FieldListOutcome::Listed,
                                 {{L"Size", L"B|KB|MB", FieldType::Numeric64},
                                  {L"Document title", L"", FieldType::String},
                                  {L"Modified", L"", FieldType::Date},
                                  {L"Extension", L"", FieldType::String},
                                  {L"Stze", L"", FieldType::String}}};
    const TPluginEntryArray plugins = {{L"Doc.wdx64", L"c:\\doc.wdx64"}};
    struct Case {
        const wchar_t* field;
        const char* nearField;
        bool caseOnly;
    };
    const Case cases[] = {
        {L"document title", "Document title", true},
        {L"SIZE", "Size", true},
        {L"size.kb", "Size.KB", true},    // a unit written in other case too
        {L"Sise", "Size", false},         // one letter wrong
        {L"Modifed", "Modified", false},  // one left out
        {L"Extnesion", "Extension", false},  // two swapped
        {L"Documnt titel", "Document title", false},
        {L"Sixe.KB", "Size.KB", false},
        {L"Szie", "Size", false},          // equally near "Stze": the plugin's first wins
        {L"Groesse", "", false},           // another word, not a slip: nothing near
        {L"Colour", "", false},
        {L"Sz", "", false},                // two edits are too many for so short a name
    };
    for (const Case& c : cases) {
        const std::wstring line = std::wstring(L"x;@Mod=") + c.field + L"@Doc.wdx64";
        const FieldLineJudgement j = JudgeFieldLine(line, plugins, [&](size_t) { return &fields; });
        ASSERT_EQ(j.problems.size(), 2u) << test::Narrow(c.field);
        const FieldLineProblem& p = j.problems[1];
        EXPECT_EQ(p.kind, FieldLineProblemKind::UnknownField) << test::Narrow(c.field);
        EXPECT_EQ(test::Narrow(p.nearField), c.nearField) << test::Narrow(c.field);
        EXPECT_EQ(p.caseOnly, c.caseOnly) << test::Narrow(c.field);
        EXPECT_EQ(j.problems[0].at, 0u);
        EXPECT_EQ(p.at, 2u);
    }
}

TEST(FieldLineCheck, AHundredTokensOfTenPluginsAskEachPluginOnce) {
    TPluginEntryArray plugins;
    std::wstring line;
    for (int p = 0; p < 10; ++p) plugins.push_back({L"P" + std::to_wstring(p) + L".wdx64", L"c:\\p" + std::to_wstring(p)});
    // Token t goes to plugin t % 10, so F13 asks P3 and each plugin is named by ten tokens.
    for (int t = 0; t < 100; ++t) line += L"@Mod=F" + std::to_wstring(t) + L"@P" + std::to_wstring(t % 10) + L".wdx64;";
    // A lookup that knows nothing makes all the tokens wait: no problem may be reported yet, and
    // the hundred tokens come down to ten indexes.
    const FieldLineJudgement waiting = JudgeFieldLine(line, plugins, [](size_t) { return nullptr; });
    EXPECT_TRUE(waiting.problems.empty());
    EXPECT_EQ(waiting.waitingFor, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    PluginFieldList list{FieldListOutcome::Listed, {}};
    // Lists F0, F2 and so on up to F98, fifty fields, and the one list is handed out for all ten
    // plugins.
    for (int t = 0; t < 100; t += 2) list.fields.push_back({L"F" + std::to_wstring(t), L"", FieldType::String});
    const FieldLineJudgement judged = JudgeFieldLine(line, plugins, [&](size_t) { return &list; });
    EXPECT_TRUE(judged.waitingFor.empty());
    ASSERT_EQ(judged.problems.size(), 50u);  // every odd field is unknown
    // Problems follow the line from left to right: F0 is known, so the first is token 1, which
    // names plugin 1 % 10.
    EXPECT_EQ(judged.problems[0].field, L"F1");
    EXPECT_EQ(judged.problems[0].plugin, L"P1.wdx64");
}

}  // namespace
}  // namespace folivex
