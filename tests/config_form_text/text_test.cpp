// The window's texts: the shipped language files give every key, and a marker language file
// (every value names its key) reaches every control of the four pages and every message,
// question, input box and file dialog the window's actions raise.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config_form/texts.h"
#include "config_model/error.h"
#include "config_model/scheme_store.h"
#include "form_harness.h"
#include "language_catalog/language_catalog.h"
#include "language_catalog/translation_keys.h"
#include "screen_reader.h"
#include "ui/access_keys.h"
#include "ui/input_box.h"
#include "ui/clipboard.h"
#include "ui/shell_open.h"
#include "wdx_host/isolated_check.h"
#include "wdx_test_plugins.h"

#include <commctrl.h>

namespace folivex {
namespace {

using test::ClickListItem;
using test::FormHarness;
using test::MouseDown;
using test::Narrow;
using test::ReadBytes;
using test::WriteBytes;
using ui::Answer;
using ui::MessageKind;

std::vector<TranslationKey> AllKeys() {
    std::vector<TranslationKey> all(kTranslationKeys.begin(), kTranslationKeys.end());
    all.insert(all.end(), kWindowTexts.begin(), kWindowTexts.end());
    return all;
}

bool HasPlaceholder(const std::wstring& text) { return text.find(L"%1") != std::wstring::npos; }

// How many arguments a text takes ("%1" to "%9").
int Placeholders(const std::wstring& text) {
    int count = 0;
    while (count < 9 && text.find(L"%" + std::to_wstring(count + 1)) != std::wstring::npos) ++count;
    return count;
}

// "<Section.Key>", followed by " %1", " %2", ... for each argument the German text takes.
std::wstring Marker(const std::wstring& section, const std::wstring& key) {
    for (const TranslationKey& k : AllKeys()) {
        if (section != k.section || key != k.key) continue;
        std::wstring text = L"<" + section + L"." + key + L">";
        for (int i = 1; i <= Placeholders(k.germanDefault); ++i) text += L" %" + std::to_wstring(i);
        return text;
    }
    ADD_FAILURE() << "no key " << Narrow(section) << "." << Narrow(key);
    return L"";
}
std::wstring Marker(const TranslationKey& k) { return Marker(k.section, k.key); }
// The marker with its arguments in place.
std::wstring Marker(const TranslationKey& k, std::initializer_list<std::wstring> args) {
    std::wstring text = L"<" + std::wstring(k.section) + L"." + k.key + L">";
    for (const std::wstring& arg : args) text += L" " + arg;
    EXPECT_EQ(static_cast<int>(args.size()), Placeholders(k.germanDefault)) << Narrow(k.key);
    return text;
}
std::wstring Marker(const TranslationKey& k, const std::wstring& arg) { return Marker(k, {arg}); }

std::string MarkerFile() {
    return test::MarkerLanguageFile(AllKeys(), [](const TranslationKey& k) { return Marker(k); }, "Language=Marker\r\n");
}

// A file that ships in the program's language or help folder.
std::wstring ShippedFile(const wchar_t* name, const wchar_t* folder = L"lng") {
    return test::ShippedPath(std::wstring(folder) + L"\\" + name);
}

// Plugins that hang are given up sooner here than in the program.
struct PluginTimeLimit {
    PluginTimeLimit() { SetPluginTimeLimit(4000); }
    ~PluginTimeLimit() { SetPluginTimeLimit(10000); }
};

// The text `label` shows while `action` runs, read from another thread: plugin checks run in
// a child process while the window keeps answering.
std::wstring BusyTextDuring(const ui::Label& label, const std::function<void()>& action) {
    const HWND window = label.Handle();
    const std::wstring before = label.Text();
    std::atomic<bool> done{false};
    std::wstring seen;
    std::thread probe([&] {
        while (!done) {
            wchar_t text[256] = {};
            DWORD_PTR result = 0;
            if (SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 1000, &result) &&
                text != before) {
                seen = text;
                return;
            }
            Sleep(10);
        }
    });
    action();
    done = true;
    probe.join();
    return seen;
}

TEST(ShippedLanguageFiles, GiveEveryKeyEnglishInEnglishAndTodaysGermanInGerman) {
    TLanguageCatalog english, german;
    english.SelectFile(ShippedFile(L"English.lng"));
    german.SelectFile(ShippedFile(L"Deutsch.lng"));
    ASSERT_FALSE(english.FileName.empty());
    ASSERT_FALSE(german.FileName.empty());
    // The same word in both languages.
    const std::set<std::wstring> same{L"Button.Button1", L"TabSheet.TabSheet3", L"Dialog.Ok", L"Message.AboutVersion",
                                      L"Unsaved.Caption"};
    const std::wstring missing = L"\x1F<missing>";
    for (const TranslationKey& k : AllKeys()) {
        const std::wstring name = std::wstring(k.section) + L"." + k.key;
        SCOPED_TRACE(Narrow(name));
        const std::wstring en = english.LookupText(k.section, k.key, missing);
        const std::wstring de = german.LookupText(k.section, k.key, missing);
        // The German file is the built-in German text with access keys marked.
        EXPECT_EQ(Narrow(ui::WithoutAccessKey(de)), Narrow(k.germanDefault));
        ASSERT_NE(en, missing);
        EXPECT_FALSE(en.empty());
        if (!same.count(name)) EXPECT_NE(Narrow(ui::WithoutAccessKey(en)), Narrow(k.germanDefault));
        EXPECT_EQ(HasPlaceholder(en), HasPlaceholder(k.germanDefault));
        EXPECT_EQ(en.find(L"%2") != std::wstring::npos, std::wstring(k.germanDefault).find(L"%2") != std::wstring::npos);
        for (wchar_t c : en) EXPECT_EQ(std::wstring(L"äöüÄÖÜß").find(c), std::wstring::npos) << Narrow(en);
    }
}

class MarkerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateDirectoryW((h.Dir() / L"lng").c_str(), nullptr));
        WriteBytes(h.Dir() / L"lng\\Marker.lng", MarkerFile());
        WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLanguage=Marker.lng\r\nCheckBeforeSave=1\r\nWdxFolder=wdx\r\n");
        WriteBytes(h.Dir() / L"Scheme.ini", "[Kept]\r\nUse=a\r\n");
        f = &h.Start();
        test::BuildEveryPage(*f);
    }

    // Controls whose text is data: what the user typed or picked, values read from files,
    // and the outcome of the latest action.
    bool ShowsData(const ui::Control& c) const {
        if (dynamic_cast<const ui::Edit*>(&c) || dynamic_cast<const ui::ListBox*>(&c) ||
            dynamic_cast<const ui::DropDownList*>(&c))
            return true;
        for (const ui::Label* value : f->Language().LanguageValueLabels) {
            if (&c == value) return true;
        }
        return &c == f->Chooser().CommentLabel || &c == f->Plugins().PluginStatusLabel;
    }

    void Walk(const ui::Control& c, std::vector<std::string>& wrong) const {
        const std::wstring text = c.Text();
        if (const ui::TextKey* key = c.GetTextKey()) {
            if (text != Marker(key->section, key->key)) wrong.push_back(Narrow(text) + " (keyed " + Narrow(key->key) + ")");
        } else if (!ShowsData(c) && !text.empty() && text != L"…" && text != L"+" && text.front() != L'<') {
            wrong.push_back(Narrow(text));
        }
        if (auto* container = dynamic_cast<const ui::Container*>(&c)) {
            for (const ui::Control* child : container->Children()) Walk(*child, wrong);
        }
    }

    FormHarness h;
    TConfigForm* f = nullptr;
};

