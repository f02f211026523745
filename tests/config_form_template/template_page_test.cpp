// The "Vorlage" page and the scheme chooser of "Allgemein" on the real window, with real
// scheme files and scripted dialogs.
#include <gtest/gtest.h>

#include "template_fixture.h"

namespace folivex {
namespace {

using test::ClickListItem;
using test::Narrow;
using test::Press;
using test::ReadBytes;
using test::TemplateWindow;
using test::Toggle;
using ui::Answer;
using ui::MessageKind;

// Alpha fills every field; "runtemp" and "RUNTEMP" are run schemes of the packer; Empty has
// no entries.
const std::string kSchemes =
    "[Alpha]\r\nUse=gk\r\nExtension=txt\r\nDivider=|\r\nHeader=Head\r\nBefore=Bef\r\nName=%N\r\n"
    "Between=Btw\r\nWdxInfo=@Mod=size@a.wdx\r\nAfter=Aft\r\nFooter=Foot\r\nDirectoryText=Dir\r\n"
    "ExtensionList=*.txt\r\nAdditionalText=---\r\nDisplayComment=Alpha comment\r\nAddCounter=1\r\n"
    "DoNotWriteEmpty=1\r\nSaveErrorLog=1\r\nMaxRight=20\r\nIntervalNbr=5\r\nCounterLength=3\r\nCounterPos=0\r\n"
    "RecursionDepth=4\r\nStrReplaceValue=65|66\r\nStrReplace=1\r\n"
    "[runtemp]\r\nUse=a\r\n"
    "[Beta]\r\nUse=A\r\nHeader=Beta head\r\nDisplayComment=Beta comment\r\nCounterPos=2\r\n"
    "[RUNTEMP]\r\nUse=b\r\n"
    "[Empty]\r\n";

// The editors of the twelve line check boxes, in check box order.
std::vector<std::vector<ui::Edit*>> LineEditors(TConfigForm& f) {
    // The outer index is the box index, so the order here must stay in step with LineChecks and
    // with the letters string in ExpectLineEditors. The eight memos take indices 0 to 7, the
    // divider 8, the extension list 9, the additional text 10 and the depth 11. A new line added
    // in only one of these places would pair boxes with the wrong editors.
    std::vector<std::vector<ui::Edit*>> editors;
    for (ui::Memo* memo : f.Template().LineMemos) editors.push_back({memo});
    editors.push_back({f.Template().DividerEdit});
    editors.push_back({f.Template().ExtensionListEdit});
    // One box switches two editors here, the text and its interval, which is why each entry is a
    // list rather than a single pointer.
    editors.push_back({f.Template().AdditionalTextEdit, f.Template().IntervalEdit});
    editors.push_back({f.Template().DepthEdit});
    return editors;
}

// The brush the editor's parent hands it for painting its background, as Windows asks for
// it (disabled edits ask with WM_CTLCOLORSTATIC).
HBRUSH PaintBrush(const ui::Edit& edit) {
    // The device context is needed as the message's WPARAM, since the parent may set colours on it
    // while it answers. It is borrowed from the edit and has to be released afterwards.
    HDC dc = GetDC(edit.Handle());
    const UINT msg = IsWindowEnabled(edit.Handle()) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    // SendMessageW waits for the parent's answer, so dc is still held while the parent uses it,
    // and the result is the brush handle itself. The request goes to the parent because Windows
    // has the parent choose an edit's colours.
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(edit.Handle()), msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit.Handle())));
    ReleaseDC(edit.Handle(), dc);
    return brush;
}

// Every line editor: enabled exactly when its box is on, painted in the button face when
// disabled and greyed, in the window background otherwise.
void ExpectLineEditors(TConfigForm& f, const std::string& onLetters, bool greyed) {
    // Box order, which is not alphabetical: k stands at index 6, between f and g. So "kg" means
    // boxes 6 and 7, whose editors are LineMemos[6] (DirectoryText) and LineMemos[7] (Footer).
    const std::string letters = "abcdefkghijl";
    const auto editors = LineEditors(f);
    for (size_t i = 0; i < letters.size(); ++i) {
        // The search compares case and ignores the order of onLetters: "kg" and "gk" expect the
        // same boxes, and a letter left out expects its box to be off.
        const bool on = onLetters.find(letters[i]) != std::string::npos;
        EXPECT_EQ(f.Template().LineChecks[i]->Checked(), on) << "box " << letters[i];
        for (ui::Edit* edit : editors[i]) {
            EXPECT_EQ(edit->Enabled(), on) << "editor of " << letters[i];
            // Both conditions are needed for the button face. With greyed true and "kg" on, the
            // editor of a gets COLOR_BTNFACE and that of k COLOR_WINDOW; with greyed false both
            // get COLOR_WINDOW.
            const int color = !on && greyed ? COLOR_BTNFACE : COLOR_WINDOW;
            // Comparing handles works because GetSysColorBrush hands out the system's own brush
            // for a colour index. A page that created its own brush of the same colour would fail
            // here.
            EXPECT_EQ(PaintBrush(*edit), GetSysColorBrush(color)) << "colour of the editor of " << letters[i];
        }
    }
}

// --- Scheme list --------------------------------------------------------------------------

