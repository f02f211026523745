// The layout on the test display: controls made at their places stay there while their texts
// fit; a longer text widens its control and moves what follows, a column shares its widest
// caption, what does not fit across wraps below, a row shown only with a text takes room only
// then, and captions stand on the text line of the edit beside them.
#include <gtest/gtest.h>

#include <string>

#include "scripted_dialogs.h"
#include "test_support.h"
#include "ui/containers.h"
#include "ui/controls.h"
#include "ui/dpi.h"
#include "ui/form.h"
#include "ui/layout.h"

namespace folivex::ui {
namespace {

using test::ScriptedDialogs;

struct Window {
    ScriptedDialogs dialogs;
    Form form{dialogs};
    ScrollBox* box;
    explicit Window(int width) {
        form.SetSize(width, 400);
        form.Show();
        box = form.Make<ScrollBox>(form);
        ProcessPendingMessages();
    }
    void Resize(int width) {
        form.SetSize(width, 400);
        ProcessPendingMessages();
    }
};

const std::wstring kLong = L"A caption a good deal longer than the room it was made for:";

// A label and an edit after it, and a button at the row's end: as made while the caption fits,
// the edit moved right (four pixels clear of the caption's text) when it does not, and the edit on a line
// of its own below the label when the row cannot hold both.
TEST(UiLayout, ALongerCaptionMovesWhatFollowsAndWrapsWhereTheRowIsFull) {
    enum class Edit { Stays, Moves, Wraps };
    struct Case {
        const wchar_t* name;
        std::wstring caption;
        int window;
        Edit edit;
    };
    const Case cases[] = {
        {L"fits", L"Name:", 600, Edit::Stays}, {L"longer", kLong, 800, Edit::Moves}, {L"wraps", kLong, 420, Edit::Wraps}};
    for (const Case& c : cases) {
        SCOPED_TRACE(test::Narrow(c.name));
        Window w(c.window);
        auto* label = w.form.Make<Label>(*w.box, c.caption, 10, 14, 60, 20);
        auto* edit = w.form.Make<ui::Edit>(*w.box, 75, 10, 150, 25);
        Layout layout(*w.box);
        layout.Column(0).NewRow().Text(*label).Fixed(*edit);
        auto* below = w.form.Make<Button>(*w.box, L"Below", 10, 50, 80, 29);
        layout.Column(0).NewRow().Text(*below);
        layout.Arrange();

        const int need = label->NeededWidth();
        const int limit = w.box->ClientWidth() - 18;
        EXPECT_EQ(label->Left(), 10);
        EXPECT_EQ(label->Width(), std::max(60, need));
        // Which of the three the case shows depends on the caption's measure in this font.
        const Edit expected = need <= 61 ? Edit::Stays : 10 + need + 4 + 150 <= limit ? Edit::Moves : Edit::Wraps;
        ASSERT_EQ(expected, c.edit) << "the caption needs " << need << " of " << limit;
        if (c.edit == Edit::Stays) {
            EXPECT_EQ(edit->Left(), 75);
            EXPECT_EQ(edit->Top(), 10);
            EXPECT_EQ(below->Top(), 50);
        } else if (c.edit == Edit::Moves) {
            EXPECT_EQ(edit->Left(), 10 + need + 4);
            EXPECT_EQ(edit->Top(), 10);
            EXPECT_EQ(below->Top(), 50);
        } else {
            ASSERT_LE(10 + need, limit) << "the case needs a window the label fits on its own";
            EXPECT_EQ(edit->Left(), 10);
            EXPECT_EQ(edit->Top(), 14 + 20 + 4) << "a line below the label";
            EXPECT_EQ(below->Top(), edit->Top() + edit->Height() + 4);
        }
        EXPECT_LE(edit->Left() + edit->Width(), limit);
    }
}

// Labels of one column are as wide as the widest, so the edits after them share their left edge;
// a filling edit takes the row's room up to a button at its end, and keeps its least width.
TEST(UiLayout, AColumnSharesItsWidestCaptionAndAFillingEditFollowsTheWidth) {
    Window w(700);
    auto* shortLabel = w.form.Make<Label>(*w.box, L"File:", 12, 14, 100, 20);
    auto* shortEdit = w.form.Make<Edit>(*w.box, 117, 10, 200, 25);
    auto* button = w.form.Make<Button>(*w.box, L"…", 330, 9, 45, 29);
    auto* longLabel = w.form.Make<Label>(*w.box, kLong, 12, 48, 100, 20);
    auto* longEdit = w.form.Make<Edit>(*w.box, 117, 44, 200, 25);
    Layout layout(*w.box);
    Stack& s = layout.Column(0);
    Column& labels = s.NewColumn();
    s.NewRow().In(labels, *shortLabel).Fill(*shortEdit, 120).Fixed(*button).Gap(8);
    s.NewRow().In(labels, *longLabel).Fill(*longEdit, 120);
    for (int window : {700, 900}) {
        w.Resize(window);
        layout.Arrange();
        const int limit = w.box->ClientWidth() - 18;
        EXPECT_EQ(shortLabel->Width(), longLabel->Width());
        EXPECT_EQ(shortEdit->Left(), longEdit->Left());
        EXPECT_EQ(shortEdit->Left(), 12 + longLabel->NeededWidth() + 4);
        EXPECT_EQ(button->Left() + button->Width(), limit);
        EXPECT_EQ(shortEdit->Left() + shortEdit->Width() + 8, button->Left());
        EXPECT_EQ(longEdit->Left() + longEdit->Width(), limit);
    }
}

// A hint row between two rows: hidden and without room while it has no text; with one, the row
// below it moves down by what it takes, and back when the text is gone.
TEST(UiLayout, ARowShownOnlyWithATextTakesRoomOnlyThen) {
    Window w(600);
    auto* top = w.form.Make<Edit>(*w.box, 10, 10, 300, 25);
    auto* hint = w.form.Make<Label>(*w.box, L"", 10, 37, 300, 36);
    hint->SetWordWrap(true);
    auto* next = w.form.Make<Edit>(*w.box, 10, 41, 300, 25);
    Layout layout(*w.box);
    layout.Column(0).NewRow().Fixed(*top);
    layout.Column(0).NewRow().Fill(*hint, 100).OnlyWithText();
    layout.Column(0).NewRow().Fixed(*next);
    layout.Arrange();
    EXPECT_TRUE(hint->Hidden());
    EXPECT_EQ(next->Top(), 41);

    hint->SetText(L"A hint that the row below makes room for.");
    ProcessPendingMessages();
    EXPECT_FALSE(hint->Hidden());
    EXPECT_EQ(hint->Top(), 37);
    EXPECT_EQ(next->Top(), 37 + hint->Height() + 4);

    hint->SetText(L"");
    ProcessPendingMessages();
    EXPECT_TRUE(hint->Hidden());
    EXPECT_EQ(next->Top(), 41);
}

// A status line made with room of its own gives it to the row below while it shows nothing;
// a note made in the gap between two rows keeps it (what follows stays where it was made).
TEST(UiLayout, AnEmptyRowGivesItsRoomBackUnlessItKeepsIt) {
    for (bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "keeps its room" : "gives its room back");
        Window w(600);
        auto* top = w.form.Make<Edit>(*w.box, 10, 10, 300, 25);
        auto* status = w.form.Make<Label>(*w.box, L"", 10, 45, 300, 60);
        status->SetWordWrap(true);
        auto* next = w.form.Make<Label>(*w.box, L"Below", 10, 115, 300, 20);
        Layout layout(*w.box);
        layout.Column(0).NewRow().Fixed(*top);
        Row& row = layout.Column(0).NewRow().Fill(*status, 100).OnlyWithText();
        if (keeps) row.KeepsRoom();
        layout.Column(0).NewRow().Fill(*next, 100);
        layout.Arrange();
        EXPECT_EQ(next->Top(), keeps ? 115 : 45);
        status->SetText(L"A line of status.");
        ProcessPendingMessages();
        EXPECT_EQ(next->Top(), 115);
        status->SetText(L"");
        ProcessPendingMessages();
        EXPECT_EQ(next->Top(), keeps ? 115 : 45);
    }
}

// A label and a check box beside an edit, at 96 and 144 DPI: the label moves so that its text
// begins where the edit's does; the check box keeps its top and takes the height that puts its
// caption, drawn in its middle, there.
TEST(UiLayout, CaptionsBesideAnEditStandOnItsTextLine) {
    struct ResetDpi {
        ~ResetDpi() { SetDpiOverride(0); }
    } reset;
    for (int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        SetDpiOverride(dpi);
        Window w(600);
        auto* label = w.form.Make<Label>(*w.box, L"Name:", 10, 14, 100, 20);
        auto* edit = w.form.Make<Edit>(*w.box, 120, 10, 150, 25);
        auto* box = w.form.Make<CheckBox>(*w.box, L"Checked", 280, 10, 100, 25);
        Layout layout(*w.box);
        layout.Column(0).NewRow().Text(*label).Fixed(*edit).Text(*box);
        layout.Arrange();
        const auto top = [&](const Control& c) {
            RECT rc{};
            GetWindowRect(c.Handle(), &rc);
            MapWindowPoints(nullptr, w.box->Handle(), reinterpret_cast<POINT*>(&rc), 2);
            return static_cast<int>(rc.top);
        };
        const int line = top(*edit) + edit->TextLine(edit->Height());
        EXPECT_GT(line, top(*edit)) << "an edit shows its text inside its frame";
        EXPECT_EQ(top(*label) + label->TextLine(label->Height()), line);
        EXPECT_EQ(box->Top(), 10);
        EXPECT_LT(box->Height(), 25);
        EXPECT_EQ(top(*box) + box->TextLine(box->Height()), line);
    }
}

// Two stacks side by side while the box holds both; below the first, at its left edge, when it
// does not.
TEST(UiLayout, AStackMovesBelowTheOneBeforeItWhereTheBoxIsTooNarrow) {
    Window w(700);
    auto* list = w.form.Make<ListBox>(*w.box, 16, 16, 200, 150);
    auto* edit = w.form.Make<Edit>(*w.box, 240, 16, 300, 25);
    Layout layout(*w.box);
    layout.Column(0).NewRow().Fixed(*list);
    layout.Column(1).NewRow().Fill(*edit, 300);
    layout.Arrange();
    EXPECT_EQ(edit->Left(), 240);
    EXPECT_EQ(edit->Top(), 16);
    w.Resize(450);
    layout.Arrange();
    EXPECT_EQ(edit->Left(), 16);
    EXPECT_EQ(edit->Top(), 16 + 150 + 12);
    EXPECT_LE(edit->Left() + edit->Width(), w.box->ClientWidth() - 18);
}

}  // namespace
}  // namespace folivex::ui