TEST_F(MarkerWindow, EveryTextOfTheFourPagesNamesItsKey) {
    std::vector<std::string> wrong;
    for (const ui::Control* child : f->Children()) Walk(*child, wrong);
    EXPECT_EQ(wrong, std::vector<std::string>{});
    // The one text left as it is: the program is found by its window's caption.
    EXPECT_EQ(f->Text(), Marker(keys::FormCaption));
    // Texts composed from a key, and the ones no control's key holds.
    EXPECT_EQ(f->Chooser().SchemeList->Item(0), Marker(keys::EmptyScheme));
    EXPECT_EQ(f->Import().ImportNoteLabel->Text(), Marker(keys::ImportNote, Marker(keys::TabSheet2)));
    EXPECT_EQ(f->WdxPage->Text(), Marker(keys::WdxTab));
    int keyed = 0;
    std::function<void(const ui::Control&)> count = [&](const ui::Control& c) {
        keyed += c.GetTextKey() != nullptr;
        if (auto* container = dynamic_cast<const ui::Container*>(&c)) {
            for (const ui::Control* child : container->Children()) count(*child);
        }
    };
    count(*f);
    EXPECT_GE(keyed, 70);  // the walk did reach the pages
}

TEST_F(MarkerWindow, EveryMessageQuestionAndPromptOfTheActionsNamesItsKey) {
    auto& d = h.Dialogs();
    auto press = [](ui::ClickableControl& c) {
        c.Click();
        ui::ProcessPendingMessages();
    };
    TemplateEditor& t = f->Template();
    WdxPluginPage& w = f->Plugins();

    // The version is the test program's own (its version resource says 3.1.4.1).
    d.ExpectMessage(MessageKind::Information,
                    L"FolivexConfig\r\n" + Marker(keys::AboutMessage) + L"\r\n" + Marker(keys::AboutVersion, L"3.1.4.1") +
                        L"\r\n" + Marker(sizeof(void*) == 8 ? keys::AboutBuild64 : keys::AboutBuild32) + L"\r\n" +
                        Marker(keys::AboutCopyright));
    press(*f->AboutButton);

    ClickListItem(*f->Chooser().SchemeList, 1);
    d.ExpectMessage(MessageKind::Confirmation, Marker(keys::DeleteSchemeQuestion, L"Kept"), Answer::No);
    press(*f->Chooser().DeleteSchemeButton);

    t.SchemeNameEdit->SetText(L"");
    d.ExpectMessage(MessageKind::Warning, Marker(keys::SchemeNameMissingMessage));
    press(*t.SaveSchemeButton);
    t.SchemeNameEdit->SetText(L";x");
    d.ExpectMessage(MessageKind::Warning, Marker(keys::SchemeNameSemicolonMessage));
    press(*t.SaveSchemeButton);
    t.SchemeNameEdit->SetText(L"Kept");
    d.ExpectMessage(MessageKind::Confirmation, Marker(keys::OverwriteSchemeQuestion, L"Kept"), Answer::No);
    press(*t.SaveSchemeButton);
    t.SchemeNameEdit->SetText(L"New");
    d.ExpectMessage(MessageKind::Information, Marker(keys::SchemeSavedMessage));
    press(*t.SaveSchemeButton);

    d.ExpectInput(Marker(keys::CommentTitle, L"New"), Marker(keys::CommentPrompt), L"", std::nullopt);
    MouseDown(*t.SchemeNameEdit, ui::MouseButton::Right);

    d.ExpectMessage(MessageKind::Information, Marker(keys::NoPluginsMessage));
    press(*t.InsertFieldButton);
    f->Settings->PluginList = {{L"a.wdx", L"a.wdx"}, {L"b.wdx", L"b.wdx"}};
    d.ExpectFieldBox([](ui::FieldBox& box) {
        EXPECT_EQ(Narrow(box.Text()), Narrow(Marker(keys::FieldTitle)));
        EXPECT_EQ(Narrow(box.PluginPrompt->Text()), Narrow(Marker(keys::FieldPluginPrompt)));
        EXPECT_EQ(Narrow(box.FieldPrompt->Text()), Narrow(Marker(keys::FieldNamePrompt)));
        EXPECT_EQ(Narrow(box.OkButton->Text()), Narrow(Marker(keys::InputOk)));
        EXPECT_EQ(Narrow(box.CancelButton->Text()), Narrow(Marker(keys::InputCancel)));
        EXPECT_EQ(Narrow(box.Hint->Text()), Narrow(Marker(keys::FieldsMissingHint)));  // a.wdx is no file
        box.CancelButton->Click();
    });
    press(*t.InsertFieldButton);
    f->Settings->PluginList.clear();
    w.FillPluginList();

    w.PluginNameEdit->SetText(L"a=b");
    w.PluginFileEdit->SetText(L"x.wdx");
    d.ExpectMessage(MessageKind::Warning, Marker(keys::NameEqualsRule, Marker(keys::PluginNameSubject, L"a=b")));
    press(*w.AddPluginButton);

    // The status texts of the plugin page.
    f->WdxSettings().WdxFolderEdit->SetText(L"none");
    press(*w.ScanFolderButton);
    EXPECT_EQ(Narrow(w.PluginStatusLabel->Text()), Narrow(Marker(keys::FolderMissingStatus, h.Dir() / L"none")));
    // A folder with a plugin this build takes, one whose name the settings file cannot hold,
    // one that crashes and one that hangs: every part of the scan's status line.
    PluginTimeLimit limit;
    const std::wstring ext = test::PluginExtension(test::kThisProcessor);
    const std::wstring folder = h.Dir() / L"wdx";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::pair<const wchar_t*, const wchar_t*> files[] = {
        {L"all_exports", L"good"}, {L"all_exports", L";old"}, {L"crash_in_defaults", L"crash"}, {L"hang_in_attach", L"hang"}};
    for (const auto& [variant, name] : files) {
        const std::wstring from = test::TestPluginPath(test::kThisProcessor, variant);
        ASSERT_TRUE(CopyFileW(from.c_str(), (folder + L"\\" + name + ext).c_str(), FALSE)) << Narrow(name);
    }
    f->WdxSettings().WdxFolderEdit->SetText(folder);
    EXPECT_EQ(Narrow(BusyTextDuring(*w.PluginStatusLabel, [&] { press(*w.ScanFolderButton); })),
              Narrow(Marker(keys::CheckingStatus)));
    EXPECT_EQ(Narrow(w.PluginStatusLabel->Text()),
              Narrow(Marker(keys::PluginsFoundSkippedStatus, {L"1", L"1"}) + L" " + Marker(keys::HungPluginsStatus, L"hang" + ext) +
                     L" " + Marker(keys::CrashedPluginsStatus, L"crash" + ext)));
    ASSERT_EQ(w.PluginListBox->Count(), 1);
    ClickListItem(*w.PluginListBox, 0);
    press(*w.CheckPluginButton);
    EXPECT_EQ(w.PluginStatusLabel->Text(), Marker(keys::LoadableStatus));
    // The other processor's plugin: the build that loads it is named.
    const TranslationKey& otherBuild = sizeof(void*) == 8 ? keys::AboutBuild32 : keys::AboutBuild64;
    const std::pair<std::wstring, std::wstring> checks[] = {
        {test::TestPluginPath(test::kOtherProcessor, L"all_exports"), Marker(keys::ForeignPluginStatus, Marker(otherBuild))},
        {test::TestPluginPath(test::kThisProcessor, L"no_supported_field"), Marker(keys::NotLoadableStatus)},
        {folder + L"\\crash" + ext, Marker(keys::CrashedStatus)},
        {folder + L"\\hang" + ext, Marker(keys::HungStatus)},
    };
    for (const auto& [path, status] : checks) {
        w.PluginFileEdit->SetText(path);
        press(*w.AddPluginButton);  // replaces the selected entry's file
        press(*w.CheckPluginButton);
        EXPECT_EQ(Narrow(w.PluginStatusLabel->Text()), Narrow(status)) << Narrow(path);
    }

    d.ExpectOpenFile(Marker(keys::IniFilter), L"", std::nullopt);
    press(*f->Import().TcIniButton);

    // The input boxes' buttons.
    int inputs = 0;
    const std::wstring buttons = L" [" + Marker(keys::InputOk) + L" | " + Marker(keys::InputCancel) + L"]";
    for (const std::wstring& shown : d.Shown()) {
        if (shown.rfind(L"input:", 0) != 0) continue;
        ++inputs;
        EXPECT_EQ(Narrow(shown.substr(shown.size() - std::min(shown.size(), buttons.size()))), Narrow(buttons));
    }
    EXPECT_EQ(inputs, 1);

    // Nothing to act on: "Löschen" on the empty entry, "Importieren" with no column set.
    f->Chooser().SchemeList->SetItemIndex(0);
    d.ExpectMessage(MessageKind::Information, Marker(keys::NothingToDeleteMessage, Marker(keys::EmptyScheme)));
    press(*f->Chooser().DeleteSchemeButton);
    d.ExpectMessage(MessageKind::Warning, Marker(keys::ChooseColumnSetMessage));
    press(*f->Import().ImportButton);

    f->Chooser().SchemeList->SetItemIndex(-1);
    d.ExpectMessage(MessageKind::Warning, Marker(keys::ChooseSchemeMessage));
    press(*f->OkButton);
    EXPECT_TRUE(d.AllAnswered());
}

