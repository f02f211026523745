// What "OK", the comment box, the clear buttons and the import write, and what they say or ask
// before: each way of answering, in a table.
#include <gtest/gtest.h>

#include <optional>

#include "session_fixture.h"

namespace folivex {
namespace {

using test::Caption;
using test::Narrow;
using test::Press;
using test::ReadBytes;
using test::SessionWindow;
using test::TypeInto;
using test::UnsavedQuestion;
using ui::Answer;
using ui::MessageKind;

bool MarkedUnsaved(const TConfigForm& f) { return Caption(f)[0] == L'*'; }

// The character Ctrl+Z types, handled by the message loop as the keyboard gives it.
void PressCtrlZ(const ui::Control& control) {
    PostMessageW(control.Handle(), WM_CHAR, 0x1A, 1);
    ui::ProcessPendingMessages();
}

TEST(AskedWrites, OkAsksAboutEditsOfTheLoadedSchemeFirst) {
    const struct {
        const char* name;
        bool edited;
        std::optional<Answer> answer;
        bool closes;
        const char* alphaHeader;  // the named scheme after "OK"
    } cases[] = {
        {"not edited: nothing asked", false, std::nullopt, true, "Head"},
        {"Yes: saved under its name, then run", true, Answer::Yes, true, "Head typed"},
        {"No: only the run scheme holds the edits", true, Answer::No, true, "Head"},
        {"Cancel: the window stays, nothing written", true, Answer::Cancel, false, "Head"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionWindow w;
        TConfigForm& f = w.StartOn("LastScheme=Alpha\r\nRememberLast=1\r\n");
        if (c.edited) TypeInto(*f.Template().LineMemos[0], L" typed");
        const std::string files = w.Files();
        if (c.answer) w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L"Alpha"), *c.answer);
        Press(*f.OkButton);
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        EXPECT_EQ(f.IsClosed(), c.closes);
        EXPECT_EQ(Narrow(w.Stored(L"Alpha").Header), c.alphaHeader);
        if (c.closes) {
            EXPECT_EQ(Narrow(w.Stored(L"RunTemp").Header), c.edited ? "Head typed" : "Head");
            EXPECT_NE(ReadBytes(w.SettingsPath()).find("Run=1\r\n"), std::string::npos);
        } else {
            EXPECT_EQ(w.Files(), files);
            EXPECT_TRUE(MarkedUnsaved(f));
        }
    }
}

TEST(AskedWrites, TheCommentBoxWritesOnOkAloneAndTheMarkFollowsTheFile) {
    const struct {
        const char* name;
        const wchar_t* typedName;  // in "Name der Vorlage:" before the right click; null: as loaded
        std::optional<std::wstring> comment;  // nothing: Cancel
        bool marked;  // the title marks unsaved edits afterwards
    } cases[] = {
        {"Cancel writes nothing", nullptr, std::nullopt, true},
        {"OK under the loaded name: the file holds the editors", nullptr, L"note", false},
        {"OK under the loaded name in other letters", L"alpha", L"note", true},
        {"OK under another name: the loaded scheme still differs", L"Other", L"note", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionWindow w;
        TConfigForm& f = w.StartOn("LastScheme=Alpha\r\n");
        TypeInto(*f.Template().LineMemos[0], L" typed");
        if (c.typedName) f.Template().SchemeNameEdit->SetText(c.typedName);
        const std::wstring title = c.typedName ? c.typedName : L"Alpha";
        const std::string schemes = ReadBytes(w.SchemePath());
        w.Dialogs().ExpectInput(L"Kommentar hinzufügen für: " + title, L"Kommentar:", L"Alpha comment", c.comment);
        test::MouseDown(*f.Template().SchemeNameEdit, ui::MouseButton::Right);
        ui::ProcessPendingMessages();
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        EXPECT_EQ(w.Dialogs().Shown().size(), 1u);  // no message after the box
        if (!c.comment) {
            EXPECT_EQ(ReadBytes(w.SchemePath()), schemes);
        } else {
            const TSchemeConfig stored = w.Stored(title);
            EXPECT_EQ(Narrow(stored.Header), "Head typed");
            EXPECT_EQ(Narrow(stored.DisplayComment), Narrow(*c.comment));
        }
        EXPECT_EQ(MarkedUnsaved(f), c.marked);
    }
}

// The context-menu key, then the system's own context-menu message for it: one box.
TEST(AskedWrites, TheContextMenuKeyOpensOneCommentBox) {
    SessionWindow w;
    TConfigForm& f = w.StartOn("LastScheme=Alpha\r\n");
    f.Template().ShowPage();
    const HWND edit = f.Template().SchemeNameEdit->Handle();
    w.Dialogs().ExpectInput(L"Kommentar hinzufügen für: Alpha", L"Kommentar:", L"Alpha comment", std::nullopt);
    PostMessageW(edit, WM_KEYDOWN, VK_APPS, 1);
    PostMessageW(edit, WM_KEYUP, VK_APPS, 0xC0000001);
    PostMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), -1);
    ui::ProcessPendingMessages();
    EXPECT_TRUE(w.Dialogs().AllAnswered());
    EXPECT_EQ(w.Dialogs().Shown().size(), 1u);
    // The next key asks again.
    w.Dialogs().ExpectInput(L"Kommentar hinzufügen für: Alpha", L"Kommentar:", L"Alpha comment", std::nullopt);
    PostMessageW(edit, WM_KEYDOWN, VK_APPS, 1);
    PostMessageW(edit, WM_KEYUP, VK_APPS, 0xC0000001);
    ui::ProcessPendingMessages();
    EXPECT_TRUE(w.Dialogs().AllAnswered());
}

