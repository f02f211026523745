// The language row of "Allgemein" on the real window: listing and selecting the language
// files, the information group, and the translation of every caption of the key table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "config_model/main_config.h"
#include "form_harness.h"
#include "language_catalog/translation_keys.h"
#include "ui/access_keys.h"

namespace folivex {
namespace {

using test::ChooseDropDownItem;
using test::ClickListItem;
using test::FormHarness;
using test::Narrow;
using test::ReadBytes;
using test::WriteBytes;
using Info = std::array<std::wstring, 4>;

// A language file whose every caption names its own key ("<CheckBox10>a" for suffix "a"),
// so each control shows which key reached it.
std::wstring Marker(const TranslationKey& entry, const std::wstring& suffix) {
    // The suffix tells two files, or two versions of one file, apart when they fill in the same
    // keys.
    return L"<" + std::wstring(entry.key) + L">" + suffix;
}

std::string MarkerLanguage(const std::string& suffix) {
    // The entry for the empty template is added by hand: it is a list entry and not the caption of
    // a control, so the table does not contain it.
    std::vector<TranslationKey> keys(kTranslationKeys.begin(), kTranslationKeys.end());
    keys.push_back(keys::EmptyScheme);
    // Widens the suffix one character at a time, which is correct only for ASCII.
    const std::wstring wide(suffix.begin(), suffix.end());
    return test::MarkerLanguageFile(
        keys, [&](const TranslationKey& k) { return Marker(k, wide); },
        "Language=Marker " + suffix + "\r\nAuthor=Tester\r\nEmail=t@example.org\r\nHomePage=https://example.org/\r\n");
}

// The control that shows each row of the key table, in the table's order: the one that
// carries the row's key (pages behind the first are built for it).
std::array<ui::Control*, kTranslationKeys.size()> TableControls(TConfigForm& f) {
    // Has to come before the lookup, which could not find the controls of a page that is not built
    // yet.
    test::BuildEveryPage(f);
    std::array<ui::Control*, kTranslationKeys.size()> controls{};
    for (size_t i = 0; i < kTranslationKeys.size(); ++i) {
        const std::vector<ui::Control*> found = test::ControlsByKey(f, kTranslationKeys[i]);
        // Exactly one control may carry a key. With none the slot stays null, which callers must
        // expect; with several the failure is recorded and the first one is used.
        EXPECT_EQ(found.size(), 1u) << Narrow(kTranslationKeys[i].key);
        if (!found.empty()) controls[i] = found.front();
    }
    return controls;
}

// h owns the window, and f only points to it. f is null until Start, and after h.Destroy() it must
// be set by another Start before a helper that reads the form is called.
class LanguagePage : public ::testing::Test {
protected:
    std::wstring Lng() const { return h.Dir() / L"lng"; }
    // The ASSERT leaves only this helper, so the test goes on after a failure.
    void MakeLngFolder() { ASSERT_TRUE(CreateDirectoryW(Lng().c_str(), nullptr)); }
    void WriteLanguage(const std::wstring& name, const std::string& bytes) { WriteBytes(Lng() + L"\\" + name, bytes); }
    // The setting is written first because the window reads it while starting. Each call replaces
    // the whole settings file, so a test can start several windows one after the other.
    TConfigForm& Start(const std::string& language) {
        WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLanguage=" + language + "\r\n");
        f = &h.Start();
        return *f;
    }
    std::wstring Selected() const {
        const int index = f->Language().LanguageList->ItemIndex();
        return index < 0 ? L"<none>" : f->Language().LanguageList->Item(index);
    }
    // Entries are looked up by name because the tests do not rely on the order of the list. A
    // missing entry fails the test and gives -1.
    int IndexOf(const std::wstring& entry) const {
        for (int i = 0; i < f->Language().LanguageList->Count(); ++i) {
            if (f->Language().LanguageList->Item(i) == entry) return i;
        }
        ADD_FAILURE() << "no entry " << Narrow(entry);
        return -1;
    }
    // The order is language, author, e-mail and home page, as the expected values in the tests
    // show.
    Info ShownInfo() const {
        Info info;
        for (size_t i = 0; i < info.size(); ++i) info[i] = f->Language().LanguageValueLabels[i]->Text();
        return info;
    }
    // Every caption of the key table against the expected text of its row.
    void ExpectCaptions(const std::function<std::wstring(const TranslationKey&)>& expected) const {
        // Looked up anew on each call, which also builds the pages that are still missing, so a
        // caller need not open them first.
        const auto controls = TableControls(*f);
        for (size_t i = 0; i < kTranslationKeys.size(); ++i) {
            const TranslationKey& entry = kTranslationKeys[i];
            ASSERT_NE(controls[i], nullptr) << Narrow(entry.key);
            EXPECT_EQ(Narrow(controls[i]->Text()), Narrow(expected(entry))) << Narrow(entry.key);
        }
    }

