// The "Import" page on the real window: loading the host INI file's column sets, the
// preview, and turning a set into a scheme of the scheme file.
#include <gtest/gtest.h>

#include <algorithm>

#include "config_model/error.h"
#include "config_model/file_io.h"
#include "config_model/paths.h"
#include "config_model/scheme_store.h"
#include "form_harness.h"

namespace folivex {
namespace {

using test::ClickListItem;
using test::GermanChildByKey;
using test::Describe;
using test::ExpectBounds;
using test::ExpectedBounds;
using test::PhysicalBounds;
using test::ScaledBounds;
using test::FormHarness;
using test::Narrow;
using test::WriteBytes;
using ui::MessageKind;

// The filter that each scripted open dialog in these tests must be given: display text and file
// pattern alternate, separated by bars.
const std::wstring kFilter = L"INI-Dateien|*.ini|Alle Dateien|*.*";

// A host INI file with the given titles and one definition per set (columns joined by "\n").
std::string HostIni(const std::string& titles, const std::vector<std::string>& contents) {
    // Titles come joined by "|" and the sets are numbered from 1, so contents[0] is written as
    // Contents1 and belongs to the first title. The tests pass "\\n", a backslash and the letter
    // n, because a real line break would end the INI value. Nothing here compares the two counts,
    // so the caller has to pass one definition per title.
    std::string text = "[Configuration]\r\nFoo=1\r\n[CustomFields]\r\nTitles=" + titles + "\r\n";
    // Each set gets the same two widths however many columns it has; the checks below look only at
    // titles and contents.
    for (size_t i = 0; i < contents.size(); ++i)
        text += "Widths" + std::to_string(i + 1) + "=100,50\r\nContents" + std::to_string(i + 1) + "=" + contents[i] + "\r\n";
    return text;
}

// Copies the entries in the order shown, so that one comparison covers their number, order and
// spelling.
std::vector<std::wstring> ListItems(const ui::ListBox& list) {
    std::vector<std::wstring> items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.Item(i));
    return items;
}

// Collects the five preview lines in the order of PreviewEdits. A set with fewer columns leaves
// the remaining texts empty, so the comparisons also prove that nothing stale is left there.
std::array<std::wstring, 5> PreviewTexts(const TConfigForm& f) {
    std::array<std::wstring, 5> texts;
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = f.Import().PreviewEdits[i]->Text();
    return texts;
}

// Starts the window with TCIni naming a host file in the program folder.
TConfigForm& StartWithHost(FormHarness& h, const std::string& hostIni, const std::string& extraSettings = "") {
    // Both files must exist before Start, because the column sets are already listed when it
    // returns. extraSettings lands in [Main] behind TCIni, so each line passed in needs its own
    // line end.
    WriteBytes(h.Dir() / L"wincmd.ini", hostIni);
    WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nTCIni=wincmd.ini\r\n" + extraSettings);
    return h.Start();
}

// Reads the scheme back through the store instead of the form's controls, so it shows what was
// saved. A failed load is recorded without ending the test, since ASSERT cannot be used in a
// function that returns a value.
TSchemeConfig StoredScheme(const TConfigForm& f, const std::wstring& name) {
    TSchemeConfig record;
    EXPECT_TRUE(f.Session().Store().LoadScheme(name, record)) << Narrow(name);
    return record;
}

// --- Layout ------------------------------------------------------------------------------

TEST(ImportPageLayout, ControlsSitWhereTheyAreBuiltAndFollowThePageWidth) {
    FormHarness h;
    TConfigForm& f = h.Start();
    f.Pages->SetActivePage(f.ImportPage);
    const int dpi = f.CurrentDpi();
    const std::wstring note =
        L"\u201EMüll\u201C in den Feldern bitte auf der Registerkarte \u201EVorlage\u201C manuell bereinigen!";
    // The last width is below the first, so the controls have to shrink again after they have
    // grown.
    for (int width : {960, 1300, 790}) {
        f.SetSize(width, 720);
        ui::ProcessPendingMessages();
        const int page = f.ImportBox->ClientWidth();
        // Both buttons keep 18 from the right edge and move with the page: at a page width of 900
        // the browse button, 45 wide, starts at 837 and the import button, 130 wide, at 752.
        const int browse = page - 45 - 18, import = page - 130 - 18;
        // The group starts at 260 and stretches to the same right margin, 622 wide on a page of
        // 900. Below a page width of 758 it stops shrinking and stays at 480.
        const int group = std::max(page - 260 - 18, 480);
        // A label beside an edit stands a pixel above where it was made: its text on the line of
        // the edit's.
        std::vector<ExpectedBounds> expected = {
            {L"TC-INI-Datei:", GermanChildByKey(*f.ImportBox, keys::HostIniLabel), 16, 19, 155, 20},
            {L"host INI edit", f.Import().TcIniEdit, 176, 16, std::max(browse - 176 - 8, 280), 25},
            {L"browse button", f.Import().TcIniButton, browse, 15, 45, 29},
            {L"Verfügbare Spalten:", GermanChildByKey(*f.ImportBox, keys::ColumnSetsLabel), 16, 62, 210, 20},
            {L"column-set list", f.Import().ColumnSetList, 16, 84, 220, 430},
            {L"Name der Vorlage:", GermanChildByKey(*f.ImportBox, keys::SchemeNameLabel), 260, 61, 155, 20},
            {L"name edit", f.Import().ImportNameEdit, 420, 58, std::max(import - 420 - 8, 180), 25},
            {L"Importieren", f.Import().ImportButton, import, 57, 130, 29},
            {L"Vorschau", f.Import().PreviewGroup, 260, 100, group, 290},
            {L"note", f.Import().ImportNoteLabel, 260, 414, group, 40},
            {L"status", f.Import().ImportStatusLabel, 260, 459, group, 60},
        };
        // The order has to match PreviewEdits, because the loop pairs caption and edit by their
        // index.
        const TranslationKey* captions[] = {&keys::PreviewBeforeLabel, &keys::PreviewNameLabel, &keys::PreviewBetweenLabel,
                                            &keys::PreviewInfoLabel, &keys::PreviewAfterLabel};
        for (int line = 0; line < 5; ++line) {
            // The rows are 47 apart, so the edits start at 28, 75, 122, 169 and 216, each label 3
            // lower than its edit.
            const int top = 28 + 47 * line;  // no hint: "Danach" where it was made
            expected.push_back({captions[line]->germanDefault, GermanChildByKey(*f.Import().PreviewGroup, *captions[line]), 12,
                                top + 3, 155, 20});
            expected.push_back({L"preview edit", f.Import().PreviewEdits[line], 172, top,
                                f.Import().PreviewGroup->ClientWidth() - 172 - 15, 25});
        }
        // Checked inside the loop, so a failure names the window width at which a control was
        // misplaced.
        ExpectBounds(expected, dpi, "at window width " + std::to_string(width));
    }
    EXPECT_EQ(f.Import().ImportNoteLabel->Text(), note);
    EXPECT_TRUE(f.Import().ImportNoteLabel->IsBold());
}

// --- Loading -----------------------------------------------------------------------------

TEST(ImportPageLoad, TitlesAreListedWithUnderscoresAndTheNameAndPreviewFollowTheSelection) {
    FormHarness h;
    // The first set has fewer columns than the preview has lines and the second has more, which
    // covers both the empty lines and the overflow.
    TConfigForm& f = StartWithHost(h, HostIni("My Set|Other_One", {"[=plug.size]\\nName", "A\\nB\\nC\\nD\\nE\\nF"}));
    // A blank in a title is listed as an underscore and the name field turns underscores into
    // blanks. "My Set" therefore survives the way through "My_Set", while "Other_One" comes out as
    // "Other One".
    EXPECT_EQ(ListItems(*f.Import().ColumnSetList), (std::vector<std::wstring>{L"My_Set", L"Other_One"}));
    EXPECT_EQ(f.Import().ColumnSetList->ItemIndex(), 0);
    EXPECT_EQ(f.Import().ImportNameEdit->Text(), L"My Set");
    EXPECT_EQ(PreviewTexts(f), (std::array<std::wstring, 5>{L"@Mod=size@plug.wdx", L"Name", L"", L"", L""}));

    // The host's own underscore becomes a blank as well.
    ClickListItem(*f.Import().ColumnSetList, 1);
    EXPECT_EQ(f.Import().ImportNameEdit->Text(), L"Other One");
    // Six columns meet five lines: the first four get one column each, and the last line takes the
    // rest joined by a semicolon.
    EXPECT_EQ(PreviewTexts(f), (std::array<std::wstring, 5>{L"A", L"B", L"C", L"D", L"E;F"}));
    EXPECT_TRUE(h.Dialogs().Shown().empty());
}

TEST(ImportPageLoad, CommanderPathIsResolvedForTheLoadButTheDialogGetsTheTextAsTyped) {
    FormHarness h;
    const std::wstring tc = h.Dir() / L"tc";
    ASSERT_TRUE(CreateDirectoryW(tc.c_str(), nullptr));
    WriteBytes(tc + L"\\wincmd.ini", HostIni("First", {"a.b"}));
    WriteBytes(h.Dir() / L"other.ini", HostIni("Second|Third", {"x", "y"}));
    WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nTCIni=%COMMANDER_PATH%\\wincmd.ini\r\n");
    // Set before Start, because the first load happens there and has to resolve the variable. The
    // edit must still show the text with the variable unexpanded.
    test::ScopedEnv commander(L"COMMANDER_PATH", tc.c_str());
    TConfigForm& f = h.Start();
    EXPECT_EQ(f.Import().TcIniEdit->Text(), L"%COMMANDER_PATH%\\wincmd.ini");
    EXPECT_EQ(ListItems(*f.Import().ColumnSetList), std::vector<std::wstring>{L"First"});

    // Cancelled: nothing changes.
    h.Dialogs().ExpectOpenFile(kFilter, L"%COMMANDER_PATH%\\wincmd.ini", std::nullopt);
    // The answer is queued before the click, since the click runs the dialog to its end and the
    // checks below look at the result at once.
    f.Import().TcIniButton->Click();
    EXPECT_EQ(f.Import().TcIniEdit->Text(), L"%COMMANDER_PATH%\\wincmd.ini");
    EXPECT_EQ(ListItems(*f.Import().ColumnSetList), std::vector<std::wstring>{L"First"});

    // Confirmed: the chosen path is shown and loaded.
    h.Dialogs().ExpectOpenFile(kFilter, L"%COMMANDER_PATH%\\wincmd.ini", h.Dir() / L"other.ini");
    f.Import().TcIniButton->Click();
    EXPECT_EQ(f.Import().TcIniEdit->Text(), h.Dir() / L"other.ini");
    EXPECT_EQ(ListItems(*f.Import().ColumnSetList), (std::vector<std::wstring>{L"Second", L"Third"}));
    // The first set of the new file is selected by the load itself, so the name changes without a
    // click in the list.
    EXPECT_EQ(f.Import().ImportNameEdit->Text(), L"Second");
    // Proves that both dialogs really opened. Without this check, a button that did nothing would
    // pass the cancelled case.
    EXPECT_TRUE(h.Dialogs().AllAnswered());
}

TEST(ImportPageLoad, AMissingFileOrAFolderEmptiesTheListButLeavesNameAndPreview) {
    FormHarness h;
    TConfigForm& f = StartWithHost(h, HostIni("Kept", {"A\\nB"}));
    ASSERT_TRUE(CreateDirectoryW((h.Dir() / L"folder.ini").c_str(), nullptr));
    // missing.ini is never created, and folder.ini is a directory that only has the name of an INI
    // file.
    for (const std::wstring& chosen : {h.Dir() / L"missing.ini", h.Dir() / L"folder.ini"}) {
        SCOPED_TRACE(Narrow(chosen));
        // The expected initial name is read from the edit, because the first pass can already have
        // changed it.
        h.Dialogs().ExpectOpenFile(kFilter, f.Import().TcIniEdit->Text(), chosen);
        f.Import().TcIniButton->Click();
        EXPECT_EQ(f.Import().ColumnSetList->Count(), 0);
        EXPECT_EQ(f.Import().ImportNameEdit->Text(), L"Kept");
        // The second column of the set loaded at start is still shown, so the failed load did not
        // clear the preview.
        EXPECT_EQ(f.Import().PreviewEdits[1]->Text(), L"B");
    }
    // The importer still holds the old set, but with nothing selected nothing is imported:
    // the user is asked to choose one.
    h.Dialogs().ExpectMessage(MessageKind::Warning, L"Bitte einen Spaltensatz auswählen.");
    f.Import().ImportButton->Click();
    // The refused import must not even create the scheme file.
    EXPECT_FALSE(FileIsPresent(f.Session().Store().FileName));
    EXPECT_TRUE(h.Dialogs().AllAnswered());
}

TEST(ImportPageLoad, AHostFileThatCannotBeReadIsReportedAndTheListStaysEmpty) {
    FormHarness h;
    TConfigForm& f = StartWithHost(h, HostIni("Set", {"A"}));
    const std::wstring locked = h.Dir() / L"locked.ini";
    WriteBytes(locked, HostIni("Other", {"B"}));
    // A share mode of 0 refuses all other opens while the handle lives. The file is therefore
    // found but cannot be opened, which is a different case from a missing file.
    HANDLE held = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    h.Dialogs().ExpectOpenFile(kFilter, L"wincmd.ini", locked);
    f.Import().TcIniButton->Click();
    // The handle is needed only during the click. Left open, it would also keep the file from
    // being deleted.
    CloseHandle(held);
    EXPECT_TRUE(h.Dialogs().AllAnswered());
    // The chosen path stays in the edit although its load failed, so the edit and the status text
    // name the same file.
    EXPECT_EQ(f.Import().TcIniEdit->Text(), locked);
    EXPECT_EQ(f.Import().ColumnSetList->Count(), 0);
    // Said on the page, with the system's reason, in place of an error box.
    EXPECT_EQ(Narrow(f.Import().ImportStatusLabel->Text()),
              Narrow(L"Die TC-INI-Datei \u201E" + locked + L"\u201C kann nicht gelesen werden: " +
                     SystemErrorText(ERROR_SHARING_VIOLATION)));
}

// A section that redirects lists the sets of the file it names, and says which file it looked
// for when that one is missing.
TEST(ImportPageLoad, ARedirectedSectionListsTheNamedFilesSetsOrSaysWhichFileIsMissing) {
    FormHarness h;
    // The section holds no titles of its own, only the redirection, so anything listed later must
    // come from the target file.
    TConfigForm& f = StartWithHost(h, "[CustomFields]\r\nRedirectSection=views\\ViewMode.ini\r\n");
    const std::wstring target = h.Dir() / L"views\\ViewMode.ini";
    EXPECT_EQ(f.Import().ColumnSetList->Count(), 0);
    EXPECT_EQ(Narrow(f.Import().ImportStatusLabel->Text()),
              Narrow(L"Die TC-INI-Datei \u201E" + h.Dir() / L"wincmd.ini" + L"\u201C verweist mit RedirectSection= auf \u201E" +
                     target + L"\u201C; diese Datei wurde nicht gefunden."));

    ASSERT_TRUE(CreateDirectoryW((h.Dir() / L"views").c_str(), nullptr));
    // The target is a complete host file with its own [CustomFields] section, and its titles are
    // treated like those of a direct load: "Moved Set" is listed as "Moved_Set".
    WriteBytes(target, HostIni("Moved Set|Other", {"[=p.f]", "x"}));
    h.Dialogs().ExpectOpenFile(kFilter, L"wincmd.ini", h.Dir() / L"wincmd.ini");
    // Choosing the file already shown reads it again. The target exists now, so the sets appear
    // and the earlier message has to go.
    f.Import().TcIniButton->Click();
    EXPECT_EQ(ListItems(*f.Import().ColumnSetList), (std::vector<std::wstring>{L"Moved_Set", L"Other"}));
    EXPECT_EQ(f.Import().ImportStatusLabel->Text(), L"");

    // A target that cannot be read is the file named.
    HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The initial name is the full path now, because the previous dialog put its result into the
    // edit in place of "wincmd.ini".
    h.Dialogs().ExpectOpenFile(kFilter, h.Dir() / L"wincmd.ini", h.Dir() / L"wincmd.ini");
    f.Import().TcIniButton->Click();
    CloseHandle(held);
    // The two sets listed a moment ago must not outlive the failed reload.
    EXPECT_EQ(f.Import().ColumnSetList->Count(), 0);
    EXPECT_EQ(Narrow(f.Import().ImportStatusLabel->Text()),
              Narrow(L"Die TC-INI-Datei \u201E" + target + L"\u201C kann nicht gelesen werden: " +
                     SystemErrorText(ERROR_SHARING_VIOLATION)));
    EXPECT_TRUE(h.Dialogs().AllAnswered());
}

TEST(ImportPageLoad, AHostFileBeyondThePlainPathLimitIsLoadedAtStartAndFromTheDialog) {
    FormHarness h;
    // Each step adds a backslash and 60 characters until the folder alone is longer than MAX_PATH,
    // so the file in it lies beyond the limit whatever its own name is.
    std::wstring folder = h.Dir().Path();
    while (folder.size() <= MAX_PATH) folder += L"\\" + std::wstring(60, L'd');
    const std::wstring host = folder + L"\\wincmd.ini";
    // The loop above only builds the name. Creating the folders is left to WriteFileBytes.
    WriteFileBytes(host, HostIni("Far|Away", {"a", "b"}));
    WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nTCIni=" + Narrow(host) + "\r\n");
    TConfigForm& f = h.Start();
    EXPECT_EQ(ListItems(*f.Import().ColumnSetList), (std::vector<std::wstring>{L"Far", L"Away"}));

    // The same path gets other content, so the list can show "Again" only if the dialog's choice
    // is really read anew.
    WriteFileBytes(host, HostIni("Again", {"c"}));
    h.Dialogs().ExpectOpenFile(kFilter, host, host);
    f.Import().TcIniButton->Click();
    EXPECT_EQ(ListItems(*f.Import().ColumnSetList), std::vector<std::wstring>{L"Again"});
    EXPECT_TRUE(h.Dialogs().AllAnswered());
}

TEST(ImportPageLoad, WithoutTCIniTheListStartsEmptyAndTheDialogHasNoInitialName) {
    FormHarness h;
    // No settings file is written, so there is no TCIni to load or to offer to the dialog.
    TConfigForm& f = h.Start();
    EXPECT_EQ(f.Import().TcIniEdit->Text(), L"");
    EXPECT_EQ(f.Import().ColumnSetList->Count(), 0);
    h.Dialogs().ExpectOpenFile(kFilter, L"", std::nullopt);
    f.Import().TcIniButton->Click();
    EXPECT_TRUE(h.Dialogs().AllAnswered());
}

// --- Importing ---------------------------------------------------------------------------

TEST(ImportPageImport, SixColumnsBecomeASchemeOfLinesTwoToSixAndTheTemplatePageShowsIt) {
    FormHarness h;
    TConfigForm& f = StartWithHost(h, HostIni("Six Cols", {"[=p.a]\\n[=p.b]\\nC\\nD\\nE\\n\"F\""}));
    // The window has to begin on another page, or the check for the template page further down
    // would prove nothing.
    ASSERT_EQ(f.Pages->ActivePage(), f.GeneralPage);
    // The preview can be edited, but the import works from the loaded set. None of this text may
    // appear in the stored scheme.
    for (ui::Edit* edit : f.Import().PreviewEdits) edit->SetText(L"typed, not imported");
    f.Import().ImportButton->Click();

    TSchemeConfig expected;
    // One letter per line in use: b to f are lines two to six, and a, the first line, stays
    // unused.
    expected.Use = L"bcdef";
    // "%P%N;" is put in front of the first column, and [=p.a] is rewritten as in the preview.
    expected.Before = L"%P%N;@Mod=a@p.wdx";
    expected.Name = L"@Mod=b@p.wdx";
    expected.Between = L"C";
    expected.WdxInfo = L"D";
    // The fifth and sixth columns share the last line, joined by a semicolon. The quotation marks
    // around F are stored as exclamation marks.
    expected.After = L"E;!F!";
    EXPECT_EQ(StoredScheme(f, L"Six Cols"), expected);

    EXPECT_EQ(f.Template().CurrentSchemeName(), L"Six Cols");
    EXPECT_EQ(f.Settings->LastScheme, L"Six Cols");
    // Entry 0 is the empty template, so a selected stored scheme must have a higher index.
    ASSERT_GT(f.Chooser().SchemeList->ItemIndex(), 0);
    EXPECT_EQ(f.Chooser().SchemeList->Item(f.Chooser().SchemeList->ItemIndex()), L"Six Cols");
    EXPECT_EQ(f.Pages->ActivePage(), f.TemplatePage);
    EXPECT_EQ(f.Template().SchemeNameEdit->Text(), L"Six Cols");
    EXPECT_EQ(f.Template().LineMemos[0]->Text(), L"");
    EXPECT_EQ(f.Template().LineMemos[1]->Text(), L"%P%N;@Mod=a@p.wdx");
    EXPECT_EQ(f.Template().LineMemos[5]->Text(), L"E;!F!");
    // The boxes follow the letters of Use: indexes 1 to 5 are checked for b to f, all others are
    // not.
    for (size_t i = 0; i < f.Template().LineChecks.size(); ++i)
        EXPECT_EQ(f.Template().LineChecks[i]->Checked(), i >= 1 && i <= 5) << "line check box " << i;
    // An unused line cannot be edited, while the first imported one can.
    EXPECT_FALSE(f.Template().LineMemos[0]->Enabled());
    EXPECT_TRUE(f.Template().LineMemos[1]->Enabled());
    EXPECT_TRUE(h.Dialogs().Shown().empty());
}

TEST(ImportPageImport, AnExistingSchemeIsReplacedSilentlyAndImportingTwiceLeavesOne) {
    FormHarness h;
    // The old scheme has a header, a comment and other lines in use. None of them may survive,
    // because the expected record below leaves them at their defaults.
    WriteBytes(h.Dir() / L"Scheme.ini",
               "[Before]\r\nUse=a\r\n[Mine]\r\nUse=agh\r\nHeader=old\r\nDisplayComment=old comment\r\n[After]\r\nUse=a\r\n");
    // CheckBeforeSave is on, and the import still has to overwrite without asking.
    TConfigForm& f = StartWithHost(h, HostIni("Mine|Other", {"A\\nB", "X"}), "CheckBeforeSave=1\r\n");
    f.Import().ImportButton->Click();
    f.Import().ImportButton->Click();

    // The replaced scheme moves from the middle to the end of the file, and the second import adds
    // no further entry.
    EXPECT_EQ(f.Session().Store().ListSchemes(), (std::vector<std::wstring>{L"Before", L"After", L"Mine"}));
    TSchemeConfig expected;
    // Use names all five lines even though the set has only two columns; the other three are
    // stored empty.
    expected.Use = L"bcdef";
    expected.Before = L"%P%N;A";
    expected.Name = L"B";
    EXPECT_EQ(StoredScheme(f, L"Mine"), expected);
    EXPECT_TRUE(h.Dialogs().Shown().empty());  // no overwrite question
}

TEST(ImportPageImport, TheNameIsTrimmedAndABlankOnlyNameImportsNothing) {
    FormHarness h;
    TConfigForm& f = StartWithHost(h, HostIni("Set", {"A"}));
    // Blanks and a tab are trimmed away, which leaves an empty name: nothing is saved and the page
    // does not change.
    f.Import().ImportNameEdit->SetText(L" \t ");
    f.Import().ImportButton->Click();
    EXPECT_FALSE(FileIsPresent(f.Session().Store().FileName));
    EXPECT_EQ(f.Pages->ActivePage(), f.GeneralPage);

    f.Import().ImportNameEdit->SetText(L"  Renamed\t");
    f.Import().ImportButton->Click();
    EXPECT_EQ(f.Session().Store().ListSchemes(), std::vector<std::wstring>{L"Renamed"});
    // The trimmed name is also the one remembered, so it matches the stored section.
    EXPECT_EQ(f.Settings->LastScheme, L"Renamed");
}

TEST(ImportPageImport, AFailedSaveLeavesLastSchemeAndThePagesAsTheyWere) {
    FormHarness h;
    // LastScheme holds a value beforehand, so the check below can tell an untouched setting from
    // one that was emptied.
    TConfigForm& f = StartWithHost(h, HostIni("Set", {"A"}), "LastScheme=Earlier\r\n");
    f.Import().ImportNameEdit->SetText(L";comment");
    h.Dialogs().ExpectMessage(MessageKind::Warning, L"Ein Vorlagenname darf nicht mit \u201E;\u201C beginnen.");
    // The name is neither blank nor without a selected set, so the import gets as far as saving
    // and is refused there.
    f.Import().ImportButton->Click();
    EXPECT_TRUE(h.Dialogs().AllAnswered());
    EXPECT_EQ(f.Settings->LastScheme, L"Earlier");
    EXPECT_EQ(f.Template().CurrentSchemeName(), L"");
    EXPECT_EQ(f.Pages->ActivePage(), f.GeneralPage);
}

}  // namespace
}  // namespace folivex
