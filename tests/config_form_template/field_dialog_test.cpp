// The "+" beside line 5: the plugin and field prompts and the token they append.
#include <gtest/gtest.h>

#include "template_fixture.h"

namespace folivex {
namespace {

using test::Narrow;
using test::Press;
using test::TemplateWindow;
using ui::MessageKind;

const wchar_t kTitle[] = L"WDX-Information";
const wchar_t kPluginPrompt[] = L"Pluginname:";
const wchar_t kFieldPrompt[] = L"Feldname (optional mit Einheit):";

std::string PluginSettings(std::initializer_list<const char*> names) {
    std::string lines = "[PluginList]\r\n";
    for (const char* name : names) lines += std::string(name) + "=C:\\plugins\\" + name + "\r\n";
    return lines;
}

TConfigForm& StartWithPlugins(TemplateWindow& w, std::initializer_list<const char*> names) {
    // "[Main]" comes first from the fixture; the plugin list follows as its own section.
    return w.Start("\r\n" + PluginSettings(names));
}

TEST(InsertField, NoKnownPluginGivesTheHintAndChangesNothing) {
    TemplateWindow w;
    TConfigForm& f = w.Start("");
    f.Template().LineMemos[4]->SetText(L"abc");
    w.Dialogs().ExpectMessage(MessageKind::Information,
                              L"Zuerst ein WDX-Plugin hinzufügen oder den Pluginordner einlesen.");
    Press(*f.Template().InsertFieldButton);
    EXPECT_EQ(Narrow(f.Template().LineMemos[4]->Text()), "abc");
}

TEST(InsertField, OnePluginAsksOnlyForTheFieldAndAppendsWithTheSeparatorRule) {
    struct Case {
        const wchar_t* before;
        const char* after;
    };
    const Case cases[] = {
        {L"", "@Mod=Size.KB@Only.wdx64"},
        {L"abc", "abc;@Mod=Size.KB@Only.wdx64"},
        {L"abc;", "abc;@Mod=Size.KB@Only.wdx64"},
        {L"abc\r\n", "abc\r\n;@Mod=Size.KB@Only.wdx64"},
    };
    TemplateWindow w;
    TConfigForm& f = StartWithPlugins(w, {"Only.wdx64"});
    for (const Case& c : cases) {
        f.Template().LineMemos[4]->SetText(c.before);
        w.Dialogs().ExpectInput(kTitle, kFieldPrompt, L"Field", L"Size.KB");
        Press(*f.Template().InsertFieldButton);
        EXPECT_EQ(Narrow(f.Template().LineMemos[4]->Text()), c.after) << Narrow(c.before);
    }
    // Cancel keeps "Field"; an emptied field inserts nothing; no prompt is trimmed.
    f.Template().LineMemos[4]->SetText(L"");
    w.Dialogs().ExpectInput(kTitle, kFieldPrompt, L"Field", std::nullopt);
    Press(*f.Template().InsertFieldButton);
    w.Dialogs().ExpectInput(kTitle, kFieldPrompt, L"Field", L"");
    Press(*f.Template().InsertFieldButton);
    w.Dialogs().ExpectInput(kTitle, kFieldPrompt, L"Field", L" name ");
    Press(*f.Template().InsertFieldButton);
    EXPECT_EQ(Narrow(f.Template().LineMemos[4]->Text()), "@Mod=Field@Only.wdx64;@Mod= name @Only.wdx64");
}

TEST(InsertField, SeveralPluginsAskForTheNameAndPreferTheStoredSpelling) {
    struct Case {
        std::optional<std::wstring> typed;  // nullopt: Cancel
        const char* plugin;                 // empty: nothing inserted
    };
    const Case cases[] = {
        {std::nullopt, "Foo.wdx"},     // Cancel gives entry 0
        {L"bar.WDX", "Bar.wdx"},       // ASCII letter case ignored, stored name used
        {L"Other.wdx", "Other.wdx"},   // unknown: exactly as typed
        {L" bar.wdx", " bar.wdx"},     // not trimmed, so no match
        {L"\u00DCml.wdx", "\u00DCml.wdx"},
        {L"", ""},
    };
    TemplateWindow w;
    TConfigForm& f = StartWithPlugins(w, {"Foo.wdx", "Bar.wdx", "\xFC" "ml.wdx"});
    ASSERT_EQ(f.Settings->PluginList.size(), 3u);
    for (const Case& c : cases) {
        f.Template().LineMemos[4]->SetText(L"");
        w.Dialogs().ExpectInput(kTitle, kPluginPrompt, L"Foo.wdx", c.typed);
        w.Dialogs().ExpectInput(kTitle, kFieldPrompt, L"Field", L"f");
        Press(*f.Template().InsertFieldButton);
        const std::string expected = *c.plugin ? std::string("@Mod=f@") + c.plugin : "";
        EXPECT_EQ(Narrow(f.Template().LineMemos[4]->Text()), expected) << Narrow(c.typed.value_or(L"(cancel)"));
    }
    EXPECT_TRUE(w.Dialogs().AllAnswered());
}

}  // namespace
}  // namespace folivex