TEST(SchemeList, ListsTheFileWithoutTheFirstRunSchemeAndShowsTheRememberedOne) {
    TemplateWindow w;
    // The remembered name differs in case from the section [Beta], so finding it at start shows
    // that the lookup ignores case.
    TConfigForm& f = w.Start("LastScheme=BETA\r\nRememberLast=1\r\n", kSchemes);
    // Entry 0 is the fixed empty template and has no section in the file. The first run scheme,
    // [runtemp], is left out while the later [RUNTEMP] stays, so Beta, third in the file, comes at
    // index 2.
    EXPECT_EQ(w.ListItems(), (std::vector<std::wstring>{L"Leere Vorlage", L"Alpha", L"Beta", L"RUNTEMP", L"Empty"}));
    EXPECT_EQ(f.Chooser().SchemeList->ItemIndex(), 2);
    EXPECT_EQ(Narrow(f.Template().CurrentSchemeName()), "Beta");
    EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Text()), "Beta");
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "Beta head");
    EXPECT_EQ(Narrow(f.Chooser().CommentLabel->Text()), "Beta comment");
    EXPECT_EQ(Narrow(f.Settings->LastScheme), "Beta");  // remembered as listed
    EXPECT_TRUE(f.Template().CounterEndRadio->Checked());
    EXPECT_FALSE(f.Template().CounterStartRadio->Checked());
    ExpectLineEditors(f, "", false);  // a capital A switches on nothing

    // A section without entries: the editors and the scheme they hold stay.
    ClickListItem(*f.Chooser().SchemeList, 4);
    // Index 4 is [Empty]. The click moves the selection and clears the comment label, but with
    // nothing to load the editors still belong to Beta, and LastScheme stays on Beta too although
    // remembering is on.
    EXPECT_EQ(Narrow(f.Template().CurrentSchemeName()), "Beta");
    EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Text()), "Beta");
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "Beta head");
    EXPECT_EQ(f.Chooser().CommentLabel->Text(), L"");
    EXPECT_EQ(Narrow(f.Settings->LastScheme), "Beta");

    // "Zuletzt benutzte Vorlage merken" is read at the click.
    f.Options().RememberLastCheck->SetChecked(false);
    // Alpha is loaded as usual while remembering is off; only the write to LastScheme is skipped,
    // which is why it still says Beta below.
    ClickListItem(*f.Chooser().SchemeList, 1);
    EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Text()), "Alpha");
    EXPECT_EQ(Narrow(f.Settings->LastScheme), "Beta");
    f.Options().RememberLastCheck->SetChecked(true);
    ClickListItem(*f.Chooser().SchemeList, 3);
    EXPECT_EQ(Narrow(f.Settings->LastScheme), "RUNTEMP");

    // The empty entry puts the editors back to their defaults, with a recursion depth of 1 rather
    // than a blank field. It is not remembered either: LastScheme keeps RUNTEMP from the click
    // before, although remembering is on again.
    ClickListItem(*f.Chooser().SchemeList, 0);
    EXPECT_EQ(f.Template().CurrentSchemeName(), L"");
    EXPECT_EQ(f.Template().SchemeNameEdit->Text(), L"");
    EXPECT_EQ(f.Template().LineMemos[0]->Text(), L"");
    EXPECT_EQ(Narrow(f.Template().DepthEdit->Text()), "1");
    EXPECT_EQ(Narrow(f.Settings->LastScheme), "RUNTEMP");
    // Changing the selection four times asked nothing, because no editor had been changed by hand
    // in between.
    EXPECT_TRUE(w.Dialogs().Shown().empty());
}

// Two ways to have no usable remembered scheme, a name without a section and no LastScheme line,
// must end alike: entry 0 selected, empty editors and the counter set to the start of the line.
TEST(SchemeList, WithoutARememberedSchemeTheEmptyEntryIsShown) {
    for (const std::string& main : {std::string("LastScheme=Gone\r\n"), std::string()}) {
        TemplateWindow w;
        TConfigForm& f = w.Start(main, kSchemes);
        EXPECT_EQ(f.Chooser().SchemeList->ItemIndex(), 0);
        EXPECT_EQ(f.Template().CurrentSchemeName(), L"");
        EXPECT_EQ(f.Template().SchemeNameEdit->Text(), L"");
        EXPECT_TRUE(f.Template().CounterStartRadio->Checked());
    }
    TemplateWindow none;  // no scheme file at all
    TConfigForm& f = none.Start("");
    EXPECT_EQ(none.ListItems(), std::vector<std::wstring>{L"Leere Vorlage"});
    EXPECT_EQ(f.Chooser().SchemeList->ItemIndex(), 0);
}

// --- Showing and collecting ---------------------------------------------------------------