// "Leeren!" is undone by Ctrl+Z in the line it emptied; "Alles leeren!", whose empty scheme
// disables the line editors, asks about unsaved edits first.
TEST(AskedWrites, LeerenIsUndoneByCtrlZAndAllesLeerenAsksFirst) {
    {
        SessionWindow w;
        TConfigForm& f = w.StartOn("LastScheme=Alpha\r\n");
        f.Template().ShowPage();
        ui::Memo& info = *f.Template().LineMemos[4];
        Press(*f.Template().ClearInfoButton);
        EXPECT_EQ(Narrow(info.Text()), "");
        EXPECT_TRUE(MarkedUnsaved(f));
        PressCtrlZ(info);
        EXPECT_EQ(Narrow(info.Text()), "@Mod=size@a.wdx");
        EXPECT_FALSE(MarkedUnsaved(f));
        EXPECT_TRUE(w.Dialogs().Shown().empty());
    }
    const struct {
        const char* name;
        bool edited;
        std::optional<Answer> answer;
        const char* header;       // the editors' first line afterwards
        const char* alphaHeader;  // the stored scheme afterwards
    } cases[] = {
        {"nothing unsaved: cleared without a question", false, std::nullopt, "", "Head"},
        {"Yes: saved, then cleared", true, Answer::Yes, "", "Head typed"},
        {"No: cleared", true, Answer::No, "", "Head"},
        {"Cancel: the edits stay", true, Answer::Cancel, "Head typed", "Head"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionWindow w;
        TConfigForm& f = w.StartOn("LastScheme=Alpha\r\n");
        if (c.edited) TypeInto(*f.Template().LineMemos[0], L" typed");
        if (c.answer) w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L"Alpha"), *c.answer);
        Press(*f.Template().ClearAllButton);
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), c.header);
        EXPECT_EQ(Narrow(w.Stored(L"Alpha").Header), c.alphaHeader);
    }
}

TEST(AskedWrites, TheImportSaysBeforeTheClickThatItReplacesAStoredScheme) {
    SessionWindow w;
    TConfigForm& f = w.StartOn("LastScheme=Alpha\r\n");
    f.Pages->SetActivePage(f.ImportPage);
    ImportView& page = f.Import();
    const struct {
        const wchar_t* typed;
        const wchar_t* note;
    } cases[] = {
        {L"Cols", L""},
        {L"Alpha", L"Ersetzt die gespeicherte Vorlage \u201EAlpha\u201C."},
        {L"  beta\t", L"Ersetzt die gespeicherte Vorlage \u201Ebeta\u201C."},  // as the import trims it; letters as the file compares
        {L"   ", L""},
        {L"Gamma", L""},
    };
    for (const auto& c : cases) {
        page.ImportNameEdit->SetText(c.typed);
        EXPECT_EQ(Narrow(page.ReplaceNoteLabel->Text()), Narrow(c.note)) << Narrow(c.typed);
    }
    // The preview shows what will be imported; it takes no typing.
    for (ui::Edit* edit : page.PreviewEdits) {
        EXPECT_NE(GetWindowLongW(edit->Handle(), GWL_STYLE) & ES_READONLY, 0);
        const std::wstring before = edit->Text();
        SendMessageW(edit->Handle(), WM_CHAR, L'x', 1);
        EXPECT_EQ(Narrow(edit->Text()), Narrow(before));
    }
    // The replacement itself asks nothing, as the note said.
    page.ImportNameEdit->SetText(L"Alpha");
    Press(*page.ImportButton);
    EXPECT_TRUE(w.Dialogs().Shown().empty());
    EXPECT_EQ(Narrow(w.Stored(L"Alpha").Use), "bcdef");
}

}  // namespace
}  // namespace folivex
