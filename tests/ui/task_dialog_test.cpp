// Questions on the test display: a task dialog whose buttons carry the words given, answered
// by the keys a Windows user knows (Alt and a button's access key, Escape).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "scripted_dialogs.h"
#include "test_support.h"
#include "ui/dialogs.h"
#include "ui/form.h"

namespace folivex::ui {
namespace {

using test::Narrow;

// Longer texts are cut to 255 characters. For a window of another thread in this process the call
// waits for that thread to handle a message, so it works here only because the asking thread is
// running its dialog's message loop.
std::wstring TextOf(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

// Filled from two threads: the helper thread writes everything except the answer, which the asking
// thread stores. It may be read as a whole only after the helper has been joined.
struct Shown {
    std::wstring title;
    std::vector<std::wstring> buttons;  // the captions of the push buttons, in window order
    Answer answer = Answer::Ok;
    bool closedForNoAnswer = false;
};

BOOL CALLBACK CollectButton(HWND hwnd, LPARAM param) {
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    const auto style = GetWindowLongW(hwnd, GWL_STYLE);
    // The type bits of a push button are 0 and of a default push button 1; check boxes and radio
    // buttons have higher values, so the comparison leaves them out.
    if (lstrcmpiW(name, L"Button") == 0 && IsWindowVisible(hwnd) && (style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON)
        reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(TextOf(hwnd));
    // TRUE keeps the enumeration going, so that all the buttons are collected.
    return TRUE;
}

// Travels through the enumeration's LPARAM: the owner goes in, the window comes out, and it stays
// null when none matches.
struct OwnedSearch {
    HWND owner, found;
};

BOOL CALLBACK FindOwned(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<OwnedSearch*>(param);
    // Hidden windows of the same owner are passed over, so a dialog counts as found only once it
    // is on screen.
    if (GetWindow(hwnd, GW_OWNER) != search->owner || !IsWindowVisible(hwnd)) return TRUE;
    search->found = hwnd;
    return FALSE;
}

// Asks the question over a window of its own; another thread reads the dialog and presses
// `key` with Alt (or Escape when key is VK_ESCAPE) on it.
Shown AskAndPress(const Question& question, UINT key) {
    test::ScriptedDialogs unused;
    Form owner{unused};
    owner.SetSize(300, 200);
    owner.Show();
    ProcessPendingMessages();
    Win32Dialogs dialogs(L"Frage");
    Shown shown;
    std::atomic<bool> done{false};
    // Must be started before the question is asked, because Ask returns only when the dialog has
    // been answered.
    std::thread user([&] {
        // At most 1000 rounds with a pause of 10 ms, so at least ten seconds in all; a "continue"
        // still takes the pause.
        for (int i = 0; i < 1000 && !done; ++i, Sleep(10)) {
            OwnedSearch search{owner.Handle(), nullptr};
            EnumWindows(FindOwned, reinterpret_cast<LPARAM>(&search));
            if (!search.found) continue;
            // An empty list means the dialog has not been read yet. Once it is filled this branch
            // is never entered again, so the key is pressed only once.
            if (shown.buttons.empty()) {
                shown.title = TextOf(search.found);
                EnumChildWindows(search.found, CollectButton, reinterpret_cast<LPARAM>(&shown.buttons));
                // The window can be visible before its buttons are; the next round tries again.
                if (shown.buttons.empty()) continue;
                HWND focus = FindWindowExW(search.found, nullptr, L"Button", nullptr);
                if (key == VK_ESCAPE) {
                    PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0);
                } else {
                    // Bit 29 of the last parameter says that Alt is held down. The keys are
                    // posted, not sent, so that they pass through the dialog's message loop, where
                    // access keys and Escape are handled.
                    PostMessageW(focus, WM_SYSKEYDOWN, VK_MENU, 1 << 29);
                    PostMessageW(focus, WM_SYSCHAR, key, 1 << 29);
                }
            } else if (i > 600) {
                shown.closedForNoAnswer = true;  // a key not heard fails, not hangs
                PostMessageW(search.found, WM_CLOSE, 0, 0);
            }
        }
    });
    shown.answer = dialogs.Ask(owner.Handle(), question);
    // Ends the helper's loop; without it the join would wait until all the rounds are used up.
    done = true;
    user.join();
    return shown;
}

// Ends every caption with "|", so one comparison checks words, order and number: two buttons give
// "&Ja|&Nein|".
std::string Joined(const std::vector<std::wstring>& texts) {
    std::wstring all;
    for (const std::wstring& t : texts) all += t + L"|";
    return Narrow(all);
}

TEST(UiQuestion, ATaskDialogShowsTheGivenWordsAndAnswersToAccessKeysAndEscape) {
    const AnswerWords german{L"&Speichern", L"&Nicht speichern", L"Abbrechen"};
    const AnswerWords english{L"&Save", L"Do&n't save", L"Cancel"};
    // The third word is empty because a Yes/No question has no third button; "Abbrechen" stands on
    // the No button here.
    const AnswerWords remove{L"&L\u00F6schen", L"Abbrechen", L""};
    struct Case {
        const char* name;
        MessageButtons buttons;
        AnswerWords words;
        // A small letter must match the capital marked in the caption: 's' answers "&Speichern".
        UINT key;
        std::string captions;
        Answer answer;
    };
    const Case cases[] = {
        {"German, Alt+S", MessageButtons::YesNoCancel, german, 's', "&Speichern|&Nicht speichern|Abbrechen|", Answer::Yes},
        {"German, Alt+N", MessageButtons::YesNoCancel, german, 'n', "&Speichern|&Nicht speichern|Abbrechen|", Answer::No},
        {"German, Escape", MessageButtons::YesNoCancel, german, VK_ESCAPE, "&Speichern|&Nicht speichern|Abbrechen|",
         Answer::Cancel},
        {"English, Alt+N", MessageButtons::YesNoCancel, english, 'n', "&Save|Do&n't save|Cancel|", Answer::No},
        {"English, Escape", MessageButtons::YesNoCancel, english, VK_ESCAPE, "&Save|Do&n't save|Cancel|", Answer::Cancel},
        {"two buttons, Alt+L", MessageButtons::YesNo, remove, 'l', "&L\u00F6schen|Abbrechen|", Answer::Yes},
        {"two buttons, Escape answers No", MessageButtons::YesNo, remove, VK_ESCAPE, "&L\u00F6schen|Abbrechen|", Answer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shown shown = AskAndPress(Question{MessageKind::Confirmation, c.buttons, L"Die Vorlage speichern?", c.words},
                                        c.key);
        // Closing a Yes/No box also answers No, so without this check the Escape row for two
        // buttons would pass even if the key were never heard.
        EXPECT_FALSE(shown.closedForNoAnswer);
        EXPECT_EQ(Narrow(shown.title), "Frage");
        EXPECT_EQ(Joined(shown.buttons), c.captions);
        EXPECT_EQ(static_cast<int>(shown.answer), static_cast<int>(c.answer));
    }
}

// A Yes/No box asked without words of its own gets the words the window gives for Yes and No.
TEST(UiQuestion, APlainQuestionTakesTheWindowsWordsForYesAndNo) {
    test::ScriptedDialogs unused;
    Form owner{unused};
    owner.Show();
    Win32Dialogs dialogs(L"Frage");
    // Three words are supplied, but a Yes/No box may show only the first two.
    dialogs.SetAnswerWords([] { return AnswerWords{L"&Ja", L"&Nein", L"Abbrechen"}; });
    Shown shown;
    std::atomic<bool> done{false};
    std::thread user([&] {
        for (int i = 0; i < 1000 && !done; ++i, Sleep(10)) {
            OwnedSearch search{owner.Handle(), nullptr};
            EnumWindows(FindOwned, reinterpret_cast<LPARAM>(&search));
            // Passes over rounds before the dialog appears and those after its buttons were read,
            // so WM_CLOSE is posted once.
            if (!search.found || !shown.buttons.empty()) continue;
            EnumChildWindows(search.found, CollectButton, reinterpret_cast<LPARAM>(&shown.buttons));
            if (!shown.buttons.empty()) PostMessageW(search.found, WM_CLOSE, 0, 0);
        }
    });
    const Answer answer = dialogs.ShowMessage(owner.Handle(), MessageKind::Confirmation, MessageButtons::YesNo, L"Weiter?");
    done = true;
    user.join();
    EXPECT_EQ(Joined(shown.buttons), "&Ja|&Nein|");
    EXPECT_EQ(static_cast<int>(answer), static_cast<int>(Answer::No));  // closed: as Escape
}

}  // namespace
}  // namespace folivex::ui