// Errors of the files are worded from keys around the file and the system's own reason, and
// name the setting that gave the file.
TEST_F(MarkerWindow, ModelFaultsShowOnlyMarkerTextsAroundTheSystemsReason) {
    auto& d = h.Dialogs();
    const std::wstring setting = Marker(keys::SchemeFileLabel);
    const std::wstring folder = h.Dir() / L"folder.ini";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring locked = h.Dir() / L"locked.ini";
    WriteBytes(locked, "[A]\r\nUse=a\r\n");
    // Longer than a path can be, but short enough to pass the environment's expansion whole.
    const std::wstring tooLong = h.Dir().Path() + L"\\" + std::wstring(32764 - h.Dir().Path().size() - 5, L'x') + L".ini";
    // What each fault shows, given the path as the edit holds it.
    const struct {
        const char* fault;
        std::wstring schemeFile;
        std::function<std::wstring(const std::wstring&)> shown;
    } cases[] = {
        {"a folder", folder, [&](const std::wstring& p) { return Marker(keys::ErrorSettingIsFolder, {setting, p}); }},
        {"a locked file", locked,
         [&](const std::wstring& p) {
             return Marker(keys::ErrorInSetting,
                           {setting, Marker(keys::ErrorCannotRead, {p, SystemErrorText(ERROR_SHARING_VIOLATION)})});
         }},
        {"a path too long", tooLong,
         [&](const std::wstring& p) {
             return Marker(keys::ErrorInSetting,
                           {setting, Marker(keys::ErrorPathTooLong, {p.substr(0, 100) + L"\u2026", std::to_wstring(p.size())})});
         }},
    };
    HANDLE held = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        f->WdxSettings().SchemeFileEdit->SetText(c.schemeFile);
        d.ExpectMessage(MessageKind::Error, std::nullopt);
        f->OkButton->Click();
        ui::ProcessPendingMessages();
        EXPECT_FALSE(f->IsClosed());
        EXPECT_EQ(Narrow(d.LastMessage()), Narrow(c.shown(f->WdxSettings().SchemeFileEdit->Text())));
    }
    CloseHandle(held);
    EXPECT_TRUE(d.AllAnswered());
}

// A scheme file that cannot be read at start-up is reported in the language the settings select.
TEST(MarkerStart, AStartUpErrorIsWordedInTheSelectedLanguage) {
    FormHarness h;
    ASSERT_TRUE(CreateDirectoryW((h.Dir() / L"lng").c_str(), nullptr));
    WriteBytes(h.Dir() / L"lng\\Marker.lng", MarkerFile());
    WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLanguage=Marker.lng\r\nSchemeFile=folder.ini\r\n");
    const std::wstring folder = h.Dir() / L"folder.ini";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    h.Dialogs().ExpectMessage(MessageKind::Error, Marker(keys::SchemeFileUnreadableMessage, folder) + L"\r\n" +
                                                      Marker(keys::ErrorSettingIsFolder, {Marker(keys::SchemeFileLabel), folder}));
    h.Start();
    EXPECT_TRUE(h.Dialogs().AllAnswered());
}