TEST(TemplateEditors, ShowEveryFieldAndSaveThemBackAsTheWindowWritesThem) {
    TemplateWindow w;
    // MaskEditBox=1 makes the disabled editors grey, which the line editor check below relies on.
    // CheckBeforeSave=0 spares the overwrite question, so each save of the existing Alpha needs
    // just one scripted message.
    TConfigForm& f = w.Start("LastScheme=Alpha\r\nMaskEditBox=1\r\nCheckBeforeSave=0\r\n", kSchemes);
    EXPECT_EQ(Narrow(f.Template().ExtensionEdit->Text()), "txt");
    // Memo order, in which the directory text comes before the footer, although the file lists
    // Footer first. The loop compares by position, so this order has to match LineMemos.
    const char* lines[] = {"Head", "Bef", "%N", "Btw", "@Mod=size@a.wdx", "Aft", "Dir", "Foot"};
    for (size_t line = 0; line < 8; ++line) EXPECT_EQ(Narrow(f.Template().LineMemos[line]->Text()), lines[line]);
    EXPECT_EQ(Narrow(f.Template().DividerEdit->Text()), "|");
    EXPECT_EQ(Narrow(f.Template().ExtensionListEdit->Text()), "*.txt");
    EXPECT_EQ(Narrow(f.Template().AdditionalTextEdit->Text()), "---");
    EXPECT_EQ(Narrow(f.Template().IntervalEdit->Text()), "5");
    EXPECT_EQ(Narrow(f.Template().CounterLengthEdit->Text()), "3");
    EXPECT_EQ(Narrow(f.Template().DepthEdit->Text()), "4");
    EXPECT_TRUE(f.Template().AddCounterCheck->Checked());
    EXPECT_TRUE(f.Template().CounterStartRadio->Checked());  // CounterPos 0
    EXPECT_FALSE(f.Template().CounterEndRadio->Checked());
    EXPECT_TRUE(f.Template().StrReplaceCheck->Checked());
    EXPECT_TRUE(f.Template().DoNotWriteEmptyCheck->Checked());
    EXPECT_TRUE(f.Template().SaveErrorLogCheck->Checked());
    ExpectLineEditors(f, "kg", true);

    // The editors' own rules on saving: letters in box order, numbers that do not parse, the
    // counter position as the radio buttons say, MaxRight back to its default.
    f.Template().IntervalEdit->SetText(L"x");
    // An empty depth is saved as 1, whereas the unreadable interval "x" is saved as 0: the two
    // fields have different fallbacks. The "-3" set next is a number and is stored as it stands,
    // without being limited to positive values.
    f.Template().DepthEdit->SetText(L"");
    f.Template().CounterLengthEdit->SetText(L"-3");
    // An expected dialog is scripted before the click that raises it, because it has to be
    // answered while Press is still running.
    w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
    Press(*f.Template().SaveSchemeButton);
    const TSchemeConfig saved = w.Stored(L"Alpha");
    // The file had Use=gk. The letters are rebuilt from the boxes, and box k (index 6) comes
    // before box g (index 7), so the same choice is saved as "kg".
    EXPECT_EQ(Narrow(saved.Use), "kg");
    EXPECT_EQ(saved.IntervalNbr, 0);
    EXPECT_EQ(saved.RecursionDepth, 1);
    EXPECT_EQ(saved.CounterLength, -3);
    // The file's 0 showed as the start radio button, and that button saves as 1. Loading and
    // saving therefore turns 0 into 1, while the end button saves as 2, as the second save below
    // shows.
    EXPECT_EQ(saved.CounterPos, 1);
    EXPECT_EQ(saved.MaxRight, 12);
    // Loaded as two parts, "65" and "66", and joined again with the bar between them.
    EXPECT_EQ(Narrow(saved.StrReplaceValue), "65|66");
    EXPECT_EQ(Narrow(saved.DisplayComment), "Alpha comment");
    EXPECT_EQ(Narrow(saved.WdxInfo), "@Mod=size@a.wdx");
    EXPECT_TRUE(saved.AddCounter && saved.StrReplace && saved.DoNotWriteEmpty && saved.SaveErrorLog);
    EXPECT_EQ(Narrow(saved.Footer), "Foot");

    // The radio button is clicked rather than set, and the queued messages are handled before
    // saving, so that CollectScheme's input is settled by the time the save button is pressed.
    f.Template().CounterEndRadio->Click();
    ui::ProcessPendingMessages();
    w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
    Press(*f.Template().SaveSchemeButton);
    EXPECT_EQ(w.Stored(L"Alpha").CounterPos, 2);
}

// Loads and saves each stored form once, to pin down both the split and the joining. The split
// takes the first bar, and a value without a bar counts as the second part.
TEST(TemplateEditors, ReplacementValueSplitsAtTheFirstBar) {
    struct Case {
        const char* stored;
        const char* first;
        const char* second;
        const char* savedBack;
    };
    // With an empty first part the bar is dropped on saving: "|66" loads as "" and "66" and is
    // written as "66", which loads as the same two parts again. An empty second part keeps its
    // bar, since "65" alone would come back as the second part. "1|2|3" splits into "1" and "2|3",
    // so later bars survive.
    const Case cases[] = {
        {"65|66", "65", "66", "65|66"}, {"65|", "65", "", "65|"},   {"|66", "", "66", "66"},
        {"66", "", "66", "66"},         {"1|2|3", "1", "2|3", "1|2|3"},
    };
    // One section for each case, R0 to R4, so that a single window can run through them and each
    // save touches its own scheme.
    std::string file;
    for (size_t i = 0; i < std::size(cases); ++i)
        file += "[R" + std::to_string(i) + "]\r\nStrReplaceValue=" + cases[i].stored + "\r\n";
    TemplateWindow w;
    TConfigForm& f = w.Start("CheckBeforeSave=0\r\n", file);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::wstring name = L"R" + std::to_wstring(i);
        // Loading by name sets the scheme name edit too, so the save below goes back to the same
        // section without the list being used.
        f.Template().LoadSchemeIntoEditors(name);
        EXPECT_EQ(Narrow(f.Template().ReplaceFromEdit->Text()), cases[i].first) << cases[i].stored;
        EXPECT_EQ(Narrow(f.Template().ReplaceToEdit->Text()), cases[i].second) << cases[i].stored;
        w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
        Press(*f.Template().SaveSchemeButton);
        EXPECT_EQ(Narrow(w.Stored(name).StrReplaceValue), cases[i].savedBack) << cases[i].stored;
    }
}