    FormHarness h;
    TConfigForm* f = nullptr;
};

TEST_F(LanguagePage, TheSettingIsMatchedByFileNameIgnoringCaseElseTheFirstEntryIsSelected) {
    MakeLngFolder();
    WriteLanguage(L"English.lng", "[Translation]\r\nLanguage=English\r\n");
    WriteLanguage(L"Deutsch.lng", "[Translation]\r\nLanguage=Deutsch\r\n");
    // A folder ending in .lng and a file with another extension must both be kept out of the list.
    ASSERT_TRUE(CreateDirectoryW((Lng() + L"\\Folder.lng").c_str(), nullptr));
    WriteLanguage(L"notes.txt", "");
    struct Case {
        std::string setting;
        std::wstring selected;  // empty: the first entry
    };
    // Only the last part of the setting counts, behind a backslash or a slash and in any case:
    // "D:\\lng\\DEUTSCH.LNG" selects Deutsch.lng, although the folder it names is not the one
    // listed.
    for (const Case& c : {Case{"english.lng", L"English.lng"}, Case{"D:\\lng\\DEUTSCH.LNG", L"Deutsch.lng"},
                          Case{"sub/Deutsch.lng", L"Deutsch.lng"}, Case{"Missing.lng", L""}, Case{"", L""}}) {
        SCOPED_TRACE(c.setting);
        Start(c.setting);
        std::vector<std::wstring> entries;
        for (int i = 0; i < f->Language().LanguageList->Count(); ++i) entries.push_back(f->Language().LanguageList->Item(i));
        // Sorted only for the comparison, so the test accepts any order. The fallback below asks
        // the list itself for its first entry.
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, (std::vector<std::wstring>{L"Deutsch.lng", L"English.lng"}));  // no folder, no .txt
        const std::wstring expected = c.selected.empty() ? f->Language().LanguageList->Item(0) : c.selected;
        EXPECT_EQ(Selected(), expected);
        // Each file gives its own name without the extension as its language, so "Deutsch.lng"
        // must show "Deutsch". This proves that the selected file was also read.
        EXPECT_EQ(f->Language().LanguageValueLabels[0]->Text(), expected.substr(0, expected.find(L'.')));
        // The window has to go before the next pass starts another; the language files stay for
        // it.
        h.Destroy();
    }
}

TEST_F(LanguagePage, WithoutLanguageFilesNothingIsSelectedAndTheBuiltCaptionsStay) {
    // The order matters: the first pass needs the folder to be absent, and the second creates it.
    for (bool emptyFolder : {false, true}) {
        SCOPED_TRACE(emptyFolder ? "empty folder" : "no folder");
        if (emptyFolder) MakeLngFolder();
        Start("English.lng");
        EXPECT_EQ(f->Language().LanguageList->Count(), 0);
        // The setting names a file, but with no entries there is nothing to fall back to.
        EXPECT_EQ(f->Language().LanguageList->ItemIndex(), -1);
        EXPECT_EQ(ShownInfo(), Info{});
        EXPECT_TRUE(f->LanguageCatalog->FileName.empty());
        // No language was applied at all, so the controls keep the captions they were built with.
        // A file that merely lacks a key gives the German default instead, as the next test shows.
        ExpectCaptions([](const TranslationKey& k) { return std::wstring(k.builtCaption); });
        EXPECT_EQ(f->Chooser().SchemeList->Item(0), L"Leere Vorlage");
        h.Destroy();
    }
}

TEST_F(LanguagePage, AFileWithOnlyItsInformationGivesTheGermanDefaultsOfTheTable) {
    MakeLngFolder();
    // The file holds the four information values and not a single caption.
    WriteLanguage(L"Info.lng",
                  "[Translation]\r\nLanguage=Nur Info\r\nAuthor=Jemand\r\nEmail=j@example.org\r\n"
                  "HomePage=https://example.org/\r\n");
    Start("Info.lng");
    EXPECT_EQ(ShownInfo(), (Info{L"Nur Info", L"Jemand", L"j@example.org", L"https://example.org/"}));
    ExpectCaptions([](const TranslationKey& k) { return std::wstring(k.germanDefault); });
    // These texts are written out, so they also catch a wrong entry in the table, which the
    // comparison above would take over.
    EXPECT_EQ(f->Template().SaveSchemeButton->Text(), L"Speichern");
    EXPECT_EQ(f->Template().DoNotWriteEmptyCheck->Text(), L"Leere WDX-Zeilen ignorieren");
    EXPECT_EQ(f->Chooser().SchemeList->Item(0), L"Leere Vorlage");
}

TEST_F(LanguagePage, SwitchingLanguagesSetsEveryCaptionAndTheInformationAndReadsTheFileAnew) {
    MakeLngFolder();
    WriteLanguage(L"A.lng", MarkerLanguage("a"));
    // EmptyScheme is expected to be found here although its section is not [Translation].
    WriteLanguage(L"B.lng", "[Other]\r\nEmptyScheme=Nothing\r\n");  // no information either
    Start("A.lng");
    ExpectCaptions([](const TranslationKey& k) { return Marker(k, L"a"); });
    EXPECT_EQ(f->Chooser().SchemeList->Item(0), L"<EmptyScheme>a");
    EXPECT_EQ(ShownInfo(), (Info{L"Marker a", L"Tester", L"t@example.org", L"https://example.org/"}));

    ChooseDropDownItem(*f->Language().LanguageList, IndexOf(L"B.lng"));
    // Captions missing from the new file go back to the German defaults; none of the markers from
    // A.lng may remain.
    ExpectCaptions([](const TranslationKey& k) { return std::wstring(k.germanDefault); });
    EXPECT_EQ(f->Chooser().SchemeList->Item(0), L"Nothing");
    // Without a Language value the file name stands in for it. The other three values are emptied,
    // so nothing of the previous author is left.
    EXPECT_EQ(ShownInfo(), (Info{L"B.lng", L"", L"", L""}));

    // A.lng is rewritten while the window is open. Only a fresh read can show the suffix z;
    // captions kept from the first load would still end in a.
    WriteLanguage(L"A.lng", MarkerLanguage("z"));
    ChooseDropDownItem(*f->Language().LanguageList, IndexOf(L"A.lng"));
    ExpectCaptions([](const TranslationKey& k) { return Marker(k, L"z"); });
    EXPECT_EQ(f->Chooser().SchemeList->Item(0), L"<EmptyScheme>z");
    EXPECT_EQ(ShownInfo()[0], L"Marker z");

    // A file that vanished gives the German defaults and its name as the language.
    ASSERT_TRUE(DeleteFileW((Lng() + L"\\B.lng").c_str()));
    // The entry can still be picked after the file is gone, because the list is not refreshed by
    // the deletion.
    ChooseDropDownItem(*f->Language().LanguageList, IndexOf(L"B.lng"));
    ExpectCaptions([](const TranslationKey& k) { return std::wstring(k.germanDefault); });
    EXPECT_EQ(ShownInfo(), (Info{L"B.lng", L"", L"", L""}));
}

TEST_F(LanguagePage, OkStoresThePickedEntryAndPickingAloneWritesNothing) {
    MakeLngFolder();
    WriteLanguage(L"A.lng", MarkerLanguage("a"));
    // The extension is in capitals, so the test also shows that such a file is listed and that its
    // spelling is kept when stored.
    WriteLanguage(L"b.LNG", MarkerLanguage("b"));
    Start("C:\\elsewhere\\A.lng");
    EXPECT_EQ(Selected(), L"A.lng");
    // The bytes are compared, so even a rewrite with the same meaning but another layout would be
    // noticed.
    const std::string before = ReadBytes(h.DefaultSettingsPath());
    ChooseDropDownItem(*f->Language().LanguageList, IndexOf(L"b.LNG"));
    EXPECT_EQ(ReadBytes(h.DefaultSettingsPath()), before);

    if (f->Chooser().SchemeList->Count() > 0) ClickListItem(*f->Chooser().SchemeList, 0);
    f->OkButton->Click();
    // Read back from the file with the program's own reader. The bare name replaces the setting
    // that had a folder in front.
    TMainConfig saved;
    saved.LoadFromFile(h.DefaultSettingsPath());
    EXPECT_EQ(saved.Language, L"b.LNG");
}

TEST_F(LanguagePage, TheEmptySchemeEntryFollowsTheLanguageThroughARefreshAndKeepsTheSelection) {
    MakeLngFolder();
    WriteLanguage(L"A.lng", MarkerLanguage("a"));
    WriteLanguage(L"B.lng", MarkerLanguage("b"));
    // One stored scheme makes two entries in the list: the empty template at 0 and "Kept" at 1.
    WriteBytes(h.Dir() / L"Scheme.ini", "[Kept]\r\nUse=a\r\n");
    Start("A.lng");
    ASSERT_EQ(f->Chooser().SchemeList->Count(), 2);
    EXPECT_EQ(f->Chooser().SchemeList->ItemIndex(), 0);
    ChooseDropDownItem(*f->Language().LanguageList, IndexOf(L"B.lng"));
    EXPECT_EQ(f->Chooser().SchemeList->Item(0), L"<EmptyScheme>b");
    // Only the text of the entry changes with the language; replacing it must not lose the
    // selection.
    EXPECT_EQ(f->Chooser().SchemeList->ItemIndex(), 0);

    // Saving refreshes the list: its first entry is looked up anew, still in the picked language.
    f->Template().SchemeNameEdit->SetText(L"New");
    // The message is in German because the marker file translates only the table's captions and
    // the empty template, so this text falls back to its default.
    h.Dialogs().ExpectMessage(ui::MessageKind::Information, L"Vorlage gespeichert.");
    f->Template().SaveSchemeButton->Click();
    // The new scheme is added behind "Kept", which makes three entries with the empty template
    // still first.
    ASSERT_EQ(f->Chooser().SchemeList->Count(), 3);
    EXPECT_EQ(f->Chooser().SchemeList->Item(0), L"<EmptyScheme>b");
    EXPECT_EQ(f->Chooser().SchemeList->Item(2), L"New");
}

// Captions are text: every "%" sequence a translator types shows as typed, while a message
// that takes a name still gets it (and keeps the sequences it does not use).
TEST_F(LanguagePage, PercentSequencesInCaptionsShowAsTyped) {
    // Holds printf-style sequences, numbered placeholders, a doubled percent sign and a lone one
    // at the end, where a formatter would look for a following character.
    const std::wstring typed = L"%s %n %d %x %p %1 %2 %% %";
    std::vector<TranslationKey> captions(kTranslationKeys.begin(), kTranslationKeys.end());
    // These texts are not in the key table, so they are added here and checked one by one below.
    // The last is a message that takes a name, the others are shown as they are.
    for (const TranslationKey& k : {keys::EmptyScheme, keys::FormCaption, keys::ChooseSchemeLabel, keys::WdxGroup,
                                    keys::DeleteSchemeQuestion})
        captions.push_back(k);
    MakeLngFolder();
    WriteLanguage(L"P.lng", test::MarkerLanguageFile(captions, [&](const TranslationKey& k) { return Marker(k, typed); },
                                                     "Language=Prozent\r\n"));
    WriteBytes(h.Dir() / L"Scheme.ini", "[Kept]\r\nUse=a\r\n");
    Start("P.lng");
    ExpectCaptions([&](const TranslationKey& k) { return Marker(k, typed); });
    EXPECT_EQ(f->Chooser().SchemeList->Item(0), Marker(keys::EmptyScheme, typed));
    EXPECT_EQ(f->Text(), Marker(keys::FormCaption, typed));
    for (const TranslationKey* k : {&keys::ChooseSchemeLabel, &keys::WdxGroup}) {
        // ExpectCaptions covers only the table, so these two are found by their key.
        const std::vector<ui::Control*> shown = test::ControlsByKey(*f, *k);
        ASSERT_EQ(shown.size(), 1u) << Narrow(k->key);
        EXPECT_EQ(shown.front()->Text(), Marker(*k, typed));
    }
    ClickListItem(*f->Chooser().SchemeList, 1);
    // Only %1 is replaced, by the name of the scheme: "%p %1 %2 %% %" becomes "%p Kept %2 %% %".
    // The doubled percent sign is not reduced to one.
    h.Dialogs().ExpectMessage(ui::MessageKind::Confirmation, L"<DeleteScheme>%s %n %d %x %p Kept %2 %% %",
                              ui::Answer::No);
    f->Chooser().DeleteSchemeButton->Click();
    EXPECT_TRUE(h.Dialogs().AllAnswered());
}

// The shipped files: English changes the captions, German gives the defaults back, at once.
TEST_F(LanguagePage, TheShippedFilesSwitchBetweenEnglishAndGerman) {
    MakeLngFolder();
    // The shipped files are copied into the test's own folder, so the window lists exactly these
    // two.
    for (const wchar_t* name : {L"English.lng", L"Deutsch.lng"})
        WriteLanguage(name, ReadBytes(test::ShippedPath(std::wstring(L"lng\\") + name)));
    Start("English.lng");
    EXPECT_EQ(ShownInfo()[0], L"English");
    // The shipped files mark access keys.
    EXPECT_EQ(f->GeneralPage->Text(), L"&General");
    // The text is compared with its "&", which marks the letter behind it as the access key.
    EXPECT_EQ(f->CancelButton->Text(), L"Ca&ncel");
    EXPECT_EQ(f->AboutButton->Text(), L"A&bout…");
    EXPECT_EQ(f->Options().CheckBeforeSaveCheck->Text(), L"Wa&rn before overwriting");
    // Every caption but "OK" and "Import", which English writes as German does.
    const auto controls = TableControls(*f);
    // The marks are removed before comparing. Otherwise a German caption that differed only by its
    // "&" would pass as translated.
    for (size_t i = 0; i < kTranslationKeys.size(); ++i) {
        const std::wstring key = kTranslationKeys[i].key;
        if (key == L"Button1" || key == L"TabSheet3") continue;
        EXPECT_NE(ui::WithoutAccessKey(controls[i]->Text()), kTranslationKeys[i].germanDefault) << Narrow(key);
        // Both German texts are ruled out: the default for a key missing from the file, and the
        // caption from building for a control the translation never reached.
        EXPECT_NE(ui::WithoutAccessKey(controls[i]->Text()), kTranslationKeys[i].builtCaption) << Narrow(key);
    }

    // Switched in the open window, so the English captions have to be replaced without a restart.
    ChooseDropDownItem(*f->Language().LanguageList, IndexOf(L"Deutsch.lng"));
    EXPECT_EQ(ShownInfo()[0], L"Deutsch");
    // The German defaults, access keys marked.
    for (size_t i = 0; i < kTranslationKeys.size(); ++i)
        EXPECT_EQ(Narrow(ui::WithoutAccessKey(TableControls(*f)[i]->Text())), Narrow(kTranslationKeys[i].germanDefault));
    // The loop above ignores access keys; these two captions show that the German file sets them
    // as well.
    EXPECT_EQ(f->Template().SaveSchemeButton->Text(), L"&Speichern");
    EXPECT_EQ(f->Template().DoNotWriteEmptyCheck->Text(), L"Leere W&DX-Zeilen ignorieren");
    EXPECT_EQ(f->Chooser().SchemeList->Item(0), L"Leere Vorlage");
}

}  // namespace
}  // namespace folivex