// The import page says why its list is empty.
TEST_F(MarkerWindow, TheImportPageSaysWhyItsListIsEmpty) {
    ImportView& v = f->Import();
    EXPECT_EQ(Narrow(v.ImportStatusLabel->Text()), Narrow(Marker(keys::ImportNoIniStatus)));
    const std::wstring missing = h.Dir() / L"missing.ini";
    const std::wstring locked = h.Dir() / L"locked.ini";
    const std::wstring empty = h.Dir() / L"empty.ini";
    const std::wstring good = h.Dir() / L"good.ini";
    WriteBytes(locked, "[CustomFields]\r\nTitles=A\r\nContents1=[=p.f]\r\n");
    WriteBytes(empty, "[Configuration]\r\nFoo=1\r\n");
    WriteBytes(good, "[CustomFields]\r\nTitles=A\r\nContents1=[=p.f]\r\n");
    HANDLE held = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::pair<std::wstring, std::wstring> cases[] = {
        {missing, Marker(keys::ImportIniMissingStatus, missing)},
        {locked, Marker(keys::ImportIniUnreadableStatus, {locked, SystemErrorText(ERROR_SHARING_VIOLATION)})},
        {empty, Marker(keys::ImportNoColumnSetsStatus, empty)},
        {good, L""},
    };
    for (const auto& [file, status] : cases) {
        h.Dialogs().ExpectOpenFile(Marker(keys::IniFilter), v.TcIniEdit->Text(), file);
        v.TcIniButton->Click();
        EXPECT_EQ(Narrow(v.ImportStatusLabel->Text()), Narrow(status)) << Narrow(file);
        EXPECT_EQ(v.ColumnSetList->Count(), status.empty() ? 1 : 0) << Narrow(file);
    }
    CloseHandle(held);
    EXPECT_TRUE(h.Dialogs().AllAnswered());
}

// The input box is a dialog form of the window: modal to its owner, in the window's font.
TEST(InputBoxForm, EnterConfirmsAndAQuitMetOnTheWayEndsTheRunAndIsPostedAgain) {
    FormHarness h;
    TConfigForm& f = h.Start();
    {
        ui::InputBox box(h.Dialogs(), f.Handle(), {L"Titel", L"Kommentar:", L"vorher", L"Yes", L"No"});
        EXPECT_EQ(box.Text(), L"Titel");
        EXPECT_EQ(box.Prompt->Text(), L"Kommentar:");
        EXPECT_EQ(box.OkButton->Text(), L"Yes");
        EXPECT_EQ(box.CancelButton->Text(), L"No");
        EXPECT_EQ(SendMessageW(box.OkButton->Handle(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(box.Font(false)));
        EXPECT_EQ(GetWindow(box.Handle(), GW_OWNER), f.Handle());
        box.Field->SetText(L"neu");
        PostMessageW(box.Field->Handle(), WM_KEYDOWN, VK_RETURN, 1);
        EXPECT_EQ(box.Run(), std::optional<std::wstring>(L"neu"));
        EXPECT_TRUE(box.IsClosed());
        EXPECT_TRUE(IsWindowEnabled(f.Handle()));
    }
    {
        ui::InputBox box(h.Dialogs(), f.Handle(), {L"Titel", L"Kommentar:", L"vorher"});
        box.Field->SetText(L"verworfen");
        PostQuitMessage(7);
        EXPECT_EQ(box.Run(), std::nullopt);
        EXPECT_TRUE(IsWindowEnabled(f.Handle()));
        MSG msg{};
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(msg.wParam, 7u);
    }
}

// What the comment box shows, looked at while it runs: a timer's callback runs inside its
// message loop and then presses Abbrechen.
struct ShownComment {
    LRESULT firstShown = -1;  // the first character shown
    DWORD selStart = 1, selEnd = 0;
    int textWidth = 0, fieldWidth = 0;
};
ui::InputBox* runningBox = nullptr;
ShownComment shownComment;

void CALLBACK LookAtRunningBox(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    HWND field = runningBox->Field->Handle();
    ShownComment& s = shownComment;
    s.firstShown = SendMessageW(field, EM_GETFIRSTVISIBLELINE, 0, 0);
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&s.selStart), reinterpret_cast<LPARAM>(&s.selEnd));
    RECT area{};
    SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    s.fieldWidth = area.right - area.left;
    HDC dc = GetDC(field);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(field, WM_GETFONT, 0, 0)));
    const std::wstring text = runningBox->Field->Text();
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    s.textWidth = extent.cx;
    SelectObject(dc, old);
    ReleaseDC(field, dc);
    runningBox->CancelButton->Click();
}

// A long comment shows from its start and whole, all of it selected to be typed over.
TEST(InputBoxForm, ALongCommentShowsWholeFromItsStartSelected) {
    FormHarness h;
    TConfigForm& f = h.Start();
    const std::wstring comment =
        L"Dateiliste mit Gr\u00F6\u00DFe und Datum, Felder durch Tabulator getrennt f\u00FCr die Tabellenkalkulation";
    ui::InputBox box(h.Dialogs(), f.Handle(), {L"Titel", L"Kommentar:", comment});
    runningBox = &box;
    ASSERT_NE(SetTimer(nullptr, 0, 1, LookAtRunningBox), 0u);
    EXPECT_EQ(box.Run(), std::nullopt);  // cancelled once looked at
    runningBox = nullptr;
    EXPECT_EQ(shownComment.firstShown, 0);
    EXPECT_EQ(shownComment.selStart, 0u);
    EXPECT_EQ(shownComment.selEnd, comment.size());
    EXPECT_LE(shownComment.textWidth, shownComment.fieldWidth);
}

// Every edit, memo, list box and drop-down of the window.
void CollectInputs(const ui::Control& c, std::vector<const ui::Control*>& inputs) {
    if (dynamic_cast<const ui::Edit*>(&c) || dynamic_cast<const ui::ListBox*>(&c) ||
        dynamic_cast<const ui::DropDownList*>(&c))
        inputs.push_back(&c);
    if (auto* container = dynamic_cast<const ui::Container*>(&c)) {
        for (const ui::Control* child : container->Children()) CollectInputs(*child, inputs);
    }
}

