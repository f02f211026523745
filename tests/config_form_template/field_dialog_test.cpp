// The "+" beside line 5: the field dialog, run as the real window, and the token it appends.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "template_fixture.h"
#include "wdx_test_plugins.h"

namespace folivex {
namespace {

using test::Narrow;
using test::Press;
using test::TemplateWindow;
using ui::MessageKind;

const std::wstring kSuffix = test::PluginExtension(test::kThisProcessor);
const std::string kSuffixA = Narrow(kSuffix);

// Writes the settings with these plugins, each a copy of the test plugin with all exports in
// the program folder, the second one stored with "%COMMANDER_PATH%" as its folder.
TConfigForm& StartWithPlugins(TemplateWindow& w, std::initializer_list<const char*> names) {
    std::string lines = "\r\n[PluginList]\r\n";
    int at = 0;
    for (const char* name : names) {
        const std::wstring file = w.harness.Dir() / (std::wstring(name, name + std::strlen(name)) + kSuffix);
        EXPECT_TRUE(CopyFileW(test::TestPluginPath(test::kThisProcessor, L"all_exports").c_str(), file.c_str(), FALSE));
        lines += std::string(name) + kSuffixA + "=" + (at++ == 1 ? std::string("%COMMANDER_PATH%\\") + name + kSuffixA
                                                                 : Narrow(file)) + "\r\n";
    }
    return w.Start(lines);
}

int IndexOf(const ui::ComboBox& combo, const std::wstring& text) {
    for (int i = 0; i < combo.Count(); ++i)
        if (combo.Item(i) == text) return i;
    ADD_FAILURE() << Narrow(text) << " is not offered";
    return -1;
}

// What the user does in the dialog, and the token that follows ("" for none).
struct Action {
    const char* name;
    std::function<void(ui::FieldBox&, bool several)> act;
    std::function<std::string(bool several)> token;
};

void PostKey(HWND fallback, UINT key) {
    HWND focus = GetFocus() ? GetFocus() : fallback;
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
}

const Action kActions[] = {
    {"OK with a chosen field",
     [](ui::FieldBox& box, bool several) {
         if (several) box.PluginCombo->Choose(1);  // its list follows the plugin
         box.FieldCombo->Choose(IndexOf(*box.FieldCombo, L"Size.KB"));
         box.OkButton->Click();
     },
     [](bool several) { return "@Mod=Size.KB@" + std::string(several ? "Bar" : "Only") + kSuffixA; }},
    {"OK with a typed field",
     [](ui::FieldBox& box, bool several) {
         if (several) box.PluginCombo->SetText(L"bAR" + kSuffix);  // the stored spelling wins
         box.FieldCombo->SetText(L"Typed.Unit");
         box.OkButton->Click();
     },
     [](bool several) { return "@Mod=Typed.Unit@" + std::string(several ? "Bar" : "Only") + kSuffixA; }},
    {"OK with an empty field",
     [](ui::FieldBox& box, bool) {
         box.FieldCombo->SetText(L"");
         box.OkButton->Click();
     },
     [](bool) { return std::string(); }},
    {"Abbrechen", [](ui::FieldBox& box, bool) { box.CancelButton->Click(); }, [](bool) { return std::string(); }},
    {"Escape", [](ui::FieldBox& box, bool) { PostKey(box.PluginCombo->Handle(), VK_ESCAPE); }, [](bool) { return std::string(); }},
    {"closing", [](ui::FieldBox& box, bool) { PostMessageW(box.Handle(), WM_CLOSE, 0, 0); },
     [](bool) { return std::string(); }},
};

const wchar_t* const kEditors[] = {L"", L"abc", L"abc;", L"abc\r\n"};

std::string After(const wchar_t* before, const std::string& token) {
    std::string text = Narrow(before);
    if (token.empty()) return text;
    if (!text.empty() && text.back() != ';') text += ';';
    return text + token;
}

TEST(FieldDialog, EachActionLeavesTheEditorAsItShould) {
    for (bool several : {false, true}) {
        TemplateWindow w;
        TConfigForm& f = several ? StartWithPlugins(w, {"Foo", "Bar", "Baz"}) : StartWithPlugins(w, {"Only"});
        for (const Action& action : kActions) {
            for (const wchar_t* before : kEditors) {
                SCOPED_TRACE(std::string(several ? "several plugins, " : "one plugin, ") + action.name + ", editor \"" +
                             Narrow(before) + "\"");
                f.Template().LineMemos[4]->SetText(before);
                // A break set into the line shows as the blank it is stored as.
                const std::wstring shown = f.Template().LineMemos[4]->Text();
                EXPECT_EQ(shown.find_first_of(L"\r\n"), std::wstring::npos);
                w.Dialogs().ExpectFieldBox([&](ui::FieldBox& box) {
                    // The known plugins in order, entry 0 chosen, and its own fields offered.
                    EXPECT_EQ(box.PluginCombo->Count(), several ? 3 : 1);
                    EXPECT_EQ(Narrow(box.PluginCombo->Text()), (several ? "Foo" : "Only") + kSuffixA);
                    EXPECT_EQ(Narrow(box.FieldCombo->Text()), "");  // the cue explains it
                    EXPECT_EQ(box.FieldCombo->Count(), 19);
                    EXPECT_EQ(Narrow(box.Hint->Text()), "");
                    action.act(box, several);
                });
                Press(*f.Template().InsertFieldButton);
                EXPECT_TRUE(w.Dialogs().AllAnswered());
                EXPECT_EQ(Narrow(f.Template().LineMemos[4]->Text()), After(shown.c_str(), action.token(several)));
            }
        }
    }
    // No known plugin: the information message of before, no dialog, nothing inserted.
    TemplateWindow w;
    TConfigForm& f = w.Start("");
    for (const wchar_t* before : kEditors) {
        f.Template().LineMemos[4]->SetText(before);
        const std::wstring shown = f.Template().LineMemos[4]->Text();
        w.Dialogs().ExpectMessage(MessageKind::Information,
                                  L"Zuerst ein WDX-Plugin hinzufügen oder den Pluginordner einlesen.");
        Press(*f.Template().InsertFieldButton);
        EXPECT_EQ(Narrow(f.Template().LineMemos[4]->Text()), Narrow(shown));
    }
}

// The dialog's texts, and what it offers for a plugin name that has no fields to give.
TEST(FieldDialog, ItsTextsAndAHintWhereAPluginGivesNoFields) {
    TemplateWindow w;
    TConfigForm& f = w.Start("\r\n[PluginList]\r\nGone.wdx=C:\\nowhere\\Gone.wdx\r\n");
    w.Dialogs().ExpectFieldBox([](ui::FieldBox& box) {
        EXPECT_EQ(Narrow(box.Text()), "WDX-Information");
        EXPECT_EQ(Narrow(box.PluginPrompt->Text()), "Pluginname:");
        EXPECT_EQ(Narrow(box.FieldPrompt->Text()), "Feldname (optional mit Einheit):");
        EXPECT_EQ(Narrow(box.OkButton->Text()), "OK");
        EXPECT_EQ(Narrow(box.CancelButton->Text()), "Abbrechen");
        EXPECT_EQ(Narrow(box.FieldCombo->Cue()), "Feld oder Feld.Einheit");
        EXPECT_EQ(box.FieldCombo->Count(), 0);
        EXPECT_EQ(Narrow(box.Hint->Text()), "Die Plugin-Datei fehlt; den Feldnamen bitte eintippen.");
        // An empty list does not open over the hint.
        SendMessageW(box.FieldCombo->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
        ui::ProcessPendingMessages();
        EXPECT_FALSE(box.FieldCombo->Dropped());
        // A name that is no known plugin: no list, no hint; typing still works.
        box.PluginCombo->SetText(L"Other.wdx");
        SendMessageW(box.Handle(), WM_COMMAND, MAKEWPARAM(box.PluginCombo->Id(), CBN_EDITCHANGE),
                     reinterpret_cast<LPARAM>(box.PluginCombo->Handle()));
        EXPECT_EQ(Narrow(box.Hint->Text()), "");
        box.FieldCombo->SetText(L"f");
        box.OkButton->Click();
    });
    Press(*f.Template().InsertFieldButton);
    EXPECT_EQ(Narrow(f.Template().LineMemos[4]->Text()), "@Mod=f@Other.wdx");
}

// Names a field token cannot hold: plugins so named are not offered, nor are fields and units
// so named (the hint counts them and names the characters), and typed ones are refused with
// the character named while the box stays open.
TEST(FieldDialog, OnlyNamesATokenCanHoldAreOfferedOrTaken) {
    TemplateWindow w;
    std::string lines = "\r\n[PluginList]\r\n";
    const std::pair<const char*, const wchar_t*> plugins[] = {{"Names", L"bad_names"}, {"a@b", L"all_exports"}, {"c;d", L"all_exports"}};
    for (const auto& [name, variant] : plugins) {
        const std::wstring file = w.harness.Dir() / (std::wstring(name, name + std::strlen(name)) + kSuffix);
        ASSERT_TRUE(CopyFileW(test::TestPluginPath(test::kThisProcessor, variant).c_str(), file.c_str(), FALSE));
        lines += std::string(name) + kSuffixA + "=" + Narrow(file) + "\r\n";
    }
    TConfigForm& f = w.Start(lines);
    const std::wstring names = L"Names" + kSuffix;
    const std::wstring m255(255, L'M');
    const std::string reason = ", an dem Tokens und ihre Teile getrennt werden.";
    const struct {
        std::wstring plugin, field;
        std::string refusal;  // "" where OK takes them
    } typed[] = {
        {names, L"a@b", "Der Feldname \u201Ea@b\u201C kann nicht in ein Token: er enth\u00E4lt \u201E@\u201C" + reason},
        {names, L"c;d", "Der Feldname \u201Ec;d\u201C kann nicht in ein Token: er enth\u00E4lt \u201E;\u201C" + reason},
        {names, L"Size.x|y", "Der Feldname \u201ESize.x|y\u201C kann nicht in ein Token: er enth\u00E4lt \u201E|\u201C" + reason},
        {names, L"p=q", "Der Feldname \u201Ep=q\u201C kann nicht in ein Token: er enth\u00E4lt \u201E=\u201C" + reason},
        {names, L"tab\there", "Der Feldname \u201Etab\there\u201C kann nicht in ein Token: er enth\u00E4lt das Steuerzeichen U+0009."},
        {names, L"\u03A9", "Der Feldname \u201E\u03A9\u201C kann nicht in ein Token: \u201E\u03A9\u201C gibt es in Windows-1252 nicht."},
        {L"a@b" + kSuffix, L"Good", "Der Pluginname \u201Ea@b" + kSuffixA + "\u201C kann nicht in ein Token: er enth\u00E4lt \u201E@\u201C" + reason},
        {names, m255 + L".u", ""},
    };
    w.Dialogs().ExpectFieldBox([&](ui::FieldBox& box) {
        EXPECT_EQ(box.PluginCombo->Count(), 1);
        EXPECT_EQ(box.PluginCombo->Text(), names);
        std::string offered;
        for (int i = 0; i < box.FieldCombo->Count(); ++i) offered += Narrow(box.FieldCombo->Item(i)) + ",";
        EXPECT_EQ(offered, "Size,Size.ok,Good," + Narrow(m255) + "," + Narrow(m255) + "." + std::string(255, 'u') + ",");
        EXPECT_EQ(Narrow(box.Hint->Text()),
                  "9 Namen nicht angeboten, da ein Token sie nicht fassen kann (\u201E@\u201C, \u201E;\u201C, \u201E|\u201C, "
                  "\u201E=\u201C, U+000D). 2 Plugins nicht angeboten, da ein Token ihren Namen nicht fassen kann "
                  "(\u201E@\u201C, \u201E;\u201C).");
        // A list with entries opens.
        SendMessageW(box.FieldCombo->Handle(), CB_SHOWDROPDOWN, TRUE, 0);
        ui::ProcessPendingMessages();
        EXPECT_TRUE(box.FieldCombo->Dropped());
        SendMessageW(box.FieldCombo->Handle(), CB_SHOWDROPDOWN, FALSE, 0);
        for (const auto& t : typed) {
            SCOPED_TRACE(Narrow(t.plugin) + " " + Narrow(t.field));
            box.PluginCombo->SetText(t.plugin);
            box.FieldCombo->SetText(t.field);
            box.OkButton->Click();
            EXPECT_EQ(box.IsClosed(), t.refusal.empty());
            if (!t.refusal.empty()) EXPECT_EQ(Narrow(box.Hint->Text()), t.refusal);
        }
    });
    Press(*f.Template().InsertFieldButton);
    EXPECT_TRUE(w.Dialogs().AllAnswered());
    EXPECT_EQ(f.Template().LineMemos[4]->Text(), L"@Mod=" + m255 + L".u@" + names);
}

// A plugin the last check found not loadable ("Auswahl prüfen", or the dialog's own question)
// is marked in the plugin list; picked, it still gives its own name to the token.
TEST(FieldDialog, APluginFoundNotLoadableIsMarkedInTheList) {
    TemplateWindow w;
    std::string lines = "\r\n[PluginList]\r\n";
    const std::pair<const char*, const wchar_t*> plugins[] = {{"Good", L"all_exports"}, {"Broken", L"no_supported_field"}};
    for (const auto& [name, variant] : plugins) {
        const std::wstring file = w.harness.Dir() / (std::wstring(name, name + std::strlen(name)) + kSuffix);
        ASSERT_TRUE(CopyFileW(test::TestPluginPath(test::kThisProcessor, variant).c_str(), file.c_str(), FALSE));
        lines += std::string(name) + kSuffixA + "=" + Narrow(file) + "\r\n";
    }
    TConfigForm& f = w.Start(lines);
    const auto listed = [](const ui::FieldBox& box) {
        std::string items;
        for (int i = 0; i < box.PluginCombo->Count(); ++i) items += Narrow(box.PluginCombo->Item(i)) + ",";
        return items;
    };
    // Nothing known yet: no mark.
    w.Dialogs().ExpectFieldBox([&](ui::FieldBox& box) {
        EXPECT_EQ(listed(box), "Good" + kSuffixA + ",Broken" + kSuffixA + ",");
        box.CancelButton->Click();
    });
    Press(*f.Template().InsertFieldButton);

    f.Pages->SetActivePage(f.WdxPage);
    ui::ProcessPendingMessages();
    f.Plugins().PluginListBox->SetItemIndex(1);
    Press(*f.Plugins().CheckPluginButton);
    ASSERT_EQ(Narrow(f.Plugins().PluginStatusLabel->Text()), "Plugin ist nicht ladbar: Windows l\u00E4dt die Datei nicht, oder ihr fehlen die Funktionen eines WDX-Plugins.");
    w.Dialogs().ExpectFieldBox([&](ui::FieldBox& box) {
        EXPECT_EQ(listed(box), "Good" + kSuffixA + ",Broken" + kSuffixA + " (nicht ladbar),");
        EXPECT_EQ(Narrow(box.PluginCombo->Text()), "Good" + kSuffixA);
        box.PluginCombo->Choose(1);
        EXPECT_EQ(Narrow(box.Hint->Text()), "Das Plugin l\u00E4sst sich nicht laden; den Feldnamen bitte eintippen.");
        box.FieldCombo->SetText(L"Typed");
        box.OkButton->Click();
    });
    Press(*f.Template().InsertFieldButton);
    EXPECT_TRUE(w.Dialogs().AllAnswered());
    EXPECT_EQ(Narrow(f.Template().LineMemos[4]->Text()), "@Mod=Typed@Broken" + kSuffixA);
}

// In the x64 build name.wdx offers the fields of its twin name.wdx64, and the token names the
// plugin as chosen; the x86 build offers nothing from name.wdx64, a plugin of the other processor.
TEST(FieldDialog, NameWdxOffersTheFieldsOfTheTwinThisBuildLoads) {
    TemplateWindow w;
    const bool x64 = std::wstring(test::kThisProcessor) == L"x64";
    const std::wstring x86File = test::TestPluginPath(x64 ? test::kOtherProcessor : test::kThisProcessor, L"line_fields");
    const std::wstring x64File = test::TestPluginPath(x64 ? test::kThisProcessor : test::kOtherProcessor, L"line_fields");
    TConfigForm& f = w.Start("\r\n[PluginList]\r\nPair.wdx=" + Narrow(x86File) + "\r\nPair.wdx64=" + Narrow(x64File) + "\r\n");
    w.Dialogs().ExpectFieldBox([&](ui::FieldBox& box) {
        ASSERT_EQ(Narrow(box.PluginCombo->Text()), "Pair.wdx");
        EXPECT_GT(box.FieldCombo->Count(), 0);  // the x86 build's own file, or the x64 build's twin
        EXPECT_EQ(Narrow(box.Hint->Text()), "");
        box.PluginCombo->Choose(1);
        ui::ProcessPendingMessages();
        while (box.Asking()) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            ui::ProcessPendingMessages();
        }
        EXPECT_EQ(box.FieldCombo->Count() > 0, x64);
        EXPECT_EQ(Narrow(box.Hint->Text()),
                  x64 ? "" : "Das Plugin ist f\u00FCr einen anderen Prozessor; den Feldnamen bitte eintippen.");
        box.PluginCombo->Choose(0);
        box.FieldCombo->SetText(L"Size");
        box.OkButton->Click();
    });
    Press(*f.Template().InsertFieldButton);
    EXPECT_EQ(Narrow(f.Template().LineMemos[4]->Text()), "@Mod=Size@Pair.wdx");
}

}  // namespace
}  // namespace folivex
