// The scheme list's keys and context menu, by keyboard, in both shipped languages; renaming in
// place and its refusals; the selected scheme kept in view.
#include <gtest/gtest.h>

#include <optional>

#include "config_form/texts.h"
#include "ui/access_keys.h"
#include "list_fixture.h"

namespace folivex {
namespace {

using test::Narrow;
using test::TemplateWindow;
using ui::Answer;
using ui::MessageKind;

// With the entry that is no scheme at index 0, Alpha, Beta and Gamma stand at 1, 2 and 3. Beta's
// comment line is there to show that a rename keeps text that is no key.
const std::string kSchemes =
    "[Alpha]\r\nUse=a\r\nHeader=A\r\nDisplayComment=alt\r\n"
    "\r\n[Beta]\r\n; vom Benutzer\r\nUse=a\r\nHeader=B\r\n"
    "\r\n[Gamma]\r\nUse=a\r\nHeader=G\r\n";

// One language to run the test in. The access keys are the letters that choose the menu's items,
// so they must match the language file.
struct Language {
    const wchar_t* file;
    wchar_t edit, rename, comment, remove;  // the menu's access keys
    const char* renameTitle;
};
const Language kLanguages[] = {
    {L"Deutsch.lng", L'b', L'u', L'k', L'l', "Vorlage umbenennen"},
    {L"English.lng", L'e', L'r', L'c', L'd', "Rename template"},
};

// The language, settings and schemes are written before Start, which reads them. The literal title
// proves that the right language is loaded: the other expected texts come from the same catalogue
// and would match in any language.
TConfigForm& StartIn(TemplateWindow& w, const Language& language) {
    test::UseShippedLanguage(w.harness, language.file, "LastScheme=Beta\r\nRememberLast=1\r\n");
    test::WriteBytes(w.SchemePath(), kSchemes);
    TConfigForm& f = w.harness.Start();
    EXPECT_EQ(Narrow(Tr(*f.LanguageCatalog, keys::RenameTitle)), language.renameTitle);
    return f;
}

// The list in front with the focus, on that entry.
void FocusEntry(TConfigForm& f, int index) {
    f.Switcher().Show(PageId::General, f.Chooser().SchemeList);
    f.Chooser().SchemeList->SetFocus();
    // An entry that is already selected gets no second click, only the focus.
    if (f.Chooser().SchemeList->ItemIndex() != index) test::ClickListItem(*f.Chooser().SchemeList, index);
}

// The steps build on each other: Beta is renamed, Alpha gets a new comment, then Gamma is deleted.
// Each language starts over with its own window and files.
TEST(SchemeListKeys, EnterDelF2AndTheContextMenuActInBothLanguages) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(Narrow(language.file));
        TemplateWindow w;
        TConfigForm& f = StartIn(w, language);
        const TLanguageCatalog& texts = *f.LanguageCatalog;
        SchemeChooser& c = f.Chooser();
        // Scripts the answer to the next rename box, so it has to run before the key that opens
        // the box. The box must offer the old name as its text; nullopt for typed cancels it.
        auto renameBox = [&](const std::wstring& name, std::optional<std::wstring> typed) {
            w.Dialogs().ExpectInput(Tr(texts, keys::RenameTitle), Tr(texts, keys::RenamePrompt, name), name, typed);
        };