// Follows one window through a series of clicks, each building on the state left by the one
// before. The option is looked up when a line box is clicked, and that click then updates the
// colours of the other lines as well.
TEST(TemplateEditors, GreyingFollowsTheOptionFromTheNextClickOfALineBox) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Alpha\r\nMaskEditBox=0\r\n", kSchemes);
    ExpectLineEditors(f, "kg", false);
    Toggle(*f.Options().MaskEditBoxCheck);  // on: nothing repaints yet
    ExpectLineEditors(f, "kg", false);
    // Index 0 is the letter a, so the set of lines grows from "kg" to "akg". The editors that were
    // already disabled turn grey at this moment, although their own boxes did not change.
    Toggle(*f.Template().LineChecks[0]);  // header on: the rule applies to every line from here
    ExpectLineEditors(f, "akg", true);
    // Indices 11 and 10 are the letters l and j. Box j enables both of its editors, the text and
    // the interval.
    Toggle(*f.Template().LineChecks[11]);
    Toggle(*f.Template().LineChecks[10]);
    ExpectLineEditors(f, "akgjl", true);
    // Switched off again, the option waits for the next line box in the same way. Index 6 is k, so
    // the following click removes k and also takes the grey from the lines that are off.
    Toggle(*f.Options().MaskEditBoxCheck);
    Toggle(*f.Template().LineChecks[6]);
    ExpectLineEditors(f, "agjl", false);
    // Disabled editors keep their text and are still saved.
    EXPECT_EQ(Narrow(f.Template().LineMemos[1]->Text()), "Bef");
    TSchemeConfig collected;
    // Collects straight from the editors, with no file involved. Letter b is missing from Use, yet
    // Before is filled: the boxes decide the letters, not which texts are kept.
    f.Template().CollectScheme(collected);
    EXPECT_EQ(Narrow(collected.Use), "agjl");
    EXPECT_EQ(Narrow(collected.Before), "Bef");
}

// One window goes through clearing one line, clearing the page, "Bearbeiten" and loading by name.
// The order matters, because the questions expected depend on what the editors held and on which
// list entry was selected at each step.
TEST(TemplateEditors, ClearButtonsAndEditLoadWhatTheyShould) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Alpha\r\n", kSchemes);
    Press(*f.Template().ClearInfoButton);
    EXPECT_EQ(f.Template().LineMemos[4]->Text(), L"");
    EXPECT_EQ(Narrow(f.Template().LineMemos[3]->Text()), "Btw");
    EXPECT_EQ(Narrow(f.Template().CurrentSchemeName()), "Alpha");

    // The line emptied is an unsaved edit: "Alles leeren!" asks first; No clears.
    w.Dialogs().ExpectMessage(MessageKind::Confirmation,
                              L"Die Vorlage \u201EAlpha\u201C wurde geändert. Die Änderungen speichern?", Answer::No);
    // After No the editors go to their defaults and no longer belong to a scheme, so the line
    // boxes are off as well. The white editors are due to MaskEditBox not being set in this
    // window.
    Press(*f.Template().ClearAllButton);
    EXPECT_EQ(f.Template().CurrentSchemeName(), L"");
    EXPECT_EQ(f.Template().SchemeNameEdit->Text(), L"");
    EXPECT_EQ(f.Template().LineMemos[0]->Text(), L"");
    EXPECT_EQ(Narrow(f.Template().DepthEdit->Text()), "1");
    ExpectLineEditors(f, "", false);
    EXPECT_EQ(f.Chooser().SchemeList->ItemIndex(), 1);  // the chooser stays as it was
    EXPECT_EQ(Narrow(f.Chooser().CommentLabel->Text()), "Alpha comment");

    // "Bearbeiten" replaces unsaved changes the user lets go and brings the page to the front.
    f.Template().LineMemos[0]->SetText(L"unsaved");
    // The page now has neither a loaded scheme nor a typed name, so the question speaks of a new
    // template. Further down a name has been typed, and the question names it instead.
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Die neue Vorlage wurde nicht gespeichert. Jetzt speichern?",
                              Answer::No);
    // The list still stands on Alpha, index 1, so that is what gets loaded, even though the page
    // had been cleared in the meantime.
    Press(*f.Chooser().EditSchemeButton);
    EXPECT_EQ(f.Pages->ActivePage(), f.TemplatePage);
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "Head");
    EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Text()), "Alpha");
    EXPECT_EQ(Narrow(f.Template().CurrentSchemeName()), "Alpha");

    f.Pages->SetActivePage(f.GeneralPage);
    // No question is scripted for this click: Alpha has just been loaded and not touched. The
    // selection of entry 0 also decides that the next "Bearbeiten" yields an empty page.
    ClickListItem(*f.Chooser().SchemeList, 0);
    f.Template().LineMemos[0]->SetText(L"typed");
    f.Template().SchemeNameEdit->SetText(L"typed");
    w.Dialogs().ExpectMessage(MessageKind::Confirmation,
                              L"Die Vorlage \u201Etyped\u201C wurde geändert. Die Änderungen speichern?", Answer::No);
    Press(*f.Chooser().EditSchemeButton);
    EXPECT_EQ(f.Pages->ActivePage(), f.TemplatePage);
    EXPECT_EQ(f.Template().LineMemos[0]->Text(), L"");
    EXPECT_EQ(f.Template().SchemeNameEdit->Text(), L"");

    // Loading by name (the import's way in) leaves the chooser and LastScheme alone.
    f.Settings->LastScheme = L"kept";
    // The section is [Beta]; it is found regardless of case, but the name is kept as it was passed
    // in. The comment label follows the list, which is still on entry 0, and so it stays empty.
    f.Template().LoadSchemeIntoEditors(L"beta");
    EXPECT_EQ(Narrow(f.Template().CurrentSchemeName()), "beta");
    EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Text()), "beta");
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "Beta head");
    EXPECT_EQ(f.Chooser().CommentLabel->Text(), L"");
    EXPECT_EQ(Narrow(f.Settings->LastScheme), "kept");
    // A name without a section and a section without entries are treated alike: the load does
    // nothing, and the page keeps the scheme it had.
    for (const wchar_t* missing : {L"Gone", L"Empty"}) {
        f.Template().LoadSchemeIntoEditors(missing);
        EXPECT_EQ(Narrow(f.Template().CurrentSchemeName()), "beta");
        EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "Beta head");
    }
    EXPECT_EQ(w.Dialogs().Shown().size(), 3u);  // the two questions before the editors were replaced
}

