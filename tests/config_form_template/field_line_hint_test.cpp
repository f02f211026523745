// The hint under line 5 ("5. Dateiinformation:"): the line's tokens judged against the fields
// the plugins name, as the user types, in the selected language; the line and the file as
// they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "config_form/field_line_asker.h"
#include "form_harness.h"
#include "language_catalog/translation_keys.h"
#include "screen_reader.h"
#include "template_fixture.h"
#include "wdx_host/isolated_check.h"
#include "wdx_test_plugins.h"

namespace folivex {
namespace {

using test::Narrow;
using test::ReadBytes;
using test::TemplateWindow;
using test::WriteBytes;

const std::wstring kSuffix = test::PluginExtension(test::kThisProcessor);
const std::wstring kOtherSuffix = test::PluginExtension(test::kOtherProcessor);

std::vector<TranslationKey> AllKeys() {
    std::vector<TranslationKey> all(kTranslationKeys.begin(), kTranslationKeys.end());
    all.insert(all.end(), kWindowTexts.begin(), kWindowTexts.end());
    return all;
}

// "<Section.Key>" and the arguments, as the marker language file words a text.
std::wstring Marker(const TranslationKey& k, std::initializer_list<std::wstring> args = {}) {
    std::wstring text = L"<" + std::wstring(k.section) + L"." + k.key + L">";
    for (const std::wstring& arg : args) text += L" " + arg;
    return text;
}

std::string MarkerFile() {
    return test::MarkerLanguageFile(
        AllKeys(),
        [](const TranslationKey& k) {
            std::wstring text = Marker(k);
            for (int i = 1; i <= 9; ++i)
                if (std::wstring(k.germanDefault).find(L"%" + std::to_wstring(i)) != std::wstring::npos)
                    text += L" %" + std::to_wstring(i);
            return text;
        },
        "Language=Marker\r\n");
}

std::wstring Plugin(const wchar_t* variant, const std::wstring& processor = test::kThisProcessor) {
    return test::TestPluginPath(processor, variant);
}

// Plugins that hang are given up sooner here than in the program.
struct PluginTimeLimit {
    PluginTimeLimit() { SetPluginTimeLimit(1500); }
    ~PluginTimeLimit() { SetPluginTimeLimit(10000); }
};

// Starts the window in the marker language with these plugin list lines and the scheme
// "Kept", whose line 5 holds `line`, on the template page.
TConfigForm& StartMarked(TemplateWindow& w, const std::string& pluginLines, const std::string& line = "",
                         const std::string& moreMain = "", const std::string& moreSchemes = "") {
    CreateDirectoryW((w.harness.Dir() / L"lng").c_str(), nullptr);
    WriteBytes(w.harness.Dir() / L"lng\\Marker.lng", MarkerFile());
    TConfigForm& f = w.Start("Language=Marker.lng\r\nLastScheme=Kept\r\nCheckBeforeSave=0\r\n" + moreMain +
                                 "[PluginList]\r\n" + pluginLines,
                             "[Kept]\r\nUse=e\r\nWdxInfo=" + line + "\r\n" + moreSchemes);
    f.Pages->SetActivePage(f.TemplatePage);
    ui::ProcessPendingMessages();
    return f;
}

// Types the text over line 5's whole text, as a paste does.
void TypeLine(ui::Memo& memo, const std::wstring& text) {
    SendMessageW(memo.Handle(), EM_SETSEL, 0, -1);
    SendMessageW(memo.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

bool Asking(const std::wstring& hint) { return hint.find(Marker(keys::LineCheckAsking)) != std::wstring::npos; }

// Handles messages until the hint no longer says that plugins are being asked.
std::wstring SettledHint(const ui::Label& hint) {
    const DWORD start = GetTickCount();
    while (Asking(hint.Text())) {
        if (GetTickCount() - start > 60000) {
            ADD_FAILURE() << "still asking: " << Narrow(hint.Text());
            break;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        ui::ProcessPendingMessages();
    }
    return hint.Text();
}

std::string PluginLine(const std::wstring& name, const std::wstring& path) { return Narrow(name + L"=" + path) + "\r\n"; }

TEST(FieldLineHint, NamesWhatIsWrongWithTheTokensAndChangesNothing) {
    PluginTimeLimit shortLimit;
    TemplateWindow w;
    const std::wstring fields = L"Fields" + kSuffix, other = L"Other" + kOtherSuffix, stuck = L"Stuck" + kSuffix;
    TConfigForm& f = StartMarked(w, PluginLine(fields, Plugin(L"line_fields")) +
                                        PluginLine(other, Plugin(L"all_exports", test::kOtherProcessor)) +
                                        PluginLine(stuck, Plugin(L"hang_in_fields")));
    TemplateEditor& t = f.Template();
    ui::Memo& line5 = *t.LineMemos[4];
    const std::string schemeBytes = ReadBytes(w.SchemePath());
    const auto token = [&](const std::wstring& field, const std::wstring& plugin) { return L"@Mod=" + field + L"@" + plugin; };
    struct Case {
        const char* name;
        std::wstring line;
        std::wstring hint;
    };
    const Case cases[] = {
        {"good tokens", token(L"Size.KB", fields) + L";" + token(L"Kind", fields) + L";" + token(L"Name", fields), L""},
        {"unknown field", token(L"Colour", fields), Marker(keys::LineCheckUnknownField, {L"Colour", fields})},
        {"unknown unit", token(L"Size.GB", fields), Marker(keys::LineCheckUnknownUnit, {L"Size", L"GB"})},
        {"misspelt field", token(L"Sise", fields), Marker(keys::LineCheckNearField, {L"Sise", fields, L"Size"})},
        {"field in other letter case", token(L"kIND", fields), Marker(keys::LineCheckCaseField, {L"kIND", fields, L"Kind"})},
        {"unit on a multiple choice", token(L"Kind.File", fields), Marker(keys::LineCheckChoiceUnit, {L"Kind"})},
        {"unknown plugin", token(L"Size", L"Nope" + kSuffix), Marker(keys::LineCheckUnknownPlugin, {L"Nope" + kSuffix})},
        {"plugin name in other case", token(L"Size.MB", L"fIELDS" + kSuffix), L""},
        {"not a token", L"Size@" + fields, Marker(keys::LineCheckNotToken, {L"Size@" + fields})},
        {"empty line", L"", L""},
        {"other processor, said once", token(L"Size", other) + L";" + token(L"Any", other),
         Marker(keys::LineCheckUnknowable, {other, Marker(keys::LineCheckForeign)})},
        {"hanging plugin", token(L"Size", stuck), Marker(keys::LineCheckUnknowable, {stuck, Marker(keys::LineCheckHung)})},
        {"two problems, both listed", L"x;" + token(L"Colour", fields),
         Marker(keys::LineCheckSeveral,
                {L"2", Marker(keys::LineCheckNotToken, {L"x"}) + L" " +
                           Marker(keys::LineCheckUnknownField, {L"Colour", fields})})},
        {"several problems, the first two listed",
         L"x;" + token(L"Colour", fields) + L";" + token(L"Size.GB", fields) + L";" + token(L"Size", L"Nope" + kSuffix),
         Marker(keys::LineCheckSeveral,
                {L"4", Marker(keys::LineCheckNotToken, {L"x"}) + L" " +
                           Marker(keys::LineCheckUnknownField, {L"Colour", fields}) + L" \u2026"})},
    };
    test::ScreenReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeLine(line5, c.line);
        EXPECT_EQ(Narrow(SettledHint(*t.FieldLineHint)), Narrow(c.hint));
        EXPECT_EQ(Narrow(reader.Read(t.FieldLineHint->Handle()).description), Narrow(c.hint));
        EXPECT_EQ(Narrow(reader.Read(line5.Handle()).description), Narrow(c.hint));
        EXPECT_EQ(line5.Text(), c.line);
        EXPECT_EQ(ReadBytes(w.SchemePath()), schemeBytes);
    }
    // Saving is not held up by a bad line, and stores it as typed.
    TypeLine(line5, token(L"Size.GB", fields));
    w.Dialogs().ExpectMessage(ui::MessageKind::Information, std::nullopt);
    test::Press(*t.SaveSchemeButton);
    EXPECT_EQ(w.Stored(L"Kept").WdxInfo, token(L"Size.GB", fields));
    EXPECT_EQ(t.FieldLineHint->Text(), Marker(keys::LineCheckUnknownUnit, {L"Size", L"GB"}));
}

// The hint's tooltip holds every problem in full, one a line; a click on the hint selects the
// token of its first problem in line 5, each further click that of the next.
TEST(FieldLineHint, EveryProblemCanBeReadInFullAndAClickSelectsItsToken) {
    TemplateWindow w;
    const std::wstring fields = L"Fields" + kSuffix;
    TConfigForm& f = StartMarked(w, PluginLine(fields, Plugin(L"line_fields")));
    TemplateEditor& t = f.Template();
    ui::Memo& line5 = *t.LineMemos[4];
    const std::wstring first = L"@Mod=Sise@" + fields, third = L"@Mod=Colour@" + fields, fourth = L"@Mod=Size@Nope.wdx";
    const std::wstring line = first + L";@Mod=Kind@" + fields + L";" + third + L";" + fourth + L";x";
    TypeLine(line5, line);
    const std::wstring hint = SettledHint(*t.FieldLineHint);
    EXPECT_EQ(hint.find(Marker(keys::LineCheckSeveral)), 0u) << Narrow(hint);
    EXPECT_NE(hint.find(L"\u2026"), std::wstring::npos);  // the hint lists the first two
    EXPECT_EQ(Narrow(t.FieldLineHint->Hint()),
              Narrow(Marker(keys::LineCheckNearField, {L"Sise", fields, L"Size"}) + L"\r\n" +
                     Marker(keys::LineCheckUnknownField, {L"Colour", fields}) + L"\r\n" +
                     Marker(keys::LineCheckUnknownPlugin, {L"Nope.wdx"}) + L"\r\n" +
                     Marker(keys::LineCheckNotToken, {L"x"})));
    const auto selected = [&] {
        DWORD from = 0, to = 0;
        SendMessageW(line5.Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        return line.substr(from, to - from);
    };
    const HWND hintWindow = t.FieldLineHint->Handle();
    const auto click = [&] {
        SendMessageW(GetParent(hintWindow), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hintWindow), STN_CLICKED),
                     reinterpret_cast<LPARAM>(hintWindow));
        ui::ProcessPendingMessages();
    };
    ASSERT_TRUE(GetWindowLongW(hintWindow, GWL_STYLE) & SS_NOTIFY);  // the control reports clicks
    for (const std::wstring& expected : {first, third, fourth, std::wstring(L"x"), first}) {
        click();
        EXPECT_EQ(Narrow(selected()), Narrow(expected));
        EXPECT_EQ(GetFocus(), line5.Handle());
    }
    EXPECT_EQ(line5.Text(), line);
}

TEST(FieldLineHint, FollowsTypingAndNeverShowsTheJudgementOfAnOlderText) {
    TemplateWindow w;
    const std::wstring slow = L"Slow" + kSuffix, fields = L"Fields" + kSuffix;
    TConfigForm& f = StartMarked(w, PluginLine(slow, Plugin(L"line_fields_slow")) + PluginLine(fields, Plugin(L"line_fields")));
    TemplateEditor& t = f.Template();
    ui::Memo& line5 = *t.LineMemos[4];
    // A bad line, then a good one typed: no hint.
    TypeLine(line5, L"@Mod=Colour@" + fields);
    EXPECT_EQ(SettledHint(*t.FieldLineHint), Marker(keys::LineCheckUnknownField, {L"Colour", fields}));
    TypeLine(line5, L"@Mod=Size@" + fields);
    EXPECT_EQ(t.FieldLineHint->Text(), L"");
    // While the slow plugin is asked the hint says so; the text changes meanwhile, and what
    // shows is the judgement of the text in the editor, not of the one the question began with.
    TypeLine(line5, L"@Mod=Colour@" + slow);
    EXPECT_EQ(t.FieldLineHint->Text(), Marker(keys::LineCheckAsking, {slow}));
    TypeLine(line5, L"@Mod=Size.KB@" + slow);
    EXPECT_EQ(SettledHint(*t.FieldLineHint), L"");
    // The answer was for the plugin, and the older text would have been judged by it.
    TypeLine(line5, L"@Mod=Colour@" + slow);
    EXPECT_EQ(t.FieldLineHint->Text(), Marker(keys::LineCheckUnknownField, {L"Colour", slow}));
    // A plugin taken off the list on its page: back on this page, its tokens name no plugin.
    TypeLine(line5, L"@Mod=Size@" + fields);
    EXPECT_EQ(t.FieldLineHint->Text(), L"");
    f.Pages->SetActivePage(f.WdxPage);
    test::ClickListItem(*f.Plugins().PluginListBox, 1);
    test::Press(*f.Plugins().RemovePluginButton);
    f.Pages->SetActivePage(f.TemplatePage);
    ui::ProcessPendingMessages();
    EXPECT_EQ(t.FieldLineHint->Text(), Marker(keys::LineCheckUnknownPlugin, {fields}));
    EXPECT_EQ(line5.Text(), L"@Mod=Size@" + fields);
}

// Handles messages until `done` holds (or a minute has gone).
template <class Done>
bool PumpUntil(const Done& done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > 60000) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        ui::ProcessPendingMessages();
    }
    return true;
}

TEST(FieldLineAsker, AQuestionOnItsWayWhenTheFilesAreForgottenIsAskedAgain) {
    TemplateWindow w;
    TConfigForm& f = StartMarked(w, "");
    const std::wstring ini = w.harness.Dir() / L"Folivex.ini";
    const std::wstring slow = Plugin(L"line_fields_slow");
    PluginFieldCache cache;
    FieldLineAsker asker(f, cache);
    int client = 0;
    // The plugin list changes while the slow plugin is being asked, and the line wants it
    // again: the answer kept is that of a question asked after the change.
    asker.Want(&client, ini, {slow});
    ASSERT_TRUE(PumpUntil([&] { return cache.Questions() == 1; }));
    asker.Forget();
    asker.Want(&client, ini, {slow});
    ASSERT_TRUE(PumpUntil([&] { return asker.Answer(slow) != nullptr; }));
    EXPECT_EQ(cache.Questions(), 2);
    EXPECT_EQ(asker.Answer(slow)->outcome, FieldListOutcome::Listed);
    EXPECT_FALSE(asker.Answer(slow)->fields.empty());
}

TEST(FieldLineHint, ASchemeShownWithAHundredTokensOfTenPluginsAsksEachPluginOnce) {
    TemplateWindow w;
    std::string plugins;
    std::string line;
    for (int p = 0; p <= 10; ++p) {
        const std::wstring file = w.harness.Dir() / (L"p" + std::to_wstring(p) + kSuffix);
        ASSERT_TRUE(CopyFileW(Plugin(L"line_fields").c_str(), file.c_str(), FALSE));
        plugins += PluginLine(L"P" + std::to_wstring(p) + kSuffix, file);
    }
    const char* const fields[] = {"Size", "Size.B", "Size.KB", "Size.MB", "Kind", "Name"};
    for (int i = 0; i < 100; ++i) {
        // One token of the hundred names a unit its field does not have.
        const std::string field = i == 57 ? "Size.TB" : fields[i % 6];
        line += (i ? ";" : "") + std::string("@Mod=") + field + "@P" + std::to_string(i % 10) + Narrow(kSuffix);
    }
    TConfigForm& f = StartMarked(w, plugins, "", "", "[Hundred]\r\nUse=e\r\nWdxInfo=" + line + "\r\n");
    TemplateEditor& t = f.Template();
    DWORD start = GetTickCount();
    t.LoadSchemeIntoEditors(L"Hundred");
    EXPECT_EQ(t.FieldLineHint->Text(), Marker(keys::LineCheckAsking, {L"P0" + kSuffix + L", P1" + kSuffix + L", P2" +
                                                                       kSuffix + L", P3" + kSuffix + L", P4" + kSuffix +
                                                                       L", P5" + kSuffix + L", P6" + kSuffix + L", P7" +
                                                                       kSuffix + L", P8" + kSuffix + L", P9" + kSuffix}));
    EXPECT_EQ(SettledHint(*t.FieldLineHint), Marker(keys::LineCheckUnknownUnit, {L"Size", L"TB"}));
    const DWORD hundred = GetTickCount() - start;
    EXPECT_EQ(t.LineMemos[4]->Text(), std::wstring(line.begin(), line.end()));
    // One plugin not asked before, for scale.
    start = GetTickCount();
    TypeLine(*t.LineMemos[4], L"@Mod=Size@P10" + kSuffix);
    EXPECT_EQ(SettledHint(*t.FieldLineHint), L"");
    const DWORD one = GetTickCount() - start;
    // Figures for the notes, not limits.
    std::printf("100 tokens of 10 plugins judged in %lu ms; one token of one plugin not asked before: %lu ms\n",
                hundred, one);
}

// The x64 build reads a token naming name.wdx as name.wdx64 where the list holds that name or
// the file lies beside the listed one, as the file manager's 64-bit build loads it; the x86
// build reads every name as written, so name.wdx64 stays a plugin of the other processor.
TEST(FieldLineHint, ATokenNamingNameWdxIsJudgedFromTheTwinThisBuildLoads) {
    TemplateWindow w;
    const bool x64 = std::wstring(test::kThisProcessor) == L"x64";
    const std::wstring x86File = Plugin(L"line_fields", x64 ? test::kOtherProcessor : test::kThisProcessor);
    const std::wstring x64File = Plugin(L"line_fields", x64 ? test::kThisProcessor : test::kOtherProcessor);
    ASSERT_TRUE(CopyFileW(x86File.c_str(), (w.harness.Dir() / L"Beside.wdx").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(x64File.c_str(), (w.harness.Dir() / L"Beside.wdx64").c_str(), FALSE));
    TConfigForm& f = StartMarked(w, PluginLine(L"Pair.wdx", x86File) + PluginLine(L"Pair.wdx64", x64File) +
                                        PluginLine(L"Beside.wdx", w.harness.Dir() / L"Beside.wdx"));
    TemplateEditor& t = f.Template();
    const std::wstring foreign = Marker(keys::LineCheckForeign);
    struct Case {
        const wchar_t* line;
        std::wstring on64, on86;
    };
    const Case cases[] = {
        {L"@Mod=Size.KB@Pair.wdx", L"", L""},
        {L"@Mod=Colour@pair.WDX", Marker(keys::LineCheckUnknownField, {L"Colour", L"Pair.wdx64"}),
         Marker(keys::LineCheckUnknownField, {L"Colour", L"Pair.wdx"})},
        {L"@Mod=Size@Pair.wdx64", L"", Marker(keys::LineCheckUnknowable, {L"Pair.wdx64", foreign})},
        {L"@Mod=Size@Beside.wdx", L"", L""},
        {L"@Mod=Colour@Beside.wdx", Marker(keys::LineCheckUnknownField, {L"Colour", L"Beside.wdx64"}),
         Marker(keys::LineCheckUnknownField, {L"Colour", L"Beside.wdx"})},
        // The twin on disk is no entry of the list.
        {L"@Mod=Size@Beside.wdx64", Marker(keys::LineCheckUnknownPlugin, {L"Beside.wdx64"}),
         Marker(keys::LineCheckUnknownPlugin, {L"Beside.wdx64"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.line));
        TypeLine(*t.LineMemos[4], c.line);
        EXPECT_EQ(Narrow(SettledHint(*t.FieldLineHint)), Narrow(x64 ? c.on64 : c.on86));
    }
}

TEST(FieldLineHint, TheImportPreviewSaysWhatTheTemplatePageWouldOfItsLine) {
    TemplateWindow w;
    WriteBytes(w.harness.Dir() / L"wincmd.ini",
               "[CustomFields]\r\nTitles=Set\r\nWidths1=1,1,1,1,1\r\nContents1=A\\nB\\nC\\n[=Fields.Colour]\\nE\r\n");
    TConfigForm& f = StartMarked(w, "Fields.wdx=" + Narrow(Plugin(L"line_fields")) + "\r\n", "", "TCIni=wincmd.ini\r\n");
    f.Pages->SetActivePage(f.ImportPage);
    ui::ProcessPendingMessages();
    ImportView& import = f.Import();
    ASSERT_EQ(import.PreviewEdits[3]->Text(), L"@Mod=Colour@Fields.wdx");
    EXPECT_EQ(SettledHint(*import.PreviewInfoHint), Marker(keys::LineCheckUnknownField, {L"Colour", L"Fields.wdx"}));
    EXPECT_EQ(Narrow(test::ScreenReader().Read(import.PreviewEdits[3]->Handle()).description),
              Narrow(import.PreviewInfoHint->Text()));
}

}  // namespace
}  // namespace folivex
