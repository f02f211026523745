// A close from outside while a handler waits on a box: the close waits for the box, the
// handler then stops, and the window closes having written nothing.
#include <gtest/gtest.h>

#include <functional>

#include "config_form/close_guard.h"
#include "scripted_dialogs.h"
#include "session_fixture.h"

namespace folivex {
namespace {

using test::CloseFromOutside;
using test::Narrow;
using test::Press;
using test::SessionWindow;
using test::TypeInto;
using ui::Answer;
using ui::MessageKind;

struct BoxCase {
    const char* box;
    std::string mainLines;
    // Scripts the box (and what follows it) and marks it as the one the close arrives during.
    std::function<void(SessionWindow&)> script;
    // Opens the box as the user does.
    std::function<void(TConfigForm&)> open;
};

TEST(CloseDuringBox, WaitsForTheBoxThenClosesWritingNothing) {
    const std::wstring overwrite = L"Die Vorlage \u201EAlpha\u201C überschreiben?";
    const BoxCase cases[] = {
        {"comment box, typed", "",
         [](SessionWindow& w) {
             w.Dialogs().ExpectInput(L"Kommentar hinzufügen für: Alpha", L"Kommentar:", L"Alpha comment", L"new");
         },
         [](TConfigForm& f) { test::MouseDown(*f.Template().SchemeNameEdit, ui::MouseButton::Right); }},
        {"comment box, cancelled", "",
         [](SessionWindow& w) {
             w.Dialogs().ExpectInput(L"Kommentar hinzufügen für: Alpha", L"Kommentar:", L"Alpha comment", std::nullopt);
         },
         [](TConfigForm& f) { test::MouseDown(*f.Template().SchemeNameEdit, ui::MouseButton::Right); }},
        {"overwrite question, Yes", "CheckBeforeSave=1\r\n",
         [&](SessionWindow& w) { w.Dialogs().ExpectMessage(MessageKind::Confirmation, overwrite, Answer::Yes); },
         [](TConfigForm& f) { Press(*f.Template().SaveSchemeButton); }},
        {"delete question, Yes", "",
         [](SessionWindow& w) {
             w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Vorlage \u201EAlpha\u201C löschen?", Answer::Yes);
         },
         [](TConfigForm& f) { Press(*f.Chooser().DeleteSchemeButton); }},
        {"field prompt, answered", "",
         [](SessionWindow& w) { test::ScriptFieldInsertion(w.Dialogs(), L"size"); },
         [](TConfigForm& f) { Press(*f.Template().InsertFieldButton); }},
        {"folder dialog, chosen", "WdxFolder=C:\\w\r\n",
         [](SessionWindow& w) { w.Dialogs().ExpectFolder(L"C:\\w", L"C:\\chosen"); },
         [](TConfigForm& f) { Press(*f.WdxSettings().WdxFolderButton); }},
        {"file dialog, chosen", "",
         [](SessionWindow& w) {
             w.Dialogs().ExpectOpenFile(L"INI-Dateien|*.ini|Alle Dateien|*.*", L"wincmd.ini", L"C:\\other.ini");
         },
         [](TConfigForm& f) { Press(*f.Import().TcIniButton); }},
        {"unsaved-edits question, Yes", "",
         [](SessionWindow& w) {
             TypeInto(*w.Form().Template().LineMemos[0], L" typed");
             w.Dialogs().ExpectMessage(MessageKind::Confirmation, test::UnsavedQuestion(L"Alpha"), Answer::Yes);
         },
         [](TConfigForm& f) { test::ClickListItem(*f.Chooser().SchemeList, 2); }},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.box);
        SessionWindow w;
        TConfigForm& f = w.StartOn("LastScheme=Alpha\r\n" + c.mainLines);
        const std::string files = w.Files();
        c.script(w);
        bool openDuringClose = false;
        w.Dialogs().WhileOpen([&] {
            CloseFromOutside(f);
            openDuringClose = !f.IsClosed();
        });
        // Edits made for the case are asked about once more when the close comes back.
        if (f.Template().HasUnsavedEdits())
            w.Dialogs().ExpectMessage(MessageKind::Confirmation, test::UnsavedQuestion(L"Alpha"), Answer::No);
        c.open(f);
        ui::ProcessPendingMessages();
        EXPECT_TRUE(openDuringClose) << "the close waits for the box";
        EXPECT_TRUE(f.IsClosed());
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        w.harness.Destroy();
        EXPECT_EQ(w.Files(), files);
    }
}

TEST(CloseDuringBox, AStartUpErrorBoxLetsTheWindowCloseAfterIt) {
    SessionWindow w;
    test::WriteBytes(w.SettingsPath(), "[Main]\r\nLastScheme=Alpha\r\n");
    test::WriteBytes(w.SchemePath(), test::kTwoSchemes);
    // Another program holds the settings file without sharing: reading it fails.
    HANDLE held = CreateFileW(w.SettingsPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    w.Dialogs().ExpectMessage(MessageKind::Error, std::nullopt);
    w.Dialogs().WhileOpen([&] { CloseFromOutside(w.harness.Form()); });
    TConfigForm& f = w.harness.Start();
    ui::ProcessPendingMessages();
    CloseHandle(held);
    EXPECT_TRUE(f.IsClosed());
    w.harness.Destroy();
    EXPECT_EQ(test::ReadBytes(w.SettingsPath()), "[Main]\r\nLastScheme=Alpha\r\n");
    EXPECT_EQ(test::ReadBytes(w.SchemePath()), test::kTwoSchemes);
}

// The session ends: nothing is asked inside the query, which the system may cut short. With
// unsaved edits the end is held and the question comes once the query has returned; the end
// itself writes nothing.
TEST(SessionEnd, HoldsTheEndAndAsksAfterTheQuery) {
    for (Answer answer : {Answer::Cancel, Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : answer == Answer::No ? "No" : "Cancel");
        SessionWindow w;
        TConfigForm& f = w.StartOn("LastScheme=Alpha\r\n");
        EXPECT_EQ(SendMessageW(f.Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);  // nothing unsaved
        TypeInto(*f.Template().LineMemos[0], L" typed");
        const std::string files = w.Files();
        EXPECT_EQ(SendMessageW(f.Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
        EXPECT_EQ(SendMessageW(f.Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);  // asked once
        EXPECT_TRUE(w.Dialogs().Shown().empty());
        w.Dialogs().ExpectMessage(MessageKind::Confirmation, test::UnsavedQuestion(L"Alpha"), answer);
        ui::ProcessPendingMessages();
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        EXPECT_EQ(w.Dialogs().Shown().size(), 1u);
        EXPECT_EQ(f.IsClosed(), answer != Answer::Cancel);
        EXPECT_EQ(Narrow(w.Stored(L"Alpha").Header), answer == Answer::Yes ? "Head typed" : "Head");
        if (answer != Answer::Cancel) continue;
        EXPECT_EQ(w.Files(), files);
        // Asked again at the next attempt; then the end. A process that is still there to be
        // answered was not ended: a close asks, and "Nein" closes, writing nothing.
        EXPECT_EQ(SendMessageW(f.Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
        w.Dialogs().ExpectMessage(MessageKind::Confirmation, test::UnsavedQuestion(L"Alpha"), Answer::Cancel);
        ui::ProcessPendingMessages();
        SendMessageW(f.Handle(), WM_ENDSESSION, TRUE, 0);
        w.Dialogs().ExpectMessage(MessageKind::Confirmation, test::UnsavedQuestion(L"Alpha"), Answer::No);
        CloseFromOutside(f);
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        EXPECT_TRUE(f.IsClosed());
        EXPECT_EQ(w.Files(), files);
    }
}

// A session end that does not happen (called off, or announced to a process that then goes
// on, as Wine does) leaves the window as a normal close finds it: the question it held stays
// the close's question, and every later close asks and closes as any close does.
TEST(SessionEnd, AnEndThatDoesNotHappenLeavesANormalClose) {
    enum class End { None, CalledOff, Announced };
    struct Case {
        const char* what;
        End duringQuestion;  // what the system sends while the close's question is open
        Answer answer;
        End afterQuestion;   // what it sends once the question is answered
        Answer later;        // the answer at a later close, if the window is still open
    };
    const Case cases[] = {
        {"query refused, a later close saves", End::None, Answer::Cancel, End::None, Answer::Yes},
        {"query refused and called off, a later close discards", End::None, Answer::Cancel, End::CalledOff, Answer::No},
        {"called off during the question, Yes", End::CalledOff, Answer::Yes, End::None, Answer::Cancel},
        {"announced during the question, Yes", End::Announced, Answer::Yes, End::None, Answer::Cancel},
        {"announced during the question, No", End::Announced, Answer::No, End::None, Answer::Cancel},
        {"announced during the question, Cancel, then Yes", End::Announced, Answer::Cancel, End::None, Answer::Yes},
        {"announced during the question, Cancel, then No", End::Announced, Answer::Cancel, End::None, Answer::No},
        {"announced after a Cancel, then Yes", End::None, Answer::Cancel, End::Announced, Answer::Yes},
        {"announced after a Cancel, then No", End::None, Answer::Cancel, End::Announced, Answer::No},
    };
    const auto send = [](TConfigForm& f, End end) {
        if (end != End::None) SendMessageW(f.Handle(), WM_ENDSESSION, end == End::Announced, 0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionWindow w;
        TConfigForm& f = w.StartOn("LastScheme=Alpha\r\n");
        TypeInto(*f.Template().LineMemos[0], L" typed");
        const std::string files = w.Files();
        EXPECT_EQ(SendMessageW(f.Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
        w.Dialogs().ExpectMessage(MessageKind::Confirmation, test::UnsavedQuestion(L"Alpha"), c.answer);
        w.Dialogs().WhileOpen([&] { send(f, c.duringQuestion); });
        ui::ProcessPendingMessages();
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        send(f, c.afterQuestion);
        ui::ProcessPendingMessages();
        Answer last = c.answer;
        if (c.answer == Answer::Cancel) {
            EXPECT_FALSE(f.IsClosed());
            EXPECT_EQ(w.Files(), files);
            w.Dialogs().ExpectMessage(MessageKind::Confirmation, test::UnsavedQuestion(L"Alpha"), c.later);
            CloseFromOutside(f);
            EXPECT_TRUE(w.Dialogs().AllAnswered());
            last = c.later;
        }
        EXPECT_TRUE(f.IsClosed());
        EXPECT_EQ(w.Dialogs().Shown().size(), c.answer == Answer::Cancel ? 2u : 1u);
        EXPECT_EQ(Narrow(w.Stored(L"Alpha").Header), last == Answer::Yes ? "Head typed" : "Head");
        if (last == Answer::No) EXPECT_EQ(w.Files(), files);
    }
}

// The guard's rule for a session end the process outlives: an action that was waiting when the
// end came stops; an answer to a box given after the end, or a moment with no box or wait open,
// ends it.
TEST(SessionEnd, TheGuardTellsAWaitingActionToStopAndAnAnsweredBoxToGoOn) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    test::ScriptedDialogs inner;
    CloseGuard guard(inner);
    guard.Watch(window);
    const auto goesOnPosted = [&] {
        MSG msg;
        bool posted = false;
        while (PeekMessageW(&msg, window, CloseGuard::kSessionGoesOn, CloseGuard::kSessionGoesOn, PM_REMOVE)) {
            posted = true;
            guard.SessionGoesOn();
        }
        return posted;
    };
    ASSERT_TRUE(guard.GoesOn());

    // The end at rest: over at the next idle moment.
    guard.SessionEnds(true);
    EXPECT_FALSE(guard.GoesOn());
    EXPECT_TRUE(goesOnPosted());
    EXPECT_TRUE(guard.GoesOn());

    // The end during a wait: the action that waited stops, and only then is the end over.
    {
        CloseGuard::Wait wait(guard);
        guard.SessionEnds(true);
        EXPECT_TRUE(goesOnPosted());  // handled inside the wait
        EXPECT_FALSE(guard.GoesOn());
    }
    EXPECT_FALSE(guard.GoesOn()) << "the action that waited goes on";
    EXPECT_TRUE(goesOnPosted());
    EXPECT_TRUE(guard.GoesOn());

    // The end during a box: the user's answer counts.
    inner.ExpectMessage(ui::MessageKind::Confirmation, L"?", Answer::Yes);
    inner.WhileOpen([&] { guard.SessionEnds(true); });
    EXPECT_EQ(guard.ShowMessage(window, ui::MessageKind::Confirmation, ui::MessageButtons::YesNo, L"?"), Answer::Yes);
    EXPECT_TRUE(guard.GoesOn());

    // An end called off is over at once.
    guard.SessionEnds(true);
    guard.SessionEnds(false);
    EXPECT_TRUE(guard.GoesOn());
    goesOnPosted();
    EXPECT_TRUE(guard.GoesOn());
    DestroyWindow(window);
}

}  // namespace
}  // namespace folivex