        // Where the comment box is, told by the scheme name's tooltip; its name stays its caption.
        f.Switcher().Ready(PageId::Template);
        EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Hint()), Narrow(Tr(texts, keys::SchemeNameHint)));
        EXPECT_NE(f.Template().SchemeNameEdit->Hint().find(L"F10"), std::wstring::npos);
        EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->AccessibleName()), Narrow(ui::WithoutAccessKey(Tr(texts, keys::SchemeNameLabel))));

        FocusEntry(f, 2);
        test::PressKey(VK_RETURN);  // "Bearbeiten"
        EXPECT_EQ(f.Pages->ActivePage(), f.TemplatePage);
        EXPECT_EQ(Narrow(f.Session().Name()), "Beta");

        // Enter has left the template page in front, so the list is brought back first. The
        // refused delete and the cancelled rename share one check that the file kept its bytes.
        FocusEntry(f, 2);
        w.Dialogs().ExpectMessage(MessageKind::Confirmation, Tr(texts, keys::DeleteSchemeQuestion, L"Beta"), Answer::No);
        test::PressKey(VK_DELETE);
        renameBox(L"Beta", std::nullopt);  // Cancel
        test::PressKey(VK_F2);
        EXPECT_EQ(test::ReadBytes(w.SchemePath()), kSchemes);

        // Renamed through the menu: in its place, the editors and LastScheme following it.
        renameBox(L"Beta", L"  Beta neu ");
        // The name was typed with blanks around it; the checks below expect it trimmed, "Beta
        // neu".
        test::MenuKeyThen(language.rename);
        // The first entry's text depends on the language, so it is compared with itself; only the
        // other three and their order are tested.
        EXPECT_EQ(w.ListItems(), (std::vector<std::wstring>{c.SchemeList->Item(0), L"Alpha", L"Beta neu", L"Gamma"}));
        EXPECT_EQ(c.SchemeList->ItemIndex(), 2);
        EXPECT_EQ(Narrow(f.Session().Name()), "Beta neu");
        EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Text()), "Beta neu");
        EXPECT_FALSE(f.Session().Dirty());
        EXPECT_EQ(Narrow(f.Settings->LastScheme), "Beta neu");
        std::string renamed = kSchemes;
        // Only the six characters of "[Beta]" may differ. Comparing whole files also catches a
        // moved section or a lost comment line.
        renamed.replace(renamed.find("[Beta]"), 6, "[Beta neu]");
        EXPECT_EQ(test::ReadBytes(w.SchemePath()), renamed);

        // The comment box of the entry under the menu, then "Bearbeiten" and "Löschen" from it.
        FocusEntry(f, 1);
        w.Dialogs().ExpectInput(Tr(texts, keys::CommentTitle, L"Alpha"), Tr(texts, keys::CommentPrompt), L"alt", L"neu");
        test::MenuKeyThen(language.comment, /*byShiftF10=*/true);
        EXPECT_EQ(Narrow(w.Stored(L"Alpha").DisplayComment), "neu");
        f.Pages->SetActivePage(f.GeneralPage);
        FocusEntry(f, 3);
        test::MenuKeyThen(language.edit);
        EXPECT_EQ(f.Pages->ActivePage(), f.TemplatePage);
        EXPECT_EQ(Narrow(f.Session().Name()), "Gamma");
        FocusEntry(f, 3);
        w.Dialogs().ExpectMessage(MessageKind::Confirmation, Tr(texts, keys::DeleteSchemeQuestion, L"Gamma"), Answer::Yes);
        test::MenuKeyThen(language.remove, /*byShiftF10=*/true);
        EXPECT_FALSE(w.IsStored(L"Gamma"));
        // Left are the first entry, Alpha and "Beta neu".
        EXPECT_EQ(w.ListItems().size(), 3u);
        // On the first entry the menu offers "Bearbeiten" alone: the rename key does nothing.
        FocusEntry(f, 0);
        test::MenuKeyThen(language.rename);
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        EXPECT_FALSE(f.IsClosed());
    }
}

TEST(SchemeListKeys, ADoubleClickEditsTheEntry) {
    TemplateWindow w;
    TConfigForm& f = w.Start("", kSchemes);
    FocusEntry(f, 3);
    RECT item{};
    SendMessageW(f.Chooser().SchemeList->Handle(), LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item));
    // The middle of the entry, in the list's client coordinates, which is what mouse messages
    // carry. An entry from y 48 to 64 is hit at 56.
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageW(f.Chooser().SchemeList->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(f.Chooser().SchemeList->Handle(), WM_LBUTTONUP, 0, at);
    ui::ProcessPendingMessages();
    EXPECT_EQ(f.Pages->ActivePage(), f.TemplatePage);
    EXPECT_EQ(Narrow(f.Session().Name()), "Gamma");
}

