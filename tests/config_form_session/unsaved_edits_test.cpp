// Unsaved edits are asked about before anything replaces or discards them, and the answer
// means what it says.
#include <gtest/gtest.h>

#include <functional>

#include "session_fixture.h"

namespace folivex {
namespace {

using test::Caption;
using test::ClickListItem;
using test::CloseFromOutside;
using test::Narrow;
using test::Press;
using test::SessionWindow;
using test::TypeInto;
using test::UnsavedQuestion;
using ui::Answer;
using ui::MessageKind;

enum class Edit { Typed, Toggled, Token };
enum class Action { EditOther, Import, Cancel, Close };

const char* Name(Edit e) { return e == Edit::Typed ? "typed" : e == Edit::Toggled ? "toggled" : "token"; }
const char* Name(Action a) {
    switch (a) {
    case Action::EditOther: return "Bearbeiten of Beta";
    case Action::Import: return "import";
    case Action::Cancel: return "Abbrechen";
    case Action::Close: return "WM_CLOSE";
    }
    return "?";
}
const char* Name(Answer a) { return a == Answer::Yes ? "Yes" : a == Answer::No ? "No" : "Cancel"; }

void MakeEdit(SessionWindow& w, Edit edit) {
    TemplateEditor& t = w.Form().Template();
    switch (edit) {
    case Edit::Typed: TypeInto(*t.LineMemos[0], L" typed"); break;
    case Edit::Toggled: test::Toggle(*t.LineChecks[1]); break;
    case Edit::Token:
        test::ScriptFieldInsertion(w.Dialogs(), L"date");
        Press(*t.InsertFieldButton);
        break;
    }
}

TSchemeConfig EditorsOf(const TConfigForm& f) {
    TSchemeConfig record;
    f.Template().CollectScheme(record);
    return record;
}

// The fields the edits change, as the editors hold them and as stored.
std::wstring Edited(const TSchemeConfig& r) { return r.Header + L" | " + r.Use + L" | " + r.WdxInfo; }

TEST(UnsavedEdits, EveryWayToReplaceOrDiscardThemAsksAndTheAnswerHolds) {
    for (Edit edit : {Edit::Typed, Edit::Toggled, Edit::Token}) {
        for (Action action : {Action::EditOther, Action::Import, Action::Cancel, Action::Close}) {
            for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
                SCOPED_TRACE(std::string(Name(edit)) + ", " + Name(action) + ", " + Name(answer));
                SessionWindow w;
                TConfigForm& f = w.StartOn("LastScheme=Alpha\r\nCheckBeforeSave=0\r\n");
                const std::string settings = test::ReadBytes(w.SettingsPath());
                const TSchemeConfig alpha = w.Stored(L"Alpha");
                EXPECT_EQ(Narrow(Caption(f)), "Folivex \u2013 Konfiguration");
                MakeEdit(w, edit);
                const TSchemeConfig edited = EditorsOf(f);
                ASSERT_NE(Edited(edited), Edited(alpha));
                EXPECT_EQ(Narrow(Caption(f)), "*Folivex \u2013 Konfiguration");

                w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L"Alpha"), answer);
                if (answer == Answer::Yes) w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
                switch (action) {
                case Action::EditOther:
                    ClickListItem(*f.Chooser().SchemeList, 2);
                    if (answer != Answer::Cancel) Press(*f.Chooser().EditSchemeButton);
                    break;
                case Action::Import:
                    f.Pages->SetActivePage(f.ImportPage);
                    Press(*f.Import().ImportButton);
                    break;
                case Action::Cancel: Press(*f.CancelButton); break;
                case Action::Close: CloseFromOutside(f); break;
                }
                EXPECT_TRUE(w.Dialogs().AllAnswered());

                // Yes stores the edits, No and Cancel leave Alpha as it was.
                EXPECT_EQ(Narrow(Edited(w.Stored(L"Alpha"))), Narrow(Edited(answer == Answer::Yes ? edited : alpha)));
                EXPECT_EQ(w.IsStored(L"Cols"), action == Action::Import && answer != Answer::Cancel);
                EXPECT_EQ(test::ReadBytes(w.SettingsPath()), settings);
                const bool closing = action == Action::Cancel || action == Action::Close;
                EXPECT_EQ(f.IsClosed(), closing && answer != Answer::Cancel);
                if (answer == Answer::Cancel) {
                    // Back where the user was: the edits untouched and still marked.
                    EXPECT_EQ(Narrow(Edited(EditorsOf(f))), Narrow(Edited(edited)));
                    EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Text()), "Alpha");
                    EXPECT_EQ(f.Chooser().SelectedIndex(), 1);
                    EXPECT_EQ(Narrow(Caption(f)), "*Folivex \u2013 Konfiguration");
                } else if (!closing) {
                    const wchar_t* shown = action == Action::EditOther ? L"Beta" : L"Cols";
                    EXPECT_EQ(f.Template().SchemeNameEdit->Text(), shown);
                    EXPECT_EQ(Narrow(Edited(EditorsOf(f))), Narrow(Edited(w.Stored(shown))));
                    EXPECT_EQ(Narrow(Caption(f)), "Folivex \u2013 Konfiguration");
                }
            }
        }
    }
}

