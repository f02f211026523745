// Saves that meet another program's hold on the scheme file: a brief hold is waited out with
// the window answering meanwhile, a long one refused; after any failure the window says
// nothing it did not do and can still be closed.
#include <gtest/gtest.h>

#include <optional>

#include "config_model/file_io.h"
#include "session_fixture.h"

namespace folivex {
namespace {

using test::CloseFromOutside;
using test::Narrow;
using test::Press;
using test::SessionWindow;
using test::TypeInto;
using test::UnsavedQuestion;
using test::UnsavedQuestion;
using ui::Answer;
using ui::MessageKind;

// Another program's handle on a file. Released by a timer, it can end only while the window
// handles its messages: a save that waits without them fails.
struct Hold {
    static inline HANDLE handle = INVALID_HANDLE_VALUE;
    static inline HWND window = nullptr;
    static inline std::optional<bool> windowEnabled;  // as the timer found it

    Hold(const std::wstring& path, DWORD share, std::optional<UINT> releaseAfterMs) {
        handle = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(handle, INVALID_HANDLE_VALUE);
        windowEnabled.reset();
        if (releaseAfterMs) timer_ = SetTimer(nullptr, 0, *releaseAfterMs, Release);
    }
    ~Hold() {
        if (timer_) KillTimer(nullptr, timer_);
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
    static void CALLBACK Release(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        windowEnabled = IsWindowEnabled(window) != 0;
        CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }

private:
    UINT_PTR timer_ = 0;
};

const DWORD kHeldAtOpen = 0;                                        // nothing may read it
const DWORD kHeldAtMove = FILE_SHARE_READ | FILE_SHARE_WRITE;       // read, not replaced

TEST(HeldSchemeFile, ABriefHoldIsWaitedOutALongOneRefused) {
    const struct {
        const char* hold;
        DWORD share;
        std::optional<UINT> releaseAfterMs;
        bool saved;
    } cases[] = {
        {"at the open, 300 ms", kHeldAtOpen, 300, true},
        {"at the move, 300 ms", kHeldAtMove, 300, true},
        {"at the open, throughout", kHeldAtOpen, std::nullopt, false},
        {"at the move, throughout", kHeldAtMove, std::nullopt, false},
    };
    for (const auto& c : cases) {
        for (const bool byOk : {false, true}) {
            SCOPED_TRACE(std::string(c.hold) + (byOk ? ", OK" : ", Vorlage speichern"));
            SessionWindow w;
            TConfigForm& f = w.StartOn("LastScheme=Alpha\r\nCheckBeforeSave=0\r\n");
            Hold::window = f.Handle();
            TypeInto(*f.Template().LineMemos[0], L" typed");
            const std::string files = w.Files();
            // "OK" asks about the edits first; No leaves them to RunTemp alone.
            if (byOk) w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L"Alpha"), Answer::No);
            if (c.saved) {
                if (!byOk) w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
            } else {
                w.Dialogs().ExpectMessage(MessageKind::Error, std::nullopt);
            }
            {
                Hold hold(w.SchemePath(), c.share, c.releaseAfterMs);
                Press(byOk ? *f.OkButton : *f.Template().SaveSchemeButton);
            }
            EXPECT_TRUE(w.Dialogs().AllAnswered());
            // Waiting, the window handled its messages and took no input.
            if (c.saved) {
                EXPECT_EQ(Hold::windowEnabled, std::optional(false));
            } else {
                EXPECT_NE(w.Dialogs().LastMessage().find(w.SchemePath()), std::wstring::npos)
                    << Narrow(w.Dialogs().LastMessage());
            }
            EXPECT_EQ(f.IsClosed(), byOk && c.saved);
            if (c.saved) {
                EXPECT_EQ(Narrow(w.Stored(byOk ? L"RunTemp" : L"Alpha").Header), "Head typed");
            } else {
                // Nothing written, nothing claimed: the edits are still marked unsaved.
                EXPECT_EQ(w.Files(), files);
                EXPECT_EQ(test::Caption(f)[0], L'*');
                EXPECT_TRUE(IsWindowEnabled(f.Handle()));
            }
        }
    }
}

// A save that fails while the window closes: the error is shown, and every way of closing
// still works afterwards, asking again about the edits that are still unsaved.
TEST(HeldSchemeFile, AfterAFailedSaveTheWindowStillCloses) {
    const struct {
        const char* how;
        std::function<void(TConfigForm&)> close;
    } closes[] = {
        {"Abbrechen", [](TConfigForm& f) { Press(*f.CancelButton); }},
        {"WM_CLOSE", [](TConfigForm& f) { CloseFromOutside(f); }},
        {"Alt+F4", [](TConfigForm& f) {
             SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
             ui::ProcessPendingMessages();
         }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.how);
        SessionWindow w;
        TConfigForm& f = w.StartOn("LastScheme=Alpha\r\n");
        TypeInto(*f.Template().LineMemos[0], L" typed");
        const std::string files = w.Files();
        {
            const PauseForHolds instant([](unsigned) {});
            Hold hold(w.SchemePath(), kHeldAtMove, std::nullopt);
            w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L"Alpha"), Answer::Yes);
            w.Dialogs().ExpectMessage(MessageKind::Error, std::nullopt);
            c.close(f);
            EXPECT_FALSE(f.IsClosed());
            // "OK" fails the same way and claims nothing (its question answered No: RunTemp only).
            w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L"Alpha"), Answer::No);
            w.Dialogs().ExpectMessage(MessageKind::Error, std::nullopt);
            Press(*f.OkButton);
            EXPECT_FALSE(f.IsClosed());
        }
        EXPECT_EQ(w.Files(), files);
        EXPECT_EQ(test::Caption(f)[0], L'*');
        w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L"Alpha"), Answer::No);
        c.close(f);
        EXPECT_TRUE(f.IsClosed());
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        EXPECT_EQ(w.Files(), files);
    }
}