// --- "Vorlage speichern" -----------------------------------------------------------------

TEST(SaveScheme, TrimsTheNameCopiesTheCommentAndSelectsTheSavedScheme) {
    TemplateWindow w;
    // CheckBeforeSave is on, yet no confirmation is scripted below, because Gamma does not exist
    // in the file yet.
    TConfigForm& f = w.Start("LastScheme=Alpha\r\nRememberLast=0\r\nCheckBeforeSave=1\r\n", kSchemes);
    f.Template().SchemeNameEdit->SetText(L"  Gamma \t");
    // The break of two characters becomes one blank, giving "one two". Left as it was, it would
    // split the value over two lines of the file.
    f.Template().LineMemos[0]->SetText(L"one\r\ntwo");
    w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
    Press(*f.Template().SaveSchemeButton);

    const TSchemeConfig saved = w.Stored(L"Gamma");
    EXPECT_EQ(Narrow(saved.DisplayComment), "Alpha comment");  // from the scheme it was loaded from
    EXPECT_EQ(Narrow(saved.Header), "one two");                // a line break cannot be stored
    // Looks at the raw bytes as well, since Stored reads through the store and would not by itself
    // show how the line is laid out in the file.
    EXPECT_NE(ReadBytes(w.SchemePath()).find("\r\nHeader=one two\r\n"), std::string::npos);
    EXPECT_EQ(w.ListItems().back(), L"Gamma");
    EXPECT_EQ(Narrow(f.Chooser().SchemeList->Item(f.Chooser().SchemeList->ItemIndex())), "Gamma");
    EXPECT_EQ(Narrow(f.Template().CurrentSchemeName()), "Gamma");
    EXPECT_EQ(Narrow(f.Settings->LastScheme), "Gamma");  // whatever "merken" says
    EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Text()), "Gamma");
    EXPECT_EQ(Narrow(f.Chooser().CommentLabel->Text()), "Alpha comment");
    EXPECT_EQ(Narrow(f.Template().LineMemos[0]->Text()), "one two");  // shown as reloaded from the file
}

// Each refused name must leave the file byte for byte as it was, so the cases share one window and
// do not depend on their order.
TEST(SaveScheme, RefusesNamesThatCannotBeStoredAndWritesNothing) {
    struct Case {
        const wchar_t* name;
        const wchar_t* warning;
    };
    // The name is trimmed before it is judged: blanks and a tab alone count as empty, and " ;Note"
    // is refused although its first character is a blank.
    const Case cases[] = {
        {L"", L"Bitte einen Vorlagennamen angeben."},
        {L"   \t ", L"Bitte einen Vorlagennamen angeben."},
        {L" ;Note", L"Ein Vorlagenname darf nicht mit \u201E;\u201C beginnen."},
    };
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Alpha\r\n", kSchemes);
    for (const Case& c : cases) {
        f.Template().SchemeNameEdit->SetText(c.name);
        w.Dialogs().ExpectMessage(MessageKind::Warning, c.warning);
        Press(*f.Template().SaveSchemeButton);
        EXPECT_EQ(ReadBytes(w.SchemePath()), kSchemes) << Narrow(c.name);
    }
}

// The name typed is an existing scheme other than the one loaded, so the question protects Beta
// from being replaced with Alpha's contents.
TEST(SaveScheme, AsksBeforeOverwritingWhenTheSettingSaidSoAtStart) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Alpha\r\nCheckBeforeSave=1\r\n", kSchemes);
    f.Template().SchemeNameEdit->SetText(L"beta");
    f.Template().LineMemos[0]->SetText(L"new head");
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Die Vorlage \u201Ebeta\u201C überschreiben?", Answer::No);
    Press(*f.Template().SaveSchemeButton);
    EXPECT_EQ(ReadBytes(w.SchemePath()), kSchemes);
    // No gives up the whole save: the page still belongs to Alpha, and the typed name and text
    // remain for the second attempt below.
    EXPECT_EQ(Narrow(f.Template().CurrentSchemeName()), "Alpha");

    // Only the value read at start counts: switching the box off changes nothing now.
    Toggle(*f.Options().CheckBeforeSaveCheck);
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Die Vorlage \u201Ebeta\u201C überschreiben?", Answer::Yes);
    w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
    Press(*f.Template().SaveSchemeButton);
    EXPECT_EQ(Narrow(w.Stored(L"Beta").Header), "new head");
    // The comment has no editor on the page and comes from the loaded scheme, so Beta's own "Beta
    // comment" is replaced by Alpha's.
    EXPECT_EQ(Narrow(w.Stored(L"Beta").DisplayComment), "Alpha comment");
    EXPECT_EQ(w.ListItems().back(), L"beta");  // rewritten at the end under the typed name

    // A new name is never asked about.
    f.Template().SchemeNameEdit->SetText(L"Delta");
    // Again just one message: the question depends on the name existing in the file as well as on
    // the setting.
    w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
    Press(*f.Template().SaveSchemeButton);
    EXPECT_TRUE(w.IsStored(L"Delta"));
}

// The counterpart of the test above: the box is switched on after the start with 0, and
// overwriting Alpha still asks nothing.
TEST(SaveScheme, NoQuestionWhenTheSettingWasOffAtStart) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Alpha\r\nCheckBeforeSave=0\r\n", kSchemes);
    Toggle(*f.Options().CheckBeforeSaveCheck);
    f.Template().LineMemos[0]->SetText(L"replaced");
    w.Dialogs().ExpectMessage(MessageKind::Information, L"Vorlage gespeichert.");
    Press(*f.Template().SaveSchemeButton);
    EXPECT_EQ(Narrow(w.Stored(L"Alpha").Header), "replaced");
}

