// The search box above the scheme list: what it finds, that typing chooses and asks nothing,
// and the selection once it is emptied.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_fixture.h"

namespace folivex {
namespace {

using test::Narrow;
using test::TemplateWindow;

// Comments that only a search of comments finds, one of them quoted; a name outside ASCII;
// the run scheme, which the list never shows.
const std::string kSchemes =
    "[Alpha]\r\nUse=a\r\nHeader=A\r\nDisplayComment=erste Vorlage\r\n"
    "\r\n[Beta Bericht]\r\nUse=a\r\nHeader=B\r\nDisplayComment=CSV f\xfcr Excel\r\n"
    "\r\n[RunTemp]\r\nUse=a\r\nHeader=R\r\n"
    "\r\n[Gamma]\r\nUse=a\r\nHeader=G\r\n"
    "\r\n[\xc4RGER]\r\nUse=a\r\nHeader=Ae\r\nDisplayComment=\"  Gro\xdf  \"\r\n";

const std::wstring kEmpty = L"Leere Vorlage";

std::vector<std::wstring> Listed(std::initializer_list<const wchar_t*> names) {
    std::vector<std::wstring> items{kEmpty};
    for (const wchar_t* name : names) items.emplace_back(name);
    return items;
}

const std::vector<std::wstring> kAll = Listed({L"Alpha", L"Beta Bericht", L"Gamma", L"\u00c4RGER"});

// The editors and the settings as the start left them: Gamma, chosen and remembered.
void ExpectGammaStillChosen(TemplateWindow& w, TConfigForm& f) {
    EXPECT_EQ(Narrow(f.Session().Name()), "Gamma");
    EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Text()), "Gamma");
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "G");
    EXPECT_EQ(Narrow(f.Settings->LastScheme), "Gamma");
    EXPECT_FALSE(f.Session().Dirty());
    EXPECT_TRUE(w.Dialogs().Shown().empty()) << Narrow(w.Dialogs().Shown().front());
}

TEST(SchemeFilter, FindsNamesAndCommentsInAnyLetterCaseAndChoosesNothing) {
    struct Case {
        const wchar_t* typed;  // "\b" is a backspace
        std::vector<std::wstring> shown;
    };
    const Case cases[] = {
        {L"alp", Listed({L"Alpha"})},
        {L"ALP", Listed({L"Alpha"})},
        {L"excel", Listed({L"Beta Bericht"})},              // in a comment
        {L"VORLAGE", Listed({L"Alpha"})},                   // in a comment; the first entry is no scheme
        {L"\u00e4rger", Listed({L"\u00c4RGER"})},           // letter case outside ASCII
        {L"gro\u00df", Listed({L"\u00c4RGER"})},            // a quoted comment as it reads
        {L"e", Listed({L"Alpha", L"Beta Bericht", L"\u00c4RGER"})},
        {L"er", Listed({L"Alpha", L"Beta Bericht", L"\u00c4RGER"})},
        {L"ber", Listed({L"Beta Bericht"})},
        {L"alp\b\b", Listed({L"Alpha", L"Beta Bericht", L"Gamma"})},  // "a" finds more again
        {L"alpx\b", Listed({L"Alpha"})},
        {L"gam", Listed({L"Gamma"})},
        {L"runtemp", Listed({})},  // the run scheme stays hidden
        {L"zzz", Listed({})},
    };
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Gamma\r\nRememberLast=1\r\n", kSchemes);
    SchemeChooser& c = f.Chooser();
    ASSERT_EQ(w.ListItems(), kAll);
    for (const Case& k : cases) {
        SCOPED_TRACE(Narrow(k.typed));
        test::PressWithCtrl('F');
        ASSERT_EQ(GetFocus(), c.FilterEdit->Handle());
        test::TypeKeys(k.typed);
        test::SaveShot(f.Handle(), "filter-" + std::to_string(&k - cases));
        EXPECT_EQ(w.ListItems(), k.shown);
        // The chosen scheme stays selected where it is shown; nothing is selected otherwise.
        const auto gamma = std::find(k.shown.begin(), k.shown.end(), L"Gamma");
        EXPECT_EQ(c.SchemeList->ItemIndex(), gamma == k.shown.end() ? -1 : static_cast<int>(gamma - k.shown.begin()));
        EXPECT_EQ(Narrow(c.SelectedName()), "Gamma");
        ExpectGammaStillChosen(w, f);
        test::PressKey(VK_ESCAPE);  // empties the box; the window stays
        EXPECT_EQ(c.FilterText(), L"");
        EXPECT_EQ(w.ListItems(), kAll);
        EXPECT_EQ(c.SchemeList->ItemIndex(), 3);
        EXPECT_FALSE(f.IsClosed());
        ExpectGammaStillChosen(w, f);
    }
}