TEST(AccessibleNames, EveryInputIsNamedByTheCaptionBesideItInTheCurrentLanguage) {
    FormHarness h;
    ASSERT_TRUE(CreateDirectoryW((h.Dir() / L"lng").c_str(), nullptr));
    WriteBytes(h.Dir() / L"lng\\Marker.lng", MarkerFile());
    WriteBytes(h.Dir() / L"lng\\Plain.lng", "[Translation]\r\nLanguage=Plain\r\n");
    WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLanguage=Marker.lng\r\n");
    TConfigForm& f = h.Start();
    test::BuildEveryPage(f);
    std::vector<const ui::Control*> inputs;
    CollectInputs(f, inputs);
    EXPECT_EQ(inputs.size(), 5u + 18u + 8u + 3u);  // "Allgemein", "Vorlage", "Import", "WDX-Plugins"
    test::ScreenReader reader;
    for (const ui::Control* control : inputs) {
        const std::wstring name = reader.Name(control->Handle());
        EXPECT_EQ(name.substr(0, 1), L"<") << "control " << control->Id() << " named \"" << Narrow(name) << "\"";
    }
    EXPECT_EQ(Narrow(reader.Name(f.Template().IntervalEdit->Handle())),
              Narrow(Marker(keys::CheckBox17) + L" " + Marker(keys::AddEveryLabel) + L" " + Marker(keys::LinesLabel)));

    // Back to the German texts: the names follow.
    int plain = -1;
    for (int i = 0; i < f.Language().LanguageList->Count(); ++i) {
        if (f.Language().LanguageList->Item(i) == L"Plain.lng") plain = i;
    }
    test::ChooseDropDownItem(*f.Language().LanguageList, plain);
    for (const ui::Control* control : inputs) {
        const std::wstring name = reader.Name(control->Handle());
        EXPECT_FALSE(name.empty()) << "control " << control->Id();
        EXPECT_EQ(name.find(L'<'), std::wstring::npos) << Narrow(name);
    }
    TemplateEditor& t = f.Template();
    const std::vector<std::pair<const ui::Control*, std::wstring>> named = {
        {f.Chooser().SchemeList, L"Vorlage auswählen:"},
        {f.Language().LanguageList, L"Sprachdatei:"},
        {f.WdxSettings().WdxFolderEdit, L"WDX-Verzeichnis:"},
        {t.SchemeNameEdit, L"Name der Vorlage:"},
        {t.LineMemos[4], L"5. Dateiinformation:"},
        {t.IntervalEdit, L"Zeichenfolge hinzufügen alle Zeilen"},
        {t.DepthEdit, L"Rekursionstiefe begrenzen auf Ebenen"},
        {t.CounterLengthEdit, L"X-stelligen Zähler hinzufügen:"},
        {t.ReplaceFromEdit, L"Bei jedem Pluginaufruf ersetzen (nur 1 Zeichen als ASCII-Code!)"},
        {t.ReplaceToEdit, L"durch ersetzen (nur 1 Zeichen als ASCII-Code!)"},
        {f.Import().ColumnSetList, L"Verfügbare Spalten:"},
        {f.Import().PreviewEdits[3], L"Dateiinformation"},
        {f.Plugins().PluginListBox, L"Bekannte Plugins:"},
        {f.Plugins().PluginFileEdit, L"Datei:"},
    };
    for (const auto& [control, name] : named) EXPECT_EQ(Narrow(reader.Name(control->Handle())), Narrow(name));
}

// Every caption that must fit on one line, with what it needs and what it has (physical
// pixels): buttons, check boxes and radio buttons by the control's ideal size, one-line labels
// by the width of their text in their font.
void CollectTightCaptions(const ui::Control& c, std::vector<std::string>& tight) {
    const RECT bounds = test::PhysicalBounds(c);
    const int has = bounds.right - bounds.left;
    int needs = 0;
    if (dynamic_cast<const ui::ClickableControl*>(&c)) {
        SIZE ideal{};
        if (!SendMessageW(c.Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal))) {
            tight.push_back("no ideal size for " + Narrow(c.Text()));
            return;
        }
        needs = ideal.cx;
    } else if (auto* label = dynamic_cast<const ui::Label*>(&c); label && !label->WordWrap()) {
        HDC dc = GetDC(c.Handle());
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(c.Handle(), WM_GETFONT, 0, 0)));
        const std::wstring text = c.Text();
        // As the label draws it: an access-key mark takes no room.
        const UINT prefix = GetWindowLongW(c.Handle(), GWL_STYLE) & SS_NOPREFIX ? DT_NOPREFIX : 0;
        RECT measured{};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT | DT_SINGLELINE | prefix);
        SelectObject(dc, old);
        ReleaseDC(c.Handle(), dc);
        needs = measured.right - measured.left;
    }
    if (needs > has) tight.push_back(Narrow(c.Text()) + ": needs " + std::to_string(needs) + " px, has " + std::to_string(has));
    if (auto* container = dynamic_cast<const ui::Container*>(&c)) {
        for (const ui::Control* child : container->Children()) CollectTightCaptions(*child, tight);
    }
}

TEST(Captions, FitTheirControlsInGermanAndInBothShippedFiles) {
    for (const wchar_t* language : {L"", L"English.lng", L"Deutsch.lng"}) {
        SCOPED_TRACE(Narrow(language));
        FormHarness h;
        if (*language) {
            ASSERT_TRUE(CreateDirectoryW((h.Dir() / L"lng").c_str(), nullptr));
            WriteBytes(h.Dir() / (std::wstring(L"lng\\") + language), ReadBytes(ShippedFile(language)));
        }
        WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLanguage=" + Narrow(language) + "\r\n");
        TConfigForm& f = h.Start();
        if (*language) EXPECT_EQ(f.Language().SelectedLanguage(), language);
        test::BuildEveryPage(f);
        std::vector<std::string> tight;
        CollectTightCaptions(f, tight);
        EXPECT_EQ(tight, std::vector<std::string>{});
    }
}

// --- Tooltips -----------------------------------------------------------------------------