TEST(SchemeListKeys, ARightClickChoosesTheEntryUnderTheMouseBeforeItsMenu) {
    TemplateWindow w;
    // Starts on Alpha, so a selection at index 3 can only come from the right click.
    TConfigForm& f = w.Start("LastScheme=Alpha\r\n", kSchemes);
    ui::ActionListBox& list = *f.Chooser().SchemeList;
    RECT item{};
    SendMessageW(list.Handle(), LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item));
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    // Unlike a mouse message, WM_CONTEXTMENU carries screen coordinates.
    ClientToScreen(list.Handle(), &at);
    // The menu closes again with the Escape waiting for it.
    PostMessageW(list.Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
    // This call returns only once the menu has closed, so the Escape had to be queued before it.
    // That the window is still open afterwards shows the menu took the key.
    SendMessageW(list.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list.Handle()), MAKELPARAM(at.x, at.y));
    ui::ProcessPendingMessages();
    EXPECT_EQ(list.ItemIndex(), 3);
    EXPECT_EQ(Narrow(f.Session().Name()), "Gamma");
    EXPECT_FALSE(f.IsClosed());
    EXPECT_EQ(test::ReadBytes(w.SchemePath()), kSchemes);
}

TEST(SchemeRename, EveryRefusalHasItsMessageAndWritesNothing) {
    struct Case {
        const wchar_t* typed;
        std::optional<std::wstring> message;  // nullopt: the name rule's own wording
    };
    // Names are compared without regard to letter case, and the message quotes the stored
    // spelling: "alpha" is refused because of "Alpha".
    const Case cases[] = {
        {L"", L"Bitte einen Vorlagennamen angeben."},
        {L"   ", L"Bitte einen Vorlagennamen angeben."},
        {L"alpha", L"Es gibt schon eine Vorlage \u201EAlpha\u201C. Bitte einen anderen Namen w\u00e4hlen."},
        {L"GAMMA", L"Es gibt schon eine Vorlage \u201EGamma\u201C. Bitte einen anderen Namen w\u00e4hlen."},
        {L"runTemp", L"Unter \u201ERunTemp\u201C legt \u201EOK\u201C die Vorlage f\u00fcr den Lauf ab; so kann keine "
                     L"gespeicherte Vorlage hei\u00dfen."},
        {L";Notiz", std::nullopt},
        {L"Name \u4e00", std::nullopt},
    };
    TemplateWindow w;
    // RunTemp is really stored here, yet typing "runTemp" must bring its own message and not the
    // one about an existing scheme. The list hides it, so Beta stays at index 2.
    TConfigForm& f = w.Start("LastScheme=Beta\r\n", kSchemes + "\r\n[RunTemp]\r\nUse=a\r\n");
    // Read after the start, so that only what the renames write would show as a difference.
    const std::string before = test::ReadBytes(w.SchemePath());
    for (const Case& k : cases) {
        SCOPED_TRACE(Narrow(k.typed));
        FocusEntry(f, 2);
        w.Dialogs().ExpectInput(L"Vorlage umbenennen", L"Neuer Name f\u00fcr \u201EBeta\u201C:", L"Beta", k.typed);
        // The warning follows the input box, so it is scripted second.
        w.Dialogs().ExpectMessage(MessageKind::Warning, k.message);
        test::PressKey(VK_F2);
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        EXPECT_EQ(test::ReadBytes(w.SchemePath()), before);
        EXPECT_EQ(test::CountEntries(w.harness.Dir().Path()), 2);  // the two files, no temporary one
        EXPECT_EQ(Narrow(f.Session().Name()), "Beta");
    }
    // A change of letter case alone is a rename; unsaved edits stay in the editors.
    f.Template().LineMemos[0]->SetText(L"B ge\u00e4ndert");
    f.Template().EditorsChanged();
    ASSERT_TRUE(f.Session().Dirty());
    FocusEntry(f, 2);
    // "BETA" equals the stored "Beta" when case is ignored, so the check for an existing name must
    // not count the scheme being renamed.
    w.Dialogs().ExpectInput(L"Vorlage umbenennen", L"Neuer Name f\u00fcr \u201EBeta\u201C:", L"Beta", L"BETA");
    test::PressKey(VK_F2);
    EXPECT_EQ(w.ListItems()[2], L"BETA");
    EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Text()), "BETA");
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "B ge\xc3\xa4ndert");
    EXPECT_TRUE(f.Session().Dirty());
    // The rename wrote the name alone: the file still has the old header while the editors hold
    // the unsaved one.
    EXPECT_EQ(Narrow(w.Stored(L"BETA").Header), "B");
}

