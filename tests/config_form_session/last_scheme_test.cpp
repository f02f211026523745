// LastScheme after each action, with "Zuletzt benutzte Vorlage merken" on and off.
#include <gtest/gtest.h>

#include <functional>

#include "session_fixture.h"

namespace folivex {
namespace {

using test::ClickListItem;
using test::Narrow;
using test::Press;
using test::SessionWindow;
using ui::Answer;
using ui::MessageKind;

struct LastCase {
    const char* action;
    std::function<void(SessionWindow&, TConfigForm&)> run;
    const char* rememberOn;   // LastScheme afterwards (as "OK" writes it for "OK")
    const char* rememberOff;
};

// Selecting a scheme, or pressing OK on it, changes LastScheme only while remembering is on.
// Saving and importing set it either way, deleting the scheme it names clears it, and the empty
// entry never replaces it.
TEST(LastScheme, FollowsOneRule) {
    // In the list, index 0 is the empty entry, 1 is Alpha and 2 is Beta.
    const LastCase cases[] = {
        {"start", [](SessionWindow&, TConfigForm&) {}, "Alpha", "Alpha"},
        {"select Beta", [](SessionWindow&, TConfigForm& f) { ClickListItem(*f.Chooser().SchemeList, 2); }, "Beta", "Alpha"},
        {"select the empty entry", [](SessionWindow&, TConfigForm& f) { ClickListItem(*f.Chooser().SchemeList, 0); },
         "Alpha", "Alpha"},
        {"Bearbeiten", [](SessionWindow&, TConfigForm& f) { Press(*f.Chooser().EditSchemeButton); }, "Alpha", "Alpha"},
        {"save as Gamma",
         [](SessionWindow& w, TConfigForm& f) {
             f.Template().SchemeNameEdit->SetText(L"Gamma");
             w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
             Press(*f.Template().SaveSchemeButton);
         },
         "Gamma", "Gamma"},
        {"import",
         [](SessionWindow&, TConfigForm& f) {
             f.Pages->SetActivePage(f.ImportPage);
             Press(*f.Import().ImportButton);
         },
         "Cols", "Cols"},
        {"delete Alpha",
         [](SessionWindow& w, TConfigForm& f) {
             // The answer is scripted before the press, because the question opens while the press
             // is being handled.
             w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Vorlage \u201EAlpha\u201C löschen?", Answer::Yes);
             Press(*f.Chooser().DeleteSchemeButton);
         },
         "", ""},
        {"delete Beta",
         [](SessionWindow& w, TConfigForm& f) {
             // SetItemIndex instead of a click: a click on Beta would already store it when
             // remembering is on, as "select Beta" shows. Here LastScheme still names Alpha, so
             // deleting Beta must leave it alone.
             f.Chooser().SchemeList->SetItemIndex(2);
             w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Vorlage \u201EBeta\u201C löschen?", Answer::Yes);
             Press(*f.Chooser().DeleteSchemeButton);
         },
         "Alpha", "Alpha"},
        {"OK with Beta selected",
         [](SessionWindow&, TConfigForm& f) {
             // Set without a click again, so a stored "Beta" can only come from OK itself.
             f.Chooser().SchemeList->SetItemIndex(2);
             Press(*f.OkButton);
         },
         "Beta", "Alpha"},
        {"OK with the empty entry",
         [](SessionWindow&, TConfigForm& f) {
             f.Chooser().SchemeList->SetItemIndex(0);
             Press(*f.OkButton);
         },
         "Alpha", "Alpha"},
    };
    for (const LastCase& c : cases) {
        for (bool remember : {true, false}) {
            SCOPED_TRACE(std::string(c.action) + (remember ? ", remembering" : ", not remembering"));
            // A new window and new files for each run, so no action sees what an earlier one
            // stored.
            SessionWindow w;
            TConfigForm& f =
                w.StartOn(std::string("LastScheme=Alpha\r\nCheckBeforeSave=0\r\nRememberLast=") + (remember ? "1" : "0") + "\r\n");
            c.run(w, f);
            EXPECT_TRUE(w.Dialogs().AllAnswered());
            std::wstring last = f.Settings->LastScheme;
            // OK closes the window, and what counts then is the file it wrote. In the other cases
            // the window stays open and its settings in memory are compared.
            if (f.IsClosed()) {
                TMainConfig written;
                written.LoadFromFile(w.SettingsPath());
                last = written.LastScheme;
            }
            EXPECT_EQ(Narrow(last), remember ? c.rememberOn : c.rememberOff);
        }
    }
}

}  // namespace
}  // namespace folivex