TEST_F(MarkerWindow, TheSignButtonsAndLeerenSayWhatTheyDoInTooltipAndName) {
    const std::pair<const ui::Control*, TranslationKey> hinted[] = {
        {f->WdxSettings().WdxFolderButton, keys::WdxFolderButtonHint},
        {f->Import().TcIniButton, keys::HostIniButtonHint},
        {f->Template().InsertFieldButton, keys::InsertFieldHint},
        {f->Template().ClearInfoButton, keys::ClearInfoHint},
    };
    ASSERT_NE(f->ToolTipWindow(), nullptr);
    test::ScreenReader reader;
    for (const auto& [control, key] : hinted) {
        const std::wstring want = Marker(key);
        wchar_t text[120] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = GetParent(control->Handle());
        tool.uId = reinterpret_cast<UINT_PTR>(control->Handle());
        tool.lpszText = text;
        SendMessageW(f->ToolTipWindow(), TTM_GETTEXTW, 120, reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(Narrow(text), Narrow(want));
        EXPECT_EQ(Narrow(reader.Name(control->Handle())), Narrow(want));
    }
}

// --- Access keys --------------------------------------------------------------------------

void PressAlt(wchar_t key) {
    PostMessageW(GetFocus(), WM_SYSCHAR, key, 1 << 29);
    ui::ProcessPendingMessages();
}

bool IsInput(const ui::Control* c) {
    return dynamic_cast<const ui::Edit*>(c) || dynamic_cast<const ui::ListBox*>(c) ||
           dynamic_cast<const ui::DropDownList*>(c);
}

// A label that names an input: the input follows it, and no input comes before it (a text
// between two inputs joins them, as "durch" does).
const ui::Control* NamedInput(const ui::Control& c) {
    if (!dynamic_cast<const ui::Label*>(&c)) return nullptr;
    const auto& siblings = c.Parent()->Children();
    const auto at = std::find(siblings.begin(), siblings.end(), &c);
    if (at + 1 == siblings.end() || !IsInput(at[1])) return nullptr;
    return at != siblings.begin() && IsInput(at[-1]) ? nullptr : at[1];
}

void ControlsIn(const ui::Control& c, std::vector<const ui::Control*>& out) {
    out.push_back(&c);
    if (auto* container = dynamic_cast<const ui::Container*>(&c)) {
        for (const ui::Control* child : container->Children()) ControlsIn(*child, out);
    }
}

struct LanguageWindow {
    explicit LanguageWindow(const wchar_t* language) {
        EXPECT_TRUE(CreateDirectoryW((h.Dir() / L"lng").c_str(), nullptr));
        WriteBytes(h.Dir() / (std::wstring(L"lng\\") + language), ReadBytes(ShippedFile(language)));
        WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLanguage=" + Narrow(language) + "\r\n");
        f = &h.Start();
        EXPECT_EQ(f->Language().SelectedLanguage(), language);
    }
    FormHarness h;
    TConfigForm* f = nullptr;
};

const wchar_t* const kShippedLanguages[] = {L"English.lng", L"Deutsch.lng"};

// A key both a US and a German keyboard type without a dead key or AltGr: a letter of the
// English alphabet or a digit ("ö" or "ß" a US keyboard lacks, "/" sits elsewhere on each).
bool TypedOnUsAndGermanKeyboards(wchar_t key) { return (key >= L'A' && key <= L'Z') || (key >= L'0' && key <= L'9'); }

// For each page: every key with the captions that show it (the frame's buttons and the tabs
// count on every page), the controls that ought to show one and do not, and the keys that a
// US or a German keyboard cannot type directly.
TEST(AccessKeys, AreUniqueOnEveryPageAndEveryButtonTabAndNamingLabelHasOne) {
    for (const wchar_t* language : kShippedLanguages) {
        SCOPED_TRACE(Narrow(language));
        LanguageWindow w(language);
        TConfigForm& f = *w.f;
        test::BuildEveryPage(f);
        std::vector<const ui::Control*> frame{f.OkButton, f.CancelButton, f.AboutButton};
        for (int i = 0; i < f.Pages->PageCount(); ++i) frame.push_back(f.Pages->GetPage(i));
        for (ui::ScrollBox* box : {f.GeneralBox, f.TemplateBox, f.ImportBox, f.WdxBox}) {
            const std::string page = Narrow(box->Parent()->Text());
            std::vector<const ui::Control*> controls = frame;
            ControlsIn(*box, controls);
            std::map<wchar_t, std::vector<std::string>> table;
            std::vector<std::string> missing, untypeable;
            for (const ui::Control* c : controls) {
                const wchar_t key = dynamic_cast<const ui::Page*>(c) ? ui::AccessKeyOf(c->Text()) : c->AccessKey();
                if (key) table[key].push_back(Narrow(c->Text()));
                if (key && !TypedOnUsAndGermanKeyboards(key)) untypeable.push_back(Narrow(c->Text()));
                const bool wantsKey = dynamic_cast<const ui::Page*>(c) || NamedInput(*c) ||
                                      (dynamic_cast<const ui::ClickableControl*>(c) && c->Text() != L"…" && c->Text() != L"+");
                if (wantsKey && !key) missing.push_back(Narrow(c->Text()));
            }
            std::vector<std::string> shared;
            for (const auto& [key, captions] : table) {
                if (captions.size() < 2) continue;
                std::string line = Narrow(std::wstring(1, key)) + ":";
                for (const std::string& caption : captions) line += " " + caption;
                shared.push_back(line);
            }
            EXPECT_EQ(shared, std::vector<std::string>{}) << "on " << page;
            EXPECT_EQ(missing, std::vector<std::string>{}) << "on " << page;
            EXPECT_EQ(untypeable, std::vector<std::string>{}) << "on " << page;
            EXPECT_GE(table.size(), frame.size() + 4) << "on " << page;
        }
    }
}

TEST(AccessKeys, ALabelsKeyFocusesItsInputAndAButtonsKeyPressesIt) {
    for (const wchar_t* language : kShippedLanguages) {
        SCOPED_TRACE(Narrow(language));
        LanguageWindow w(language);
        TConfigForm& f = *w.f;
        int labels = 0;
        for (ui::ScrollBox* box : {f.GeneralBox, f.TemplateBox, f.ImportBox, f.WdxBox}) {
            f.Pages->SetActivePage(static_cast<ui::Page*>(box->Parent()));
            std::vector<const ui::Control*> controls;
            ControlsIn(*box, controls);
            for (const ui::Control* c : controls) {
                const ui::Control* input = NamedInput(*c);
                if (!input || !c->AccessKey()) continue;
                f.OkButton->SetFocus();
                PressAlt(c->AccessKey());
                // An input that cannot take the focus now leaves it where it was.
                const ui::Control* expected = f.CanHoldFocus(input->Handle()) ? input : f.OkButton;
                EXPECT_EQ(GetFocus(), expected->Handle()) << Narrow(c->Text());
                labels += expected == input;
            }
        }
        // Inputs without data to show (the preview, say) are disabled; "Vorlage auswählen:"
        // stands between the search box and the list.
        EXPECT_GE(labels, 7);

        // From anywhere on the page in front: a tab's key brings its page, a check box's
        // key ticks it, a button's key presses it; a key of a page behind does nothing.
        f.Pages->SetActivePage(f.GeneralPage);
        f.Chooser().SchemeList->SetFocus();
        PressAlt(ui::AccessKeyOf(f.TemplatePage->Text()));
        EXPECT_EQ(f.Pages->ActivePage(), f.TemplatePage);
        ui::CheckBox& header = *f.Template().LineChecks[0];
        const bool checked = header.Checked();
        PressAlt(header.AccessKey());
        EXPECT_NE(header.Checked(), checked);
        EXPECT_EQ(GetFocus(), header.Handle());
        f.Template().SchemeNameEdit->SetText(L"");
        w.h.Dialogs().ExpectMessage(MessageKind::Warning, std::nullopt);
        PressAlt(f.Template().SaveSchemeButton->AccessKey());
        EXPECT_TRUE(w.h.Dialogs().AllAnswered());
        PressAlt(ui::AccessKeyOf(f.WdxPage->Text()));
        PressAlt(f.Template().SaveSchemeButton->AccessKey());  // not on this page: nothing
        w.h.Dialogs().ExpectMessage(MessageKind::Information, std::nullopt);
        PressAlt(f.AboutButton->AccessKey());
        EXPECT_TRUE(w.h.Dialogs().AllAnswered());
    }
}

// --- Help ---------------------------------------------------------------------------------

// Records what the window asks the shell to open.
struct RecordedOpener {
    RecordedOpener() {
        previous = ui::ReplaceShellOpener([this](HWND, const std::wstring& path) {
            opened.push_back(path);
            return failure;
        });
    }
    ~RecordedOpener() { ui::ReplaceShellOpener(previous); }
    std::vector<std::wstring> opened;
    DWORD failure = 0;  // the system's error code the shell gives; 0: it opens the page
    ui::ShellOpener previous;
};

TEST(Help, TheLinkF1AndEnterOpenThePageOfTheSelectedLanguageElseTheEnglishOne) {
    const struct {
        const wchar_t* language;
        const wchar_t* page;
    } cases[] = {{L"Deutsch.lng", L"Deutsch.html"}, {L"English.lng", L"English.html"}, {L"Marker.lng", L"English.html"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.language));
        FormHarness h;
        ASSERT_TRUE(CreateDirectoryW((h.Dir() / L"lng").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW((h.Dir() / L"help").c_str(), nullptr));
        WriteBytes(h.Dir() / L"lng\\Marker.lng", MarkerFile());
        for (const wchar_t* name : kShippedLanguages) WriteBytes(h.Dir() / (std::wstring(L"lng\\") + name), ReadBytes(ShippedFile(name)));
        for (const wchar_t* page : {L"English.html", L"Deutsch.html"})
            WriteBytes(h.Dir() / (std::wstring(L"help\\") + page), ReadBytes(ShippedFile(page, L"help")));
        WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLanguage=" + Narrow(c.language) + "\r\n");
        RecordedOpener opener;
        TConfigForm& f = h.Start();
        const std::wstring want = h.Dir() / (std::wstring(L"help\\") + c.page);
        ui::Link& link = *f.Options().HelpLink;
        EXPECT_EQ(GetWindowLongW(link.Handle(), GWL_STYLE) & WS_TABSTOP, WS_TABSTOP);
        link.SetFocus();
        test::PressKey(VK_RETURN);
        f.Chooser().SchemeList->SetFocus();  // F1 from anywhere
        test::PressKey(VK_F1);
        NMHDR click{link.Handle(), static_cast<UINT_PTR>(link.Id()), static_cast<UINT>(NM_CLICK)};
        SendMessageW(GetParent(link.Handle()), WM_NOTIFY, click.idFrom, reinterpret_cast<LPARAM>(&click));
        EXPECT_EQ(opener.opened, std::vector<std::wstring>(3, want));
    }
}

// A page the shell cannot open: the box names it and the system's reason, and Yes puts its
// path on the clipboard (No leaves the clipboard as it was); the window stays usable.
TEST(Help, APageTheShellCannotOpenIsNamedWithTheReasonAndItsPathCanBeCopied) {
    const struct {
        DWORD failure;
        Answer answer;
    } cases[] = {{ERROR_NO_ASSOCIATION, Answer::Yes}, {ERROR_FILE_NOT_FOUND, Answer::Yes}, {ERROR_NO_ASSOCIATION, Answer::No},
                 {ERROR_BAD_EXE_FORMAT, Answer::Yes}};  // a text with a place for the file: the page is named there
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.failure) + (c.answer == Answer::Yes ? " yes" : " no"));
        FormHarness h;
        RecordedOpener opener;
        opener.failure = c.failure;
        TConfigForm& f = h.Start();
        ASSERT_TRUE(ui::CopyToClipboard(f.Handle(), L"before"));
        const std::wstring page = h.Dir() / L"help\\English.html";
        std::wstring reason = SystemErrorText(c.failure);
        ASSERT_FALSE(reason.empty());
        if (const size_t at = reason.find(L"%1"); at != std::wstring::npos) reason.replace(at, 2, page);
        h.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Die Hilfeseite \u201E" + page + L"\u201C kann nicht ge\u00F6ffnet werden: " +
                                                               reason + L" Den Pfad in die Zwischenablage kopieren?", c.answer);
        f.Options().HelpLink->SetFocus();
        test::PressKey(VK_RETURN);
        EXPECT_TRUE(h.Dialogs().AllAnswered());
        EXPECT_EQ(h.Dialogs().LastMessage().find(L"%1"), std::wstring::npos);
        EXPECT_EQ(opener.opened, std::vector<std::wstring>{page});
        EXPECT_EQ(Narrow(ui::ClipboardText(f.Handle()).value_or(L"none")), Narrow(c.answer == Answer::Yes ? page : L"before"));
        EXPECT_FALSE(f.IsClosed());
    }
    // A middle click in an edit pastes the clipboard under Wine: nothing is left there.
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// The sections of a settings file as the program writes it, lists included ("[Main]"), and
// the keys of its settings section (the lists' entries are data).
std::vector<std::string> SettingsFileNames(const test::TempDir& dir) {
    TMainConfig settings;
    settings.FileName = dir / L"names.ini";
    settings.PluginPathList = {L"a"};
    settings.PluginList = {{L"p.wdx", L"p.wdx"}};
    settings.SaveToFile();
    std::vector<std::string> names;
    std::istringstream lines(ReadBytes(settings.FileName));
    std::string line, section;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            names.push_back(section = line);
        } else if (section == "[Main]" && line.find('=') != std::string::npos) {
            names.push_back(line.substr(0, line.find('=')));
        }
    }
    return names;
}