// --- "Löschen" ----------------------------------------------------------------------------

TEST(DeleteScheme, AsksAndForgetsTheRememberedScheme) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Beta\r\nRememberLast=1\r\n", kSchemes);
    ASSERT_EQ(f.Chooser().SchemeList->ItemIndex(), 2);
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Vorlage \u201EBeta\u201C löschen?", Answer::No);
    Press(*f.Chooser().DeleteSchemeButton);
    EXPECT_EQ(ReadBytes(w.SchemePath()), kSchemes);

    w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Vorlage \u201EBeta\u201C löschen?", Answer::Yes);
    // LastScheme equals the deleted name exactly and is cleared. With nothing remembered, the
    // selection falls back to entry 0, and the editors are emptied along with it instead of
    // keeping Beta's text.
    Press(*f.Chooser().DeleteSchemeButton);
    EXPECT_FALSE(w.IsStored(L"Beta"));
    EXPECT_TRUE(w.IsStored(L"Alpha"));
    EXPECT_EQ(f.Settings->LastScheme, L"");
    EXPECT_EQ(w.ListItems(), (std::vector<std::wstring>{L"Leere Vorlage", L"Alpha", L"RUNTEMP", L"Empty"}));
    EXPECT_EQ(f.Chooser().SchemeList->ItemIndex(), 0);
    EXPECT_EQ(f.Template().CurrentSchemeName(), L"");
    EXPECT_EQ(f.Template().SchemeNameEdit->Text(), L"");
    EXPECT_EQ(f.Template().LineMemos[0]->Text(), L"");

    // The empty entry deletes nothing; it says so instead of asking.
    const std::string before = ReadBytes(w.SchemePath());
    w.Dialogs().ExpectMessage(MessageKind::Information,
                              L"Der Eintrag \u201ELeere Vorlage\u201C ist keine gespeicherte Vorlage; es gibt nichts zu löschen.");
    Press(*f.Chooser().DeleteSchemeButton);
    EXPECT_TRUE(w.Dialogs().AllAnswered());
    EXPECT_EQ(ReadBytes(w.SchemePath()), before);
}

// The remembered name is looked up without regard to case but cleared only on an exact match, so
// "alpha" selects Alpha and yet outlives its deletion.
TEST(DeleteScheme, KeepsARememberedNameThatDiffersInCase) {
    TemplateWindow w;
    // RememberLast=0 matters here: with it on, the start could replace "alpha" by the listed
    // spelling, as it does for BETA in the list test, and the difference in case would be lost.
    TConfigForm& f = w.Start("LastScheme=alpha\r\nRememberLast=0\r\n", kSchemes);
    ASSERT_EQ(f.Chooser().SchemeList->ItemIndex(), 1);
    ClickListItem(*f.Chooser().SchemeList, 2);
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Vorlage \u201EBeta\u201C löschen?", Answer::Yes);
    Press(*f.Chooser().DeleteSchemeButton);
    EXPECT_EQ(Narrow(f.Settings->LastScheme), "alpha");
    EXPECT_EQ(f.Chooser().SchemeList->ItemIndex(), 1);  // the remembered scheme is shown again
    EXPECT_EQ(Narrow(f.Template().SchemeNameEdit->Text()), "Alpha");

    ClickListItem(*f.Chooser().SchemeList, 1);
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Vorlage \u201EAlpha\u201C löschen?", Answer::Yes);
    Press(*f.Chooser().DeleteSchemeButton);
    EXPECT_EQ(Narrow(f.Settings->LastScheme), "alpha");  // compared exactly
    // "alpha" no longer finds a section, so the list falls back to the empty entry.
    EXPECT_EQ(f.Chooser().SchemeList->ItemIndex(), 0);
}

// --- Comment by right click ---------------------------------------------------------------

TEST(EditComment, RightClickAsksAndWritesTheEditorsWithTheComment) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Alpha\r\n", kSchemes);
    // The other buttons come first, while no dialog has been scripted, so the empty list of shown
    // dialogs below belongs to these two clicks alone.
    test::MouseDown(*f.Template().SchemeNameEdit, ui::MouseButton::Left);
    test::MouseDown(*f.Template().SchemeNameEdit, ui::MouseButton::Middle);
    EXPECT_TRUE(w.Dialogs().Shown().empty());

    // Cancel cancels: nothing is written.
    f.Template().LineMemos[0]->SetText(L"edited");
    // The last argument is the scripted reply. No value stands for Cancel, which differs from an
    // empty text entered with OK.
    w.Dialogs().ExpectInput(L"Kommentar hinzufügen für: Alpha", L"Kommentar:", L"Alpha comment", std::nullopt);
    test::MouseDown(*f.Template().SchemeNameEdit, ui::MouseButton::Right);
    EXPECT_EQ(ReadBytes(w.SchemePath()), kSchemes);

    // A new name as typed in the title, trimmed for the file; nothing else of the window moves.
    f.Template().SchemeNameEdit->SetText(L" Neu ");
    // The title carries the name untrimmed, hence the two blanks before Neu and the one after it.
    // The comment offered is still that of the loaded Alpha, since Neu is not in the file.
    w.Dialogs().ExpectInput(L"Kommentar hinzufügen für:  Neu ", L"Kommentar:", L"Alpha comment", L"Mein Kommentar");
    test::MouseDown(*f.Template().SchemeNameEdit, ui::MouseButton::Right);
    EXPECT_EQ(Narrow(w.Stored(L"Neu").DisplayComment), "Mein Kommentar");
    // The comment is not written alone: the section gets the current editors as well, so the
    // unsaved "edited" ends up in Neu while Alpha in the file is unchanged.
    EXPECT_EQ(Narrow(w.Stored(L"Neu").Header), "edited");
    EXPECT_EQ(Narrow(w.Stored(L"Alpha").DisplayComment), "Alpha comment");
    // Still the five entries from the start. Neu is in the file by now, but the list is not filled
    // again.
    EXPECT_EQ(w.ListItems().size(), 5u);
    EXPECT_EQ(Narrow(f.Template().CurrentSchemeName()), "Alpha");
    EXPECT_EQ(Narrow(f.Chooser().CommentLabel->Text()), "Alpha comment");
    EXPECT_EQ(Narrow(f.Settings->LastScheme), "Alpha");
    EXPECT_EQ(w.Dialogs().Shown().size(), 2u);  // no message after the input box
}