TEST(SchemeListPlace, TheSelectedSchemeIsInViewAfterSaveRenameAndDelete) {
    std::string schemes;
    // Adding to 1000 gives every name four digits, and scheme i stands at index i: "Vorlage 1150"
    // is entry 150. With 300 schemes, the list has to scroll.
    for (int i = 1; i <= 300; ++i) schemes += "[Vorlage " + std::to_string(1000 + i) + "]\r\nUse=a\r\n\r\n";
    TemplateWindow w;
    // CheckBeforeSave=0 keeps the save from asking first, so only its closing message is scripted.
    TConfigForm& f = w.Start("LastScheme=Vorlage 1150\r\nCheckBeforeSave=0\r\n", schemes);
    ui::ActionListBox& list = *f.Chooser().SchemeList;
    ASSERT_EQ(list.ItemIndex(), 150);
    EXPECT_TRUE(test::SelectionInView(list));

    f.Template().SchemeNameEdit->SetText(L"Neu");
    w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
    test::Press(*f.Template().SaveSchemeButton);
    // The first entry and 300 schemes fill 0 to 300, so the new scheme is appended at 301.
    EXPECT_EQ(list.ItemIndex(), 301);
    EXPECT_TRUE(test::SelectionInView(list));

    // Back to the top, so that entry 5 is visible when it is clicked.
    SendMessageW(list.Handle(), LB_SETTOPINDEX, 0, 0);
    FocusEntry(f, 5);
    // Scrolling by message leaves the selection at 5, so the rename itself has to bring the entry
    // back into view.
    SendMessageW(list.Handle(), LB_SETTOPINDEX, 200, 0);  // the entry scrolled out of view
    w.Dialogs().ExpectInput(L"Vorlage umbenennen", L"Neuer Name f\u00fcr \u201EVorlage 1005\u201C:", L"Vorlage 1005",
                            L"F\u00fcnf");
    test::PressKey(VK_F2);
    EXPECT_EQ(list.Item(5), L"F\u00fcnf");
    EXPECT_EQ(list.ItemIndex(), 5);
    EXPECT_TRUE(test::SelectionInView(list));

    // Deleting the remembered scheme selects the first entry.
    SendMessageW(list.Handle(), LB_SETCURSEL, 301, 0);
    // LB_SETCURSEL sends no selection notice to the parent, so the choice is carried out by hand.
    f.Chooser().ChooseSelectedScheme();
    // Scrolled near the end, so the first entry is out of view until the delete selects it.
    SendMessageW(list.Handle(), LB_SETTOPINDEX, 290, 0);
    ASSERT_EQ(Narrow(f.Settings->LastScheme), "Neu");
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Vorlage \u201ENeu\u201C l\u00f6schen?", Answer::Yes);
    test::Press(*f.Chooser().DeleteSchemeButton);
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_TRUE(test::SelectionInView(list));
}

TEST(SchemeFilterOk, OkTakesTheChosenSchemeWhileTheTextHidesIt) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Beta\r\nRememberLast=1\r\n", kSchemes);
    test::PressWithCtrl('F');
    test::TypeKeys(L"gam");
    // Only Gamma contains "gam". Beta is still the chosen scheme but is not listed, so nothing is
    // selected.
    ASSERT_EQ(f.Chooser().SchemeList->ItemIndex(), -1);
    test::Press(*f.OkButton);
    EXPECT_TRUE(f.IsClosed());
    // "B" is Beta's header. A "G" would mean that OK had taken the one scheme the list shows.
    EXPECT_EQ(Narrow(w.Stored(L"RunTemp").Header), "B");
    EXPECT_NE(test::ReadBytes(w.SettingsPath()).find("LastScheme=Beta\r\n"), std::string::npos);
}

}  // namespace
}  // namespace folivex
