// Unsaved edits are asked about before anything replaces or discards them, and the answer
// means what it says.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "config_form/text_rules.h"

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

                // Yes is the save's one question: no box follows it.
                w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L"Alpha"), answer);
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

// Edits of the empty entry have no scheme of their own to lose: "OK" runs them as they stand
// and asks nothing (edits of a loaded scheme are asked about first).
TEST(UnsavedEdits, OkRunsEditsOfTheEmptyEntryWithoutAQuestion) {
    SessionWindow w;
    TConfigForm& f = w.StartOn("");
    ASSERT_EQ(f.Chooser().SelectedIndex(), 0);
    TypeInto(*f.Template().LineMemos[0], L"run");
    Press(*f.OkButton);
    EXPECT_TRUE(f.IsClosed());
    EXPECT_TRUE(w.Dialogs().Shown().empty());
    EXPECT_EQ(Narrow(w.Stored(L"RunTemp").Header), "run");
    EXPECT_EQ(Narrow(w.Stored(L"Alpha").Header), "Head");
}

// A save the user refuses or that fails discards nothing.
// The questions' buttons name their actions in the selected language, with access keys.
TEST(UnsavedEdits, TheQuestionsButtonsNameTheirActionsInTheChosenLanguage) {
    struct Case {
        const wchar_t* file;
        const char* unsaved;
        const char* remove;
        const char* plain;
    };
    const Case cases[] = {
        {L"Deutsch.lng", "&Speichern|&Nicht speichern|Abbrechen", "&L\xC3\xB6schen|Abbrechen|", "&Ja|&Nein|Abbrechen"},
        {L"English.lng", "&Save|Do&n't save|Cancel", "&Delete|Cancel|", "&Yes|&No|Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.file));
        SessionWindow w;
        CreateDirectoryW((w.harness.Dir() / L"lng").c_str(), nullptr);
        ASSERT_TRUE(CopyFileW(test::ShippedPath(std::wstring(L"lng\\") + c.file).c_str(),
                              (w.harness.Dir() / (std::wstring(L"lng\\") + c.file)).c_str(), FALSE));
        TConfigForm& f = w.StartOn("LastScheme=Alpha\r\nLanguage=" + Narrow(c.file) + "\r\n");
        TypeInto(*f.Template().LineMemos[0], L" typed");
        w.Dialogs().ExpectMessage(MessageKind::Confirmation, std::nullopt, Answer::Cancel);
        Press(*f.CancelButton);
        w.Dialogs().ExpectMessage(MessageKind::Confirmation, std::nullopt, Answer::No);  // the edits go
        ClickListItem(*f.Chooser().SchemeList, 2);
        w.Dialogs().ExpectMessage(MessageKind::Confirmation, std::nullopt, Answer::No);
        Press(*f.Chooser().DeleteSchemeButton);
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        ASSERT_EQ(w.Dialogs().AskedWords().size(), 3u);
        EXPECT_EQ(Narrow(w.Dialogs().AskedWords()[0]), c.unsaved);
        EXPECT_EQ(Narrow(w.Dialogs().AskedWords()[2]), c.remove);
        EXPECT_EQ(Narrow(w.Dialogs().AnswerWordsNow()), c.plain);
    }
}

TEST(UnsavedEdits, YesWithARefusedSaveKeepsTheEdits) {
    SessionWindow w;
    TConfigForm& f = w.StartOn("LastScheme=Alpha\r\nCheckBeforeSave=1\r\n");
    TypeInto(*f.Template().LineMemos[0], L" typed");
    // Under the name of another stored scheme the overwrite question still comes.
    f.Template().SchemeNameEdit->SetText(L"Beta");
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L"Beta"), Answer::Yes);
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Die Vorlage \u201EBeta\u201C überschreiben?", Answer::No);
    Press(*f.CancelButton);
    EXPECT_FALSE(f.IsClosed());
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "Head typed");
    EXPECT_EQ(Narrow(w.Stored(L"Beta").Header), "Beta head");

    // A name the file cannot hold: warned, nothing discarded.
    f.Template().SchemeNameEdit->SetText(L";x");
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, UnsavedQuestion(L";x"), Answer::Yes);
    w.Dialogs().ExpectMessage(MessageKind::Warning, L"Ein Vorlagenname darf nicht mit \u201E;\u201C beginnen.");
    ClickListItem(*f.Chooser().SchemeList, 2);
    EXPECT_EQ(f.Chooser().SelectedIndex(), 1);
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "Head typed");
    EXPECT_EQ(Narrow(w.Stored(L"Alpha").Header), "Head");
}

