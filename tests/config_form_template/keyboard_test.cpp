// The "Vorlage" page by keyboard: the comment box from the name field, and the line editors,
// which hold one line each.
#include <gtest/gtest.h>

#include <functional>

#include "template_fixture.h"
#include "ui/clipboard.h"

namespace folivex {
namespace {

using test::HeldKeys;
using test::Narrow;
using test::Press;
using test::TemplateWindow;
using ui::MessageKind;

const std::string kSchemes = "[Alpha]\r\nUse=abcdefkg\r\nHeader=Head\r\nDisplayComment=Alpha comment\r\n";

// A key as the keyboard gives it to the focused window: down and up, through the message loop.
void Stroke(UINT down, UINT up, UINT key) {
    HWND focus = GetFocus();
    PostMessageW(focus, down, key, 1);
    PostMessageW(focus, up, key, 0xC0000001);
    ui::ProcessPendingMessages();
}

TEST(CommentByKeyboard, ShiftF10AndTheContextMenuKeyOnTheNameOpenTheCommentBox) {
    const struct {
        const char* name;
        std::function<void()> press;
    } keys[] = {
        {"Shift+F10", [] {
             HeldKeys shift{VK_SHIFT};
             Stroke(WM_SYSKEYDOWN, WM_SYSKEYUP, VK_F10);
         }},
        {"context-menu key", [] { Stroke(WM_KEYDOWN, WM_KEYUP, VK_APPS); }},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        TemplateWindow w;
        TConfigForm& f = w.Start("LastScheme=Alpha\r\n", kSchemes);
        f.Template().ShowPage();
        ASSERT_EQ(GetFocus(), f.Template().SchemeNameEdit->Handle());
        const std::wstring typed = L"per Tastatur: " + std::wstring(k.name, k.name + strlen(k.name));
        w.Dialogs().ExpectInput(L"Kommentar hinzuf\u00fcgen f\u00fcr: Alpha", L"Kommentar:", L"Alpha comment", typed);
        k.press();
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        EXPECT_EQ(Narrow(w.Stored(L"Alpha").DisplayComment), Narrow(typed));
        // "Allgemein" shows the comment as stored now, without the scheme being chosen again.
        EXPECT_EQ(Narrow(f.Chooser().CommentLabel->Text()), Narrow(typed));
        EXPECT_EQ(w.Dialogs().Shown().size(), 1u);
        EXPECT_FALSE(f.IsClosed());
    }
}

// Empties the clipboard when it goes: a middle click in an edit pastes it under Wine.
struct ClipboardEmptiedAfter {
    ~ClipboardEmptiedAfter() {
        if (!OpenClipboard(nullptr)) return;
        EmptyClipboard();
        CloseClipboard();
    }
};

// Each line editor: Enter and Ctrl+Enter add nothing where a typed letter adds itself; a
// break pasted (Ctrl+V) or set shows as one blank; what the editor shows is what is saved.
TEST(LineEditors, EnterInsertsNoBreakAndABreakThatComesInShowsAsTheBlankItIsStoredAs) {
    ClipboardEmptiedAfter emptied;
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Alpha\r\n", kSchemes);
    f.Template().ShowPage();
    for (size_t line = 0; line < f.Template().LineMemos.size(); ++line) {
        SCOPED_TRACE("line " + std::to_string(line + 1));
        ui::Memo& memo = *f.Template().LineMemos[line];
        memo.SetText(L"a");
        memo.SetFocus();
        SendMessageW(memo.Handle(), EM_SETSEL, 1, 1);
        test::PressKey(VK_RETURN);
        {
            HeldKeys ctrl{VK_CONTROL};
            test::PressKey(VK_RETURN);
        }
        test::PressKey('B');
        EXPECT_EQ(Narrow(memo.Text()), "ab");
        ASSERT_TRUE(ui::CopyToClipboard(f.Handle(), L"1\r\n2\r3\n4\n\r5"));
        {
            HeldKeys ctrl{VK_CONTROL};
            test::PressKey('V');
        }
        EXPECT_EQ(Narrow(memo.Text()), "ab1 2 3 4  5");
        EXPECT_TRUE(w.Dialogs().Shown().empty());
    }
    f.Template().LineMemos[7]->SetText(L"set\r\nfrom code");
    EXPECT_EQ(Narrow(f.Template().LineMemos[7]->Text()), "set from code");

    w.Dialogs().ExpectMessage(MessageKind::Confirmation, std::nullopt, ui::Answer::Yes);  // overwrite Alpha
    w.Dialogs().ExpectMessage(MessageKind::Information, std::nullopt);
    Press(*f.Template().SaveSchemeButton);
    const TSchemeConfig stored = w.Stored(L"Alpha");
    EXPECT_EQ(Narrow(stored.Header), "ab1 2 3 4  5");
    EXPECT_EQ(Narrow(stored.WdxInfo), "ab1 2 3 4  5");
    EXPECT_EQ(Narrow(stored.Footer), "set from code");
    EXPECT_FALSE(f.Template().HasUnsavedEdits());  // the editors show what was stored
}

}  // namespace
}  // namespace folivex