TEST(Help, TheShippedPagesLinkNothingMissingAndNameEveryPageAndSettingsKey) {
    test::TempDir dir;
    const std::vector<std::string> settingsNames = SettingsFileNames(dir);
    ASSERT_GE(settingsNames.size(), 17u);
    for (const auto& [page, language] : {std::pair{L"English.html", L"English.lng"}, std::pair{L"Deutsch.html", L"Deutsch.lng"}}) {
        SCOPED_TRACE(Narrow(page));
        const std::string html = ReadBytes(ShippedFile(page, L"help"));
        ASSERT_FALSE(html.empty());
        EXPECT_EQ(html.find("<script"), std::string::npos);
        // Every link goes to a place on the page itself.
        std::set<std::string> ids;
        const std::regex id(R"re(id="([^"]+)")re"), href(R"re(href="([^"]*)")re"), src(R"re(src=")re");
        for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator(); ++it)
            ids.insert((*it)[1]);
        int links = 0;
        for (auto it = std::sregex_iterator(html.begin(), html.end(), href); it != std::sregex_iterator(); ++it, ++links) {
            const std::string target = (*it)[1];
            EXPECT_TRUE(target.size() > 1 && target[0] == '#' && ids.count(target.substr(1))) << target;
        }
        EXPECT_GT(links, 5);
        EXPECT_FALSE(std::regex_search(html, src));
        TLanguageCatalog catalog;
        catalog.SelectFile(ShippedFile(language));
        for (const TranslationKey& tab : {keys::TabSheet1, keys::TabSheet2, keys::TabSheet3, keys::WdxTab}) {
            const std::string caption = Narrow(ui::WithoutAccessKey(catalog.LookupText(tab.section, tab.key, L"")));
            const bool quoted = html.find("\u201C" + caption + "\u201D") != std::string::npos ||
                                html.find("\u201E" + caption + "\u201C") != std::string::npos;
            EXPECT_TRUE(quoted) << caption;
        }
        for (const std::string& key : settingsNames) EXPECT_NE(html.find("<code>" + key), std::string::npos) << key;
    }
}

}  // namespace
}  // namespace folivex