// The boxes one save shows, by the way it was asked for and the name it is saved under: the
// button keeps its overwrite question and its box; a Yes to the unsaved-edits question asks
// nothing more for the scheme being edited, and only the overwrite question for a name that
// belongs to another stored scheme.
TEST(SaveQuestions, OnePerSaveAfterTheUnsavedEditsQuestion) {
    enum class Way { Button, Close, ChooseOther, Import };
    const std::wstring saved = L"information: Vorlage gespeichert.";
    auto overwrite = [](const std::wstring& name) {
        return L"confirmation: Die Vorlage \u201E" + name + L"\u201C überschreiben?";
    };
    auto unsaved = [](const std::wstring& name) { return L"confirmation: " + UnsavedQuestion(name); };
    const struct {
        const char* way;
        Way how;
        std::wstring typedName;
        std::vector<std::wstring> boxes;
    } cases[] = {
        {"button, same name", Way::Button, L"Alpha", {overwrite(L"Alpha"), saved}},
        {"button, a new name", Way::Button, L"Gamma", {saved}},
        {"close, same name", Way::Close, L"Alpha", {unsaved(L"Alpha")}},
        {"close, same name in other case", Way::Close, L"ALPHA", {unsaved(L"ALPHA")}},
        {"close, another stored scheme", Way::Close, L"Beta", {unsaved(L"Beta"), overwrite(L"Beta")}},
        {"choosing another scheme, same name", Way::ChooseOther, L"Alpha", {unsaved(L"Alpha")}},
        {"choosing another scheme, a new name", Way::ChooseOther, L"Gamma", {unsaved(L"Gamma")}},
        {"import, same name", Way::Import, L"Alpha", {unsaved(L"Alpha")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        SessionWindow w;
        TConfigForm& f = w.StartOn("LastScheme=Alpha\r\nCheckBeforeSave=1\r\n");
        TypeInto(*f.Template().LineMemos[0], L" typed");
        f.Template().SchemeNameEdit->SetText(c.typedName);
        for (const std::wstring& box : c.boxes) {
            const bool confirmation = box.rfind(L"confirmation", 0) == 0;
            w.Dialogs().ExpectMessage(confirmation ? MessageKind::Confirmation : MessageKind::Information,
                                      box.substr(box.find(L": ") + 2), confirmation ? Answer::Yes : Answer::Ok);
        }
        switch (c.how) {
        case Way::Button: Press(*f.Template().SaveSchemeButton); break;
        case Way::Close: CloseFromOutside(f); break;
        case Way::ChooseOther: ClickListItem(*f.Chooser().SchemeList, 2); break;
        case Way::Import:
            f.Pages->SetActivePage(f.ImportPage);
            Press(*f.Import().ImportButton);
            break;
        }
        EXPECT_EQ(w.Dialogs().Shown(), c.boxes);
        EXPECT_TRUE(w.Dialogs().AllAnswered());
        // Saved each time, and what the user asked for followed.
        EXPECT_EQ(Narrow(w.Stored(TrimLow(c.typedName)).Header), "Head typed");
        EXPECT_EQ(f.IsClosed(), c.how == Way::Close);
        if (c.how == Way::ChooseOther || c.how == Way::Import) {
            EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Text()), c.how == Way::Import ? "Cols" : "Beta");
        }
        if (!f.IsClosed()) {
            EXPECT_NE(Caption(f)[0], L'*');
        }
    }
}

}  // namespace
}  // namespace folivex