// The name is checked after the input box has been answered, so the box appears for these names
// too and the text entered is dropped. Blank names end silently; a leading semicolon gets the
// warning.
TEST(EditComment, AnEmptyOrUnstorableNameAsksButWritesNothing) {
    TemplateWindow w;
    TConfigForm& f = w.Start("", kSchemes);
    ASSERT_EQ(f.Chooser().SchemeList->ItemIndex(), 0);
    w.Dialogs().ExpectInput(L"Kommentar hinzufügen für: ", L"Kommentar:", L"", L"lost");
    test::MouseDown(*f.Template().SchemeNameEdit, ui::MouseButton::Right);
    f.Template().SchemeNameEdit->SetText(L"  ");
    w.Dialogs().ExpectInput(L"Kommentar hinzufügen für:   ", L"Kommentar:", L"", L"lost");
    test::MouseDown(*f.Template().SchemeNameEdit, ui::MouseButton::Right);
    // A name the file cannot hold is refused after the question, as "Vorlage speichern" does.
    f.Template().SchemeNameEdit->SetText(L";x");
    w.Dialogs().ExpectInput(L"Kommentar hinzufügen für: ;x", L"Kommentar:", L"", L"lost");
    w.Dialogs().ExpectMessage(MessageKind::Warning, L"Ein Vorlagenname darf nicht mit \u201E;\u201C beginnen.");
    test::MouseDown(*f.Template().SchemeNameEdit, ui::MouseButton::Right);
    EXPECT_EQ(ReadBytes(w.SchemePath()), kSchemes);
}

// --- "OK" ---------------------------------------------------------------------------------

TEST(OkButton, WritesTheEditorsAsTheRunSchemeAndTheSettings) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Alpha\r\nRememberLast=0\r\nRun=0\r\n", kSchemes);
    // Index 2 is Beta. LastScheme still says Alpha after this click, so finding Beta in the
    // settings file later shows that "OK" itself stores the selection.
    ClickListItem(*f.Chooser().SchemeList, 2);  // Beta, not remembered while "merken" is off
    Toggle(*f.Options().RememberLastCheck);
    f.Template().LineMemos[1]->SetText(L"typed before");
    // Asked first; No leaves the edits to the run scheme alone.
    w.Dialogs().ExpectMessage(MessageKind::Confirmation, L"Die Vorlage \u201EBeta\u201C wurde geändert. Die Änderungen speichern?",
                              Answer::No);
    Press(*f.OkButton);
    EXPECT_TRUE(f.IsClosed());
    // Read from the file after "OK": the typed line went to the run scheme, and Beta has no Before
    // entry, just as at the start.
    EXPECT_EQ(Narrow(w.Stored(L"Beta").Before), "");

    const TSchemeConfig run = w.Stored(L"RunTemp");
    EXPECT_EQ(Narrow(run.Before), "typed before");
    EXPECT_EQ(Narrow(run.Header), "Beta head");
    // Taken over from the selected scheme, as no editor holds the comment.
    EXPECT_EQ(Narrow(run.DisplayComment), "Beta comment");
    EXPECT_EQ(run.CounterPos, 2);
    const std::string settings = ReadBytes(w.SettingsPath());
    EXPECT_NE(settings.find("LastScheme=Beta\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Run=1\r\n"), std::string::npos) << settings;
    // Every earlier run scheme is replaced by the one new section at the end.
    const std::string schemes = ReadBytes(w.SchemePath());
    // The search compares case, so these two spellings do not match the new [RunTemp], and their
    // absence shows that the old sections are gone.
    EXPECT_EQ(schemes.find("[runtemp]"), std::string::npos);
    EXPECT_EQ(schemes.find("[RUNTEMP]"), std::string::npos);
    // A missing [RunTemp] would give npos, the largest value, and pass this comparison. The check
    // for npos after it closes that gap.
    EXPECT_GT(schemes.find("[RunTemp]\r\n"), schemes.find("[Empty]"));
    EXPECT_NE(schemes.find("[RunTemp]\r\n"), std::string::npos);
}

// Covers a run from a page that has no scheme and no name. No question is scripted although a line
// was typed, and the selected empty entry leaves LastScheme as it was despite RememberLast=1.
TEST(OkButton, TheEmptyEntryWritesTheEditorsAndKeepsTheRememberedName) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Gone\r\nRememberLast=1\r\n", kSchemes);
    ASSERT_EQ(f.Chooser().SchemeList->ItemIndex(), 0);
    Toggle(*f.Template().LineChecks[0]);
    f.Template().LineMemos[0]->SetText(L"fresh");
    Press(*f.OkButton);
    EXPECT_TRUE(f.IsClosed());
    const TSchemeConfig run = w.Stored(L"RunTemp");
    EXPECT_EQ(Narrow(run.Use), "a");
    EXPECT_EQ(Narrow(run.Header), "fresh");
    EXPECT_EQ(run.DisplayComment, L"");
    EXPECT_NE(ReadBytes(w.SettingsPath()).find("LastScheme=Gone\r\n"), std::string::npos);
}