// --- The pages behind the first one ---------------------------------------------------------

namespace folivex {
namespace {

// What the user meets in one control: its kind, text, name, tooltip, state and place.
std::string Seen(const ui::Control& c) {
    wchar_t cls[64] = {};
    GetClassNameW(c.Handle(), cls, 64);
    std::ostringstream line;
    line << Narrow(cls) << " \"" << Narrow(c.Text()) << "\" name \"" << Narrow(c.AccessibleName()) << "\" hint \""
         << Narrow(c.Hint()) << "\" " << test::Describe(test::PhysicalBounds(c)) << (c.Enabled() ? "" : " disabled")
         << (c.Visible() ? "" : " hidden");
    if (auto* box = dynamic_cast<const ui::CheckBox*>(&c); box && box->Checked()) line << " checked";
    if (auto* radio = dynamic_cast<const ui::RadioButton*>(&c); radio && radio->Checked()) line << " checked";
    if (auto* edit = dynamic_cast<const ui::Edit*>(&c)) line << " colour " << static_cast<int>(edit->Color());
    if (auto* list = dynamic_cast<const ui::ListBox*>(&c)) {
        line << " items";
        for (int i = 0; i < list->Count(); ++i) line << " " << Narrow(list->Item(i));
        line << " selected " << list->ItemIndex();
    }
    if (auto* list = dynamic_cast<const ui::DropDownList*>(&c)) line << " selected " << list->ItemIndex();
    return line.str();
}

void SeeAll(const ui::Control& c, std::vector<std::string>& seen) {
    seen.push_back(Seen(c));
    if (auto* container = dynamic_cast<const ui::Container*>(&c)) {
        for (const ui::Control* child : container->Children()) SeeAll(*child, seen);
    }
}

// The page in front with the tab strip, the bottom bar and the caption.
std::vector<std::string> SeenWithPage(const TConfigForm& f) {
    std::vector<std::string> seen = {Narrow(f.Text())};
    for (int i = 0; i < f.Pages->PageCount(); ++i) seen.push_back(Narrow(f.Pages->GetPage(i)->Text()));
    SeeAll(*f.BottomPanel, seen);
    SeeAll(*f.Pages->ActivePage(), seen);
    return seen;
}

// A window on data every page shows: a remembered scheme whose record the editors give back
// changed (Use letters out of order and unknown, the counter at the end, a replacement that
// starts with its bar), greyed editors, column sets and known plugins.
void WriteEveryPagesData(FormHarness& h, const std::string& language) {
    EXPECT_TRUE(CreateDirectoryW((h.Dir() / L"lng").c_str(), nullptr));
    for (const wchar_t* shipped : kShippedLanguages)
        WriteBytes(h.Dir() / (std::wstring(L"lng\\") + shipped), ReadBytes(ShippedFile(shipped)));
    WriteBytes(h.Dir() / L"Scheme.ini",
               "[Other]\r\nUse=a\r\n[Odd]\r\nUse=gzk\r\nHeader=Kopf\r\nFooter=Fuss\r\nCounterPos=2\r\nAddCounter=1\r\n"
               "StrReplaceValue=|x\r\nRecursionDepth=-3\r\nDisplayComment=Bemerkung\r\n");
    WriteBytes(h.Dir() / L"wincmd.ini",
               "[CustomFields]\r\nTitles=Erste_Spalten|Zweite\r\nWidths1=100\r\nContents1=[=a.b]\r\n"
               "Widths2=100\r\nContents2=[=c.d]\r\n");
    WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLastScheme=Odd\r\nRememberLast=1\r\nMaskEditBox=1\r\nTCIni=wincmd.ini\r\n" +
                                            language + "\r\n[PluginList]\r\nbeta=beta.wdx64\r\nalpha=c:\\alpha.wdx64\r\n");
}

// Every page as the user meets it when it first comes to the front in the language the window
// started in, against the same page of a window that had every page built before the language
// was chosen (and so translated by the language list, as a choice there translates the whole
// window): the controls, their texts and names, their state and the data they show.
TEST(PagesShownLater, ShowWhatAWindowWithEveryPageBuiltShowsInBothShippedLanguages) {
    for (const wchar_t* language : kShippedLanguages) {
        SCOPED_TRACE(Narrow(language));
        FormHarness later;
        WriteEveryPagesData(later, "Language=" + Narrow(language));
        TConfigForm& a = later.Start();
        std::vector<std::vector<std::string>> shownLater;
        for (int page = 0; page < a.Pages->PageCount(); ++page) {
            if (page > 0) ASSERT_TRUE(a.SwitchPage(1));  // as Ctrl+Tab does
            ui::ProcessPendingMessages();
            shownLater.push_back(SeenWithPage(a));
        }

        FormHarness early;
        WriteEveryPagesData(early, "");
        TConfigForm& b = early.Start();
        for (int page = 0; page < b.Pages->PageCount(); ++page) ASSERT_TRUE(b.SwitchPage(1));
        int chosen = -1;
        for (int i = 0; i < b.Language().LanguageList->Count(); ++i) {
            if (b.Language().LanguageList->Item(i) == language) chosen = i;
        }
        ASSERT_GE(chosen, 0);
        test::ChooseDropDownItem(*b.Language().LanguageList, chosen);
        for (int page = 0; page < b.Pages->PageCount(); ++page) {
            b.Pages->SetActivePage(b.Pages->GetPage(page));
            ui::ProcessPendingMessages();
            EXPECT_EQ(SeenWithPage(b), shownLater[static_cast<size_t>(page)]) << "page " << page;
        }
        // The editors hold the remembered scheme in both.
        EXPECT_EQ(a.Template().SchemeNameEdit->Text(), L"Odd");
        EXPECT_EQ(a.Template().LineMemos[7]->Text(), L"Fuss");
        EXPECT_FALSE(a.Template().LineMemos[1]->Enabled());
    }
}

}  // namespace
}  // namespace folivex