TEST(SchemeFilter, WhatIsChosenInTheFoundListStaysChosenOnceTheTextIsGone) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Gamma\r\nRememberLast=1\r\n", kSchemes);
    SchemeChooser& c = f.Chooser();
    f.Pages->SetActivePage(f.TemplatePage);
    test::PressWithCtrl('E');  // from another page
    EXPECT_EQ(f.Pages->ActivePage(), f.GeneralPage);
    ASSERT_EQ(GetFocus(), c.FilterEdit->Handle());
    test::TypeKeys(L"csv");
    EXPECT_EQ(c.SchemeList->ItemIndex(), -1);
    // Down goes into the list, at its first scheme, which is then chosen.
    test::PressKey(VK_DOWN);
    EXPECT_EQ(GetFocus(), c.SchemeList->Handle());
    EXPECT_EQ(c.SchemeList->ItemIndex(), 1);
    EXPECT_EQ(Narrow(f.Session().Name()), "Beta Bericht");
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "B");
    // Up moves in the list as always: to the first entry, which is no scheme.
    test::PressKey(VK_UP);
    EXPECT_EQ(c.SchemeList->ItemIndex(), 0);
    EXPECT_EQ(f.Session().Name(), L"");
    test::PressKey(VK_DOWN);
    EXPECT_EQ(Narrow(f.Session().Name()), "Beta Bericht");

    test::PressWithCtrl('F');
    test::PressKey(VK_ESCAPE);
    EXPECT_EQ(w.ListItems(), kAll);
    EXPECT_EQ(c.SchemeList->ItemIndex(), 2);
    EXPECT_TRUE(test::SelectionInView(*c.SchemeList));
    EXPECT_EQ(Narrow(f.Settings->LastScheme), "Beta Bericht");
    EXPECT_TRUE(w.Dialogs().Shown().empty());
    // Escape in the empty box is the window's Escape: "Abbrechen".
    EXPECT_FALSE(f.IsClosed());
    test::PressKey(VK_ESCAPE);
    EXPECT_TRUE(f.IsClosed());
}

TEST(SchemeFilter, ASaveWhileTheTextStandsShowsTheSavedSchemeWhereItIsFound) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Gamma\r\nRememberLast=1\r\nCheckBeforeSave=0\r\n", kSchemes);
    SchemeChooser& c = f.Chooser();
    test::PressWithCtrl('F');
    test::TypeKeys(L"a");
    EXPECT_EQ(w.ListItems(), Listed({L"Alpha", L"Beta Bericht", L"Gamma"}));
    // Saved under a name the text finds, and one it does not find.
    f.Template().SchemeNameEdit->SetText(L"Delta");
    w.Dialogs().ExpectMessage(ui::MessageKind::Information, L"Vorlage gespeichert.");
    test::Press(*f.Template().SaveSchemeButton);
    EXPECT_EQ(w.ListItems(), Listed({L"Alpha", L"Beta Bericht", L"Gamma", L"Delta"}));
    EXPECT_EQ(c.SchemeList->ItemIndex(), 4);
    f.Template().SchemeNameEdit->SetText(L"Omikron");
    w.Dialogs().ExpectMessage(ui::MessageKind::Information, L"Vorlage gespeichert.");
    test::Press(*f.Template().SaveSchemeButton);
    EXPECT_EQ(w.ListItems(), Listed({L"Alpha", L"Beta Bericht", L"Gamma", L"Delta"}));
    EXPECT_EQ(c.SchemeList->ItemIndex(), -1);
    EXPECT_EQ(Narrow(c.SelectedName()), "Omikron");
    EXPECT_EQ(Narrow(f.Session().Name()), "Omikron");
    c.FilterEdit->SetText(L"");
    EXPECT_EQ(w.ListItems(), Listed({L"Alpha", L"Beta Bericht", L"Gamma", L"\u00c4RGER", L"Delta", L"Omikron"}));
    EXPECT_EQ(c.SchemeList->ItemIndex(), 6);
}

// A letter that finds what the list already shows leaves the list as it stands, where the user
// scrolled it: refilled, it would start at its top again.
TEST(SchemeFilter, ALetterThatFindsWhatTheListShowsLeavesItWhereItStands) {
    std::string schemes = "[Anders]\r\nUse=a\r\nHeader=X\r\n";
    for (int i = 1; i <= 60; ++i) schemes += "\r\n[Vorlage " + std::to_string(i) + "]\r\nUse=a\r\n";
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Anders\r\nRememberLast=1\r\n", schemes);
    SchemeChooser& c = f.Chooser();
    const HWND list = c.SchemeList->Handle();
    test::PressWithCtrl('F');
    test::TypeKeys(L"vor");
    ASSERT_EQ(c.SchemeList->Count(), 61);
    EXPECT_EQ(c.SchemeList->ItemIndex(), -1);  // the chosen scheme is not found
    SendMessageW(list, LB_SETTOPINDEX, 40, 0);
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    ASSERT_GT(top, 0);
    test::TypeKeys(L"l");
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), top);
    EXPECT_EQ(c.SchemeList->Count(), 61);
    EXPECT_EQ(Narrow(c.SelectedName()), "Anders");
    test::TypeKeys(L"\b\b\b\band");  // "and" finds the chosen one: it is selected again
    EXPECT_EQ(w.ListItems(), Listed({L"Anders"}));
    EXPECT_EQ(c.SchemeList->ItemIndex(), 1);
    EXPECT_EQ(Narrow(f.Session().Name()), "Anders");
}

}  // namespace
}  // namespace folivex
