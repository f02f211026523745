// Where the "Vorlage" page puts its controls, how they follow the page's width, and the
// keyboard order through them.
#include <gtest/gtest.h>

#include <algorithm>

#include "template_fixture.h"

namespace folivex {
namespace {

using test::GermanChildByKey;
using test::Describe;
using test::ExpectBounds;
using test::ExpectedBounds;
using test::Narrow;
using test::PhysicalBounds;
using test::ScaledBounds;
using test::TemplateWindow;

const std::string kAllLines = "[All]\r\nUse=abcdefkghijl\r\n";

// Every control of the page that no re-layout rule moves, at 96 DPI.
std::vector<ExpectedBounds> FixedControls(TConfigForm& f) {
    ui::ScrollBox& t = *f.TemplateBox;
    std::vector<ExpectedBounds> e = {
        {L"Name der Vorlage:", GermanChildByKey(t, keys::SchemeNameLabel), 12, 15, 155, 20},
        {L"name edit", f.Template().SchemeNameEdit, 172, 12, 390, 25},
        {L"Zieldateiendung:", GermanChildByKey(t, keys::ExtensionLabel), 590, 15, 155, 20},
        {L"extension edit", f.Template().ExtensionEdit, 750, 12, 120, 25},
        {L"divider edit", f.Template().DividerEdit, 207, 404, 250, 25},
        {L"extension list edit", f.Template().ExtensionListEdit, 207, 438, 250, 25},
        {L"text edit", f.Template().AdditionalTextEdit, 207, 472, 350, 25},
        {L"hinzufügen alle", GermanChildByKey(t, keys::AddEveryLabel), 565, 475, 90, 20},
        {L"interval edit", f.Template().IntervalEdit, 656, 472, 55, 25},
        {L"Zeilen", GermanChildByKey(t, keys::LinesLabel), 715, 475, 65, 20},
        {L"depth edit", f.Template().DepthEdit, 207, 506, 55, 25},
        {L"Ebenen", GermanChildByKey(t, keys::LevelsLabel), 270, 509, 65, 20},
        {L"counter box", f.Template().AddCounterCheck, 12, 540, 191, 19},
        {L"counter edit", f.Template().CounterLengthEdit, 207, 540, 45, 25},
        {L"am Zeilenanfang", f.Template().CounterStartRadio, 330, 540, 160, 19},
        {L"am Zeilenende", f.Template().CounterEndRadio, 500, 540, 160, 19},
        {L"replace box", f.Template().StrReplaceCheck, 12, 574, 191, 19},
        {L"first replacement", f.Template().ReplaceFromEdit, 207, 574, 45, 25},
        {L"durch", GermanChildByKey(t, keys::ReplaceByLabel), 280, 577, 45, 20},
        {L"second replacement", f.Template().ReplaceToEdit, 330, 574, 45, 25},
        {L"ersetzen", GermanChildByKey(t, keys::ReplaceLabel), 385, 577, 330, 20},
        {L"empty lines box", f.Template().DoNotWriteEmptyCheck, 12, 608, 720, 25},
        {L"error log box", f.Template().SaveErrorLogCheck, 12, 637, 760, 25},
        {L"Vorlage speichern", f.Template().SaveSchemeButton, 550, 677, 165, 29},
        {L"Alles leeren!", f.Template().ClearAllButton, 730, 677, 165, 29},
    };
    const int lineTops[] = {52, 96, 140, 184, 228, 272, 316, 360, 404, 438, 472, 506};
    // The line boxes, the counter's and the replacement's share a column as wide as its widest
    // caption: "Rekursionstiefe begrenzen auf" needs 191 pixels, and the editors after them
    // stand 4 pixels clear of it. Each box is as tall as puts its caption, in its middle, on
    // the line of its editor's text; the labels beside an edit stand a pixel above where they
    // were made, on that line too.
    for (size_t i = 0; i < f.Template().LineChecks.size(); ++i)
        e.push_back({L"line box " + std::to_wstring(i + 1), f.Template().LineChecks[i], 12, lineTops[i], 191, 19});
    return e;
}

TEST(TemplateLayout, ControlsSitWhereTheyAreBuiltAndTheLinesFollowTheWidth) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=All\r\n", kAllLines);
    f.Pages->SetActivePage(f.TemplatePage);
    const int dpi = f.CurrentDpi();
    ExpectBounds(FixedControls(f), dpi);
    // No other window of the page lies over a line box (it would paint over its caption).
    for (ui::CheckBox* box : f.Template().LineChecks) {
        const RECT boxRect = PhysicalBounds(*box);
        for (ui::Control* other : f.TemplateBox->Children()) {
            RECT overlap{};
            const RECT otherRect = PhysicalBounds(*other);
            EXPECT_TRUE(other == box || !IntersectRect(&overlap, &boxRect, &otherRect))
                << Narrow(box->Text()) << " overlaps " << Narrow(other->Text()) << " " << Describe(otherRect);
        }
    }
    for (int width : {960, 1300, 790}) {
        f.SetSize(width, 720);
        ui::ProcessPendingMessages();
        const int page = f.TemplateBox->ClientWidth();
        for (size_t line = 0; line < f.Template().LineMemos.size(); ++line) {
            ui::Memo& memo = *f.Template().LineMemos[line];
            const int expected = line == 4 ? std::max(page - 207 - 150, 300) : std::max(page - 207 - 18, 400);
            EXPECT_EQ(Describe(PhysicalBounds(memo)),
                      Describe(ScaledBounds(207, 52 + 44 * static_cast<int>(line), expected, 38, dpi)))
                << "memo " << line + 1 << " at window width " << width;
        }
        EXPECT_FALSE(IsWindowVisible(f.Template().FieldLineHint->Handle())) << "a hint without a text takes no room";
        const int plus = f.Template().LineMemos[4]->Left() + f.Template().LineMemos[4]->Width() + 5;
        EXPECT_EQ(Describe(PhysicalBounds(*f.Template().InsertFieldButton)), Describe(ScaledBounds(plus, 230, 42, 29, dpi)));
        EXPECT_EQ(Describe(PhysicalBounds(*f.Template().ClearInfoButton)), Describe(ScaledBounds(plus + 47, 230, 78, 29, dpi)));
    }
}

// A hint under line 5 moves the rows below it down, as far as it is tall; without it they
// stand where they were made again.
TEST(TemplateLayout, LineFivesHintTakesRoomOnlyWhileItIsShown) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=All\r\n", kAllLines + "WdxInfo=@Mod=Size@Nowhere.wdx\r\n");
    f.Pages->SetActivePage(f.TemplatePage);
    ui::ProcessPendingMessages();
    const ui::Label& hint = *f.Template().FieldLineHint;
    ASSERT_FALSE(hint.Text().empty());
    EXPECT_TRUE(IsWindowVisible(hint.Handle()));
    EXPECT_EQ(hint.Top(), 268);
    const int below = hint.Top() + hint.Height() + 4;
    EXPECT_EQ(f.Template().LineMemos[5]->Top(), below);
    EXPECT_EQ(f.Template().ClearAllButton->Top(), 677 + below - 272);
    f.Template().ClearInfoButton->Click();
    ui::ProcessPendingMessages();
    ASSERT_TRUE(hint.Text().empty());
    EXPECT_FALSE(IsWindowVisible(hint.Handle()));
    EXPECT_EQ(f.Template().LineMemos[5]->Top(), 272);
    EXPECT_EQ(f.Template().ClearAllButton->Top(), 677);
}