// A close that arrives while the question about converting the file is open: nothing is saved
// and nothing says it was; the edits are asked about once the question is gone.
TEST(HeldSchemeFile, ACloseDuringTheConversionQuestionClaimsNoSave) {
    SessionWindow w;
    TConfigForm& f = w.StartOn("LastScheme=Alpha\r\nCheckBeforeSave=0\r\n");
    test::WriteBytes(w.SchemePath(), "\xEF\xBB\xBF" + test::kTwoSchemes);
    TypeInto(*f.Template().LineMemos[0], L" typed");
    const std::string files = w.Files();
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, std::nullopt, Answer::Yes);
    w.Dialogs().WhileOpen([&] { CloseFromOutside(f); });
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L"Alpha"), Answer::Cancel);
    Press(*f.Template().SaveSchemeButton);
    ui::ProcessPendingMessages();
    EXPECT_TRUE(w.Dialogs().AllAnswered());  // no "Vorlage gespeichert." came
    EXPECT_FALSE(f.IsClosed());
    EXPECT_EQ(w.Files(), files);
    EXPECT_EQ(test::Caption(f)[0], L'*');
}

// A scan that fails leaves the page the tab strip shows in front, and no other page showing.
TEST(HeldSchemeFile, AFailedScanLeavesThePageInFront) {
    SessionWindow w;
    TConfigForm& f = w.StartOn("");
    const std::wstring plugins = w.harness.Dir() / L"wdx";
    ASSERT_TRUE(CreateDirectoryW(plugins.c_str(), nullptr));
    test::WriteBytes(plugins + L"\\held.wdx", "MZ");
    HANDLE held = CreateFileW((plugins + L"\\held.wdx").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    f.WdxSettings().WdxFolderEdit->SetText(plugins);
    w.Dialogs().ExpectMessage(MessageKind::Error, std::nullopt);
    Press(*f.WdxSettings().ScanNowButton);
    CloseHandle(held);
    EXPECT_TRUE(w.Dialogs().AllAnswered());
    EXPECT_EQ(f.Pages->ActivePage(), f.GeneralPage);
    EXPECT_TRUE(IsWindowVisible(f.GeneralPage->Handle()));
    ASSERT_TRUE(f.WdxPage->Handle());
    EXPECT_FALSE(IsWindowVisible(f.WdxPage->Handle()));
}

}  // namespace
}  // namespace folivex