// No question where nothing would be lost: a scheme shown and left alone, edits undone by
// hand, or edits just saved.
TEST(UnsavedEdits, NothingIsAskedWhenNothingWouldBeLost) {
    SessionWindow w;
    TConfigForm& f = w.StartOn("LastScheme=Alpha\r\nCheckBeforeSave=0\r\n");
    ClickListItem(*f.Chooser().SchemeList, 2);
    Press(*f.Chooser().EditSchemeButton);
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "Beta head");

    // Typed and taken back: the editors are as loaded again.
    TypeInto(*f.Template().LineMemos[0], L"x");
    EXPECT_EQ(Caption(f)[0], L'*');
    SendMessageW(f.Template().LineMemos[0]->Handle(), EM_SETSEL, 9, 10);
    SendMessageW(f.Template().LineMemos[0]->Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
    ui::ProcessPendingMessages();
    EXPECT_EQ(Narrow(Caption(f)), "Folivex \u2013 Konfiguration");
    ClickListItem(*f.Chooser().SchemeList, 1);
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "Head");

    // Saved: the mark goes, and nothing is asked before the next scheme.
    test::Toggle(*f.Template().LineChecks[2]);
    EXPECT_EQ(Caption(f)[0], L'*');
    w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
    Press(*f.Template().SaveSchemeButton);
    EXPECT_EQ(Narrow(Caption(f)), "Folivex \u2013 Konfiguration");
    ClickListItem(*f.Chooser().SchemeList, 1);  // Beta, now first
    Press(*f.Chooser().EditSchemeButton);
    f.Pages->SetActivePage(f.ImportPage);
    Press(*f.Import().ImportButton);  // the import saves: no mark
    EXPECT_EQ(Narrow(Caption(f)), "Folivex \u2013 Konfiguration");

    // Deleting the scheme in the editors: the list shows none, the editors are empty and clean.
    f.Pages->SetActivePage(f.GeneralPage);
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Vorlage \u201ECols\u201C löschen?", Answer::Yes);
    Press(*f.Chooser().DeleteSchemeButton);
    EXPECT_EQ(Narrow(Caption(f)), "Folivex \u2013 Konfiguration");
    Press(*f.CancelButton);
    EXPECT_TRUE(f.IsClosed());
}

// "OK" keeps its meaning: the edits run as they stand and nothing is asked.
TEST(UnsavedEdits, OkRunsTheEditsWithoutAQuestion) {
    SessionWindow w;
    TConfigForm& f = w.StartOn("LastScheme=Alpha\r\n");
    TypeInto(*f.Template().LineMemos[0], L" run");
    Press(*f.OkButton);
    EXPECT_TRUE(f.IsClosed());
    EXPECT_EQ(Narrow(w.Stored(L"RunTemp").Header), "Head run");
    EXPECT_EQ(Narrow(w.Stored(L"Alpha").Header), "Head");
}

// A save the user refuses or that fails discards nothing.
TEST(UnsavedEdits, YesWithARefusedSaveKeepsTheEdits) {
    SessionWindow w;
    TConfigForm& f = w.StartOn("LastScheme=Alpha\r\nCheckBeforeSave=1\r\n");
    TypeInto(*f.Template().LineMemos[0], L" typed");
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L"Alpha"), Answer::Yes);
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Die Vorlage \u201EAlpha\u201C überschreiben?", Answer::No);
    Press(*f.CancelButton);
    EXPECT_FALSE(f.IsClosed());
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "Head typed");

    // A name the file cannot hold: warned, nothing discarded.
    f.Template().SchemeNameEdit->SetText(L";x");
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L";x"), Answer::Yes);
    w.Dialogs().ExpectMessage(MessageKind::Warning, L"Ein Vorlagenname darf nicht mit \u201E;\u201C beginnen.");
    ClickListItem(*f.Chooser().SchemeList, 2);
    EXPECT_EQ(f.Chooser().SelectedIndex(), 1);
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "Head typed");
    EXPECT_EQ(Narrow(w.Stored(L"Alpha").Header), "Head");
}

}  // namespace
}  // namespace folivex