TEST(TemplateLayout, TabFollowsTheRowsAndTheRadioButtonsShareOneGroup) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=All\r\n", kAllLines);
    f.Pages->SetActivePage(f.TemplatePage);
    ui::ProcessPendingMessages();
    std::vector<ui::Control*> order = {f.Template().SchemeNameEdit, f.Template().ExtensionEdit};
    for (size_t line = 0; line < f.Template().LineMemos.size(); ++line) {
        order.push_back(f.Template().LineChecks[line]);
        order.push_back(f.Template().LineMemos[line]);
        if (line == 4) {
            order.push_back(f.Template().InsertFieldButton);
            order.push_back(f.Template().ClearInfoButton);
        }
    }
    // Boxes 9 to 12 are listed here because their editors are not memos. CounterEndRadio is left
    // out on purpose: a radio group is one Tab stop, and the focus lands on the checked button,
    // here the first one.
    const std::vector<ui::Control*> rest = {
        f.Template().LineChecks[8],   f.Template().DividerEdit,        f.Template().LineChecks[9],   f.Template().ExtensionListEdit, f.Template().LineChecks[10],
        f.Template().AdditionalTextEdit, f.Template().IntervalEdit,    f.Template().LineChecks[11],  f.Template().DepthEdit,         f.Template().AddCounterCheck,
        f.Template().CounterLengthEdit, f.Template().CounterStartRadio, f.Template().StrReplaceCheck, f.Template().ReplaceFromEdit,  f.Template().ReplaceToEdit,
        f.Template().DoNotWriteEmptyCheck, f.Template().SaveErrorLogCheck, f.Template().SaveSchemeButton, f.Template().ClearAllButton};
    order.insert(order.end(), rest.begin(), rest.end());
    f.Template().SchemeNameEdit->SetFocus();
    // Starts at 1 because the name field already has the focus. The presses build on each other,
    // so one wrong stop also makes the following ones fail; the first number reported is the one
    // to look at.
    for (size_t i = 1; i < order.size(); ++i) {
        test::PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), order[i]->Handle()) << "Tab number " << i;
    }
    // The arrow keys move between the two radio buttons, which exclude each other.
    f.Template().CounterStartRadio->SetFocus();
    // An arrow key in a radio group checks the button it moves to, so this tests the grouping and
    // not just the focus.
    test::PressKey(VK_DOWN);
    EXPECT_TRUE(f.Template().CounterEndRadio->Checked());
    EXPECT_FALSE(f.Template().CounterStartRadio->Checked());
}

}  // namespace
}  // namespace folivex