// Index -1 means that no entry is selected, which is different from entry 0. The check comes
// before both writes, so neither file changes and the window stays open.
TEST(OkButton, WithoutASelectionWarnsAndWritesNothing) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Alpha\r\n", kSchemes);
    f.Chooser().SchemeList->SetItemIndex(-1);
    w.Dialogs().ExpectMessage(MessageKind::Warning, L"Bitte eine Vorlage auswählen.");
    Press(*f.OkButton);
    EXPECT_FALSE(f.IsClosed());
    EXPECT_EQ(ReadBytes(w.SchemePath()), kSchemes);
    EXPECT_EQ(ReadBytes(w.SettingsPath()), "[Main]\r\nLastScheme=Alpha\r\n");
}

// "OK" writes the run scheme first and goes on to the settings only when that succeeded; otherwise
// the settings could ask for a run whose scheme is missing from the file.
TEST(OkButton, AFailedWriteLeavesTheWindowOpenAndTheSettingsUnwritten) {
    TemplateWindow w;
    TConfigForm& f = w.Start("LastScheme=Alpha\r\nCheckBeforeSave=0\r\n", kSchemes);
    // Another program holds the scheme file open without sharing: every write fails.
    HANDLE held = CreateFileW(w.SchemePath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Without this check a failed open would leave the file writable, and the errors expected
    // below would not come.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The text is left open, as the test is about an error being shown and not about its wording.
    w.Dialogs().ExpectMessage(MessageKind::Error, std::nullopt);
    Press(*f.Template().SaveSchemeButton);  // no "Vorlage gespeichert." after the error
    w.Dialogs().ExpectMessage(MessageKind::Error, std::nullopt);
    Press(*f.OkButton);
    // Closed before the file is compared, because the share mode of 0 would also shut out the
    // test's own reading.
    CloseHandle(held);
    EXPECT_FALSE(f.IsClosed());
    EXPECT_EQ(ReadBytes(w.SettingsPath()), "[Main]\r\nLastScheme=Alpha\r\nCheckBeforeSave=0\r\n");
    EXPECT_EQ(ReadBytes(w.SchemePath()), kSchemes);
}

}  // namespace
}  // namespace folivex

namespace folivex {
namespace {

// The remembered scheme is read at start; its page may never have been shown when "OK" writes
// the editors. What they give back, and that they hold nothing unsaved once shown, must not
// depend on that: letters out of order, twice or unknown, counter positions other than 1 and 2,
// a replacement that starts with its bar or has two, numbers out of the usual range.
TEST(OkButton, WritesTheSameRunSchemeWhetherTheTemplatePageWasShownOrNot) {
    const std::string odd = "LastScheme=Odd\r\n";
    // The first case has g three times, an unknown z and a capital A, leaving boxes k and g. The
    // second names the twelve letters backwards and fills the other entries. The third has no
    // letters, a lone bar and the smallest 32-bit number. The last remembers no scheme, so the
    // editors start empty.
    const std::pair<std::string, std::string> cases[] = {
        {odd, "[Odd]\r\nUse=gzkAgg\r\nCounterPos=2\r\nStrReplaceValue=|x\r\nRecursionDepth=-3\r\n"},
        {odd, "[Odd]\r\nUse=lkjihgfedcba\r\nCounterPos=7\r\nStrReplaceValue=a|b|c\r\nIntervalNbr=5\r\nCounterLength=2\r\n"
              "AddCounter=1\r\nStrReplace=1\r\nDoNotWriteEmpty=1\r\nSaveErrorLog=1\r\nMaxRight=40\r\nDisplayComment=c\r\n"
              "Extension=txt\r\nDivider=;\r\nExtensionList=a b\r\nAdditionalText=x\r\nHeader=h\r\nBefore=b0\r\nName=n\r\n"
              "Between=b\r\nWdxInfo=w\r\nAfter=a\r\nDirectoryText=d\r\nFooter=f\r\n"},
        {odd, "[Odd]\r\nCounterPos=0\r\nStrReplaceValue=|\r\nIntervalNbr=-2147483648\r\n"},
        {"LastScheme=\r\n", "[Odd]\r\nUse=a\r\n"},
    };
    for (const auto& [main, scheme] : cases) {
        SCOPED_TRACE(main + scheme);
        // Indexed by the bool of the inner loop: element 0 is the run with the page not shown,
        // element 1 the run with it shown.
        TSchemeConfig written[2];
        for (const bool shown : {false, true}) {
            // A new window for each run, so that the second starts from freshly written files and
            // not from the run scheme left by the first.
            TemplateWindow w;
            TConfigForm& f = w.Start(main + "RememberLast=1\r\n", scheme);
            if (shown) {
                f.Pages->SetActivePage(f.TemplatePage);
                ui::ProcessPendingMessages();
                // Merely showing the page must not count as an edit, even when the controls
                // display a value in another form than the file has it. Otherwise "OK" would ask
                // about saving, and no dialog is scripted here.
                EXPECT_FALSE(f.Template().HasUnsavedEdits());
            }
            Press(*f.OkButton);
            EXPECT_TRUE(f.IsClosed());
            written[shown] = w.Stored(L"RunTemp");
        }
        // Compares the whole scheme at once. The message prints just the letters, the counter
        // position and the replacement, so a difference in another field fails without being
        // named.
        EXPECT_TRUE(written[0] == written[1]) << Narrow(written[0].Use) << " / " << Narrow(written[1].Use) << ", "
                                              << written[0].CounterPos << " / " << written[1].CounterPos << ", "
                                              << Narrow(written[0].StrReplaceValue) << " / "
                                              << Narrow(written[1].StrReplaceValue);
    }
}

}  // namespace
}  // namespace folivex
