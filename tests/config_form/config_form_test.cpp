// The main window on the test display: start-up, geometry and re-layout, the settings rows,
// the bottom buttons, keyboard behaviour and the error display.
#include <gtest/gtest.h>

#include "config_model/main_config.h"
#include "form_harness.h"
#include "ui/dpi.h"

namespace folivex {
namespace {

using test::ClickListItem;
using test::Describe;
using test::ExpectBounds;
using test::ExpectedBounds;
using test::GermanChildByKey;
using test::HeldKeys;
using test::FormHarness;
using test::Narrow;
using test::PhysicalBounds;
using test::ReadBytes;
using test::ScaledBounds;
using test::WriteBytes;
using ui::Answer;
using ui::MessageKind;

// The whole file as "OK" writes it when none existed. It is compared byte for byte, so the order
// of the keys counts as well as their values.
const std::string kDefaultSettings =
    "[Main]\r\nLastScheme=\r\nLanguage=English.lng\r\nWdxFolder=\r\nSchemeFile=\r\nTCIni=\r\nUnloadingFile=\r\n"
    "Wdx_lng=\r\nRun=0\r\nAssocSchemExt=0\r\nKnownPlugin=0\r\nVerifyWdx=0\r\nMaskEditBox=0\r\n"
    "DisableEditBoxCompletly=0\r\nCheckBeforeSave=1\r\nRememberLast=1\r\n";

// Each check box value here is the opposite of its default above, so a row that was not loaded
// shows up in the tests. "Custom" is a key the defaults do not have; a save must carry it over.
const std::string kFilledSettings =
    "[Main]\r\nLanguage=Deutsch.lng\r\nWdxFolder=%COMMANDER_PATH%\\plugins\r\nSchemeFile=sub\\My Schemes.ini\r\n"
    "TCIni=wincmd.ini\r\nVerifyWdx=1\r\nAssocSchemExt=1\r\nMaskEditBox=1\r\nDisableEditBoxCompletly=1\r\n"
    "CheckBeforeSave=0\r\nRememberLast=0\r\nCustom=kept\r\n";

RECT WindowRect(HWND hwnd) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    return rc;
}

// "OK" of this window runs once a scheme-list entry is chosen (when the list has entries).
void ClickOk(TConfigForm& form) {
    if (form.Chooser().SchemeList->Count() > 0 && form.Chooser().SchemeList->ItemIndex() < 0) ClickListItem(*form.Chooser().SchemeList, 0);
    form.OkButton->Click();
    ui::ProcessPendingMessages();
}

// The "Allgemein" controls whose bounds no re-layout rule changes, at 96 DPI.
std::vector<ExpectedBounds> FixedGeneralControls(TConfigForm& f) {
    // The numbers are left, top, width and height in 96-DPI units, relative to the parent: the
    // language labels' 12 counts from the edge of their group, which itself stands at 255.
    return {
        {L"search box", f.Chooser().FilterEdit, 16, 12, 210, 25},
        {L"Vorlage auswählen:", GermanChildByKey(*f.GeneralBox, keys::ChooseSchemeLabel), 16, 44, 185, 20},
        {L"scheme list", f.Chooser().SchemeList, 16, 66, 210, 374},
        {L"Bearbeiten", f.Chooser().EditSchemeButton, 16, 452, 100, 29},
        {L"Löschen", f.Chooser().DeleteSchemeButton, 126, 452, 100, 29},
        {L"comment", f.Chooser().CommentLabel, 16, 497, 210, 90},
        {L"Aktuelle Sprache:", GermanChildByKey(*f.Language().LanguageGroup, keys::CurrentLanguageLabel), 12, 26, 140, 20},
        {L"Übersetzer:", GermanChildByKey(*f.Language().LanguageGroup, keys::TranslatorLabel), 12, 51, 140, 20},
        {L"E-Mail:", GermanChildByKey(*f.Language().LanguageGroup, keys::EmailLabel), 12, 76, 140, 20},
        {L"Homepage:", GermanChildByKey(*f.Language().LanguageGroup, keys::HomePageLabel), 12, 101, 140, 20},
        {L"Beim Laden überprüfen", f.WdxSettings().VerifyWdxCheck, 12, 94, 220, 25},
        {L"Zuletzt benutzte Vorlage merken", f.Options().RememberLastCheck, 255, 365, 480, 25},
        {L"Warnen beim Überschreiben einer Vorlage", f.Options().CheckBeforeSaveCheck, 255, 394, 480, 25},
        {L"Automatische Vorlageauswahl gemäß Zieldateiendung", f.Options().AssocSchemExtCheck, 255, 423, 540, 25},
        {L"Deaktivierte Editboxen ausgrauen", f.Options().MaskEditBoxCheck, 255, 452, 480, 25},
        {L">>> Online-Hilfe aufrufen! <<<", f.Options().HelpLink, 255, 504, 310, 20},
        {L"OK", f.OkButton, 18, 11, 110, 29},
    };
}

// Checks the fixed controls at any DPI, but the three captions beside an edit or list only at 96.
void ExpectFixedControlsAt(TConfigForm& f, int dpi) {
    std::vector<ExpectedBounds> e = FixedGeneralControls(f);
    // The captions stand with their text on the line of their edit's or list's text: a pixel
    // above where they were made beside an edit, four beside the list; scaled, that line can
    // fall a pixel off the scaled place (the row line test checks it at every DPI).
    if (dpi == 96) {
        e.push_back({L"Sprachdatei:", GermanChildByKey(*f.GeneralBox, keys::LanguageFileLabel), 255, 18, 125, 20});
        e.push_back({L"WDX-Verzeichnis:", GermanChildByKey(*f.WdxSettings().WdxGroup, keys::WdxFolderLabel), 12, 28, 155, 20});
        e.push_back({L"Vorlagendatei:", GermanChildByKey(*f.WdxSettings().WdxGroup, keys::SchemeFileLabel), 12, 61, 155, 20});
    }
    ExpectBounds(e, dpi);
}

// The re-layout rules of the frame and of "Allgemein", in 96-DPI units, and every moved
// control's window at its scaled bounds.
void ExpectRules(TConfigForm& f) {
    using std::max;
    // Every expected value is worked out from the current widths, so the same function serves any
    // window size wide enough for the side-by-side layout. For a panel 944 wide, "Abbrechen" is
    // centred at (944 - 110) / 2 = 417 and "Über…" stands at 944 - 110 - 18 = 816.
    const int panel = f.BottomPanel->ClientWidth();
    const int cancel = (panel - 110) / 2, about = panel - 110 - 18;
    const int g = f.GeneralBox->ClientWidth();
    // The width left of an 18 margin, but not below a minimum: with g = 900 the list is 497 and
    // both groups are 627 wide. The list stops shrinking at 220 once g falls below 623, the groups
    // at 440 once it falls below 713.
    const int list = max(g - 385 - 18, 220), languageGroup = max(g - 255 - 18, 440), wdxGroup = max(g - 255 - 18, 440);
    const int value = f.Language().LanguageGroup->ClientWidth() - 165 - 12;
    const int w = f.WdxSettings().WdxGroup->ClientWidth();
    // All three rows end 12 before the group's right edge. With w = 627 the button stands at 570
    // and ends at 615; the folder edit is 388 wide and ends at 560, 10 before the button; the
    // scheme edit (172 + 443) and the scan button (420 + 195) end at 615 too.
    const int folderButton = w - 45 - 12, folderEdit = max(w - 172 - (45 + 22), 220);
    const int schemeEdit = max(w - 172 - 12, 220), scanNow = w - 195 - 12;

    EXPECT_EQ(f.OkButton->Left(), 18);
    EXPECT_EQ(f.CancelButton->Left(), cancel);
    EXPECT_EQ(f.AboutButton->Left(), about);
    EXPECT_EQ(f.Language().LanguageList->Width(), list);
    EXPECT_EQ(f.Language().LanguageGroup->Width(), languageGroup);
    for (ui::Label* label : f.Language().LanguageValueLabels) EXPECT_EQ(label->Width(), value);
    EXPECT_EQ(f.WdxSettings().WdxGroup->Width(), wdxGroup);
    EXPECT_EQ(f.WdxSettings().WdxFolderButton->Left(), folderButton);
    EXPECT_EQ(f.WdxSettings().WdxFolderEdit->Width(), folderEdit);
    EXPECT_EQ(f.WdxSettings().SchemeFileEdit->Width(), schemeEdit);
    EXPECT_EQ(f.WdxSettings().ScanNowButton->Left(), scanNow);

    std::vector<ExpectedBounds> moved = {
        {L"Abbrechen", f.CancelButton, cancel, 11, 110, 29},
        {L"Über…", f.AboutButton, about, 11, 110, 29},
        {L"language list", f.Language().LanguageList, 385, 14, list, 0},
        {L"Sprachinformation", f.Language().LanguageGroup, 255, 58, languageGroup, 132},
        {L"WDX-Plugins", f.WdxSettings().WdxGroup, 255, 205, wdxGroup, 145},
        {L"WDX folder edit", f.WdxSettings().WdxFolderEdit, 172, 25, folderEdit, 25},
        {L"…", f.WdxSettings().WdxFolderButton, folderButton, 24, 45, 29},
        {L"scheme file edit", f.WdxSettings().SchemeFileEdit, 172, 58, schemeEdit, 25},
        {L"Jetzt einlesen!", f.WdxSettings().ScanNowButton, scanNow, 94, 195, 29},
    };
    // The rows are 25 apart, on the lines of the captions in FixedGeneralControls: the third value
    // stands at 26 + 50 = 76, as "E-Mail:" does.
    for (size_t row = 0; row < f.Language().LanguageValueLabels.size(); ++row)
        moved.push_back({L"language value " + std::to_wstring(row + 1), f.Language().LanguageValueLabels[row], 165,
                         26 + 25 * static_cast<int>(row), value, 20});
    ExpectBounds(moved, f.CurrentDpi());
}

// --- Start-up ---------------------------------------------------------------------------

TEST(ConfigFormStart, WithoutArgumentUsesFolivexIniBesideTheProgramAndShowsDefaults) {
    FormHarness h;
    TConfigForm& form = h.Start();
    EXPECT_EQ(Narrow(form.SettingsFilePath()), Narrow(h.DefaultSettingsPath()));
    EXPECT_EQ(Narrow(form.Settings->FileName), Narrow(h.DefaultSettingsPath()));
    // With no scheme file named in the settings, the store falls back to "Scheme.ini" in the same
    // folder.
    EXPECT_EQ(Narrow(form.Session().Store().FileName), Narrow(h.Dir() / L"Scheme.ini"));
    EXPECT_EQ(Narrow(form.Text()), Narrow(L"Folivex \u2013 Konfiguration"));
    EXPECT_EQ(form.Pages->ActivePage(), form.GeneralPage);
    EXPECT_EQ(form.WdxSettings().WdxFolderEdit->Text(), L"");
    EXPECT_EQ(form.WdxSettings().SchemeFileEdit->Text(), L"");
    EXPECT_FALSE(form.WdxSettings().VerifyWdxCheck->Checked());
    EXPECT_TRUE(form.Options().RememberLastCheck->Checked());
    EXPECT_TRUE(form.Options().CheckBeforeSaveCheck->Checked());
    EXPECT_FALSE(form.Options().AssocSchemExtCheck->Checked());
    EXPECT_FALSE(form.Options().MaskEditBoxCheck->Checked());
    // A missing settings file is no error, and nothing is written until "OK".
    EXPECT_EQ(test::CountEntries(h.Dir().Path()), 0);
    EXPECT_TRUE(h.Dialogs().Shown().empty());
}

TEST(ConfigFormStart, FirstArgumentIsTheSettingsFileMadeFullFurtherOnesIgnored) {
    FormHarness h;
    CreateDirectoryW((h.Dir() / L"conf").c_str(), nullptr);
    WriteBytes(h.Dir() / L"conf\\my.ini", kFilledSettings);
    // The current directory belongs to the whole process, and Windows does not remove a folder
    // that is some process's current directory. So it is put back before the scratch folder goes,
    // and before the later checks, which then show that the stored path no longer depends on it.
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW(h.Dir().Path().c_str());
    TConfigForm& form = h.Start({L"conf\\my.ini", L"other.ini", L"/x"});
    EXPECT_EQ(Narrow(form.SettingsFilePath()), Narrow(h.Dir() / L"conf\\my.ini"));
    SetCurrentDirectoryW(previous);

    EXPECT_EQ(Narrow(form.Settings->FileName), Narrow(h.Dir() / L"conf\\my.ini"));
    // The rows show the values as stored, not resolved.
    EXPECT_EQ(Narrow(form.WdxSettings().WdxFolderEdit->Text()), "%COMMANDER_PATH%\\plugins");
    EXPECT_EQ(Narrow(form.WdxSettings().SchemeFileEdit->Text()), "sub\\My Schemes.ini");
    EXPECT_TRUE(form.WdxSettings().VerifyWdxCheck->Checked());
    EXPECT_FALSE(form.Options().RememberLastCheck->Checked());
    EXPECT_FALSE(form.Options().CheckBeforeSaveCheck->Checked());
    EXPECT_TRUE(form.Options().AssocSchemExtCheck->Checked());
    EXPECT_TRUE(form.Options().MaskEditBoxCheck->Checked());
    // The scheme store opens the scheme file the settings name, resolved beside them.
    EXPECT_EQ(Narrow(form.Session().Store().FileName), Narrow(h.Dir() / L"conf\\sub\\My Schemes.ini"));
    // The window is destroyed before the file is read, so a write made while it closes would be
    // caught as well.
    h.Destroy();
    EXPECT_EQ(ReadBytes(h.Dir() / L"conf\\my.ini"), kFilledSettings);
}

// --- Geometry ---------------------------------------------------------------------------

TEST(ConfigFormGeometry, OpensCentredAtItsSizeWithTheGeneralPageAsTheTablesSay) {
    FormHarness h;
    TConfigForm& f = h.Start();
    const int dpi = f.CurrentDpi();
    const RECT window = WindowRect(f.Handle());
    EXPECT_EQ(window.right - window.left, ui::Scale(960, dpi));
    EXPECT_EQ(window.bottom - window.top, ui::Scale(720, dpi));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(f.Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    // Twice the centre divided by 2.0 keeps half pixels; the tolerance of one pixel covers spare
    // room that does not divide evenly. The centre is that of the whole monitor, not of the work
    // area without the taskbar.
    EXPECT_NEAR((window.left + window.right) / 2.0, (monitor.rcMonitor.left + monitor.rcMonitor.right) / 2.0, 1.0);
    EXPECT_NEAR((window.top + window.bottom) / 2.0, (monitor.rcMonitor.top + monitor.rcMonitor.bottom) / 2.0, 1.0);

    // The bottom bar is 52 high across the window; the pages fill the rest.
    RECT client{};
    GetClientRect(f.Handle(), &client);
    EXPECT_EQ(Describe(PhysicalBounds(*f.BottomPanel)),
              Describe(RECT{0, client.bottom - ui::Scale(52, dpi), client.right, client.bottom}));
    EXPECT_EQ(Describe(PhysicalBounds(*f.Pages)), Describe(RECT{0, 0, client.right, client.bottom - ui::Scale(52, dpi)}));
    std::vector<std::wstring> captions;
    for (int i = 0; i < f.Pages->PageCount(); ++i) captions.push_back(f.Pages->GetPage(i)->Text());
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"Allgemein", L"Vorlage", L"Import", L"WDX-Plugins"}));

    ExpectFixedControlsAt(f, dpi);
    ExpectRules(f);
    EXPECT_TRUE(f.Chooser().CommentLabel->WordWrap());
    EXPECT_EQ(f.Chooser().CommentLabel->Text(), L"");
    // The combo box kinds are the numbers 1 to 3 in the two lowest bits, not separate flags.
    // Testing for CBS_DROPDOWNLIST without comparing the masked value would also accept the other
    // two kinds.
    EXPECT_EQ(GetWindowLongW(f.Language().LanguageList->Handle(), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    // No bottom button is a default button.
    for (ui::Button* b : {f.OkButton, f.CancelButton, f.AboutButton})
        EXPECT_EQ(GetWindowLongW(b->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);

    // Every control carries the system message font at the window's DPI.
    LOGFONTW message{};
    // The font made here serves only to read its face and height, and is deleted at once. The
    // controls are compared by those two values, since each may hold a font handle of its own.
    HFONT reference = ui::CreateMessageFont(dpi, false);
    GetObjectW(reference, sizeof(message), &message);
    DeleteObject(reference);
    for (const ExpectedBounds& e : FixedGeneralControls(f)) {
        LOGFONTW used{};
        // A control that was never given a font answers WM_GETFONT with null; GetObjectW then
        // leaves the structure zeroed, and the comparison fails on the empty face name.
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(e.control->Handle(), WM_GETFONT, 0, 0)), sizeof(used), &used);
        EXPECT_EQ(Narrow(used.lfFaceName), Narrow(message.lfFaceName)) << Narrow(e.name);
        EXPECT_EQ(used.lfHeight, message.lfHeight) << Narrow(e.name);
    }
}

TEST(ConfigFormGeometry, WideningAndNarrowingFollowTheRulesAndTheMinimumSize) {
    FormHarness h;
    TConfigForm& f = h.Start();
    const int dpi = f.CurrentDpi();
    f.SetSize(1200, 800);
    ui::ProcessPendingMessages();
    // ExpectRules works from whatever width the page has, so it would pass on a window that had
    // not grown at all. This line proves that the resize took place.
    EXPECT_GT(f.GeneralBox->ClientWidth(), 1100);
    ExpectRules(f);
    ExpectFixedControlsAt(f, dpi);

    // The window cannot be made smaller than 790 x 590.
    f.SetSize(500, 400);
    ui::ProcessPendingMessages();
    RECT window = WindowRect(f.Handle());
    // 500 x 400 was asked for; the window must stop at its minimum instead.
    EXPECT_EQ(window.right - window.left, ui::Scale(790, dpi));
    EXPECT_EQ(window.bottom - window.top, ui::Scale(590, dpi));
    ExpectRules(f);

    // Narrower than its content (a minimum the work area can lower): the right-hand side
    // moves below the scheme chooser, to its left edge, and what does not fit across a group
    // wraps to a line of its own. Nothing reaches beyond the page's right edge: the page
    // scrolls up and down, never sideways.
    f.SetMinimumSize(300, 300);
    // The minimum has to be lowered first, or this size would be held at 790 x 590 as the one
    // before was.
    f.SetSize(420, 400);
    ui::ProcessPendingMessages();
    const int g = f.GeneralBox->ClientWidth();
    // ExpectRules no longer applies at this width: a group at 255 with its minimum of 440 would
    // reach to 695. The wrapped layout is therefore checked by relations between controls, not by
    // fixed numbers.
    ASSERT_LT(g, 500);
    ui::GroupBox& language = *f.Language().LanguageGroup;
    EXPECT_EQ(language.Left(), 16);
    EXPECT_GT(language.Top(), f.Chooser().CommentLabel->Top() + f.Chooser().CommentLabel->Height());
    const ui::Control* folderLabel = GermanChildByKey(*f.WdxSettings().WdxGroup, keys::WdxFolderLabel);
    EXPECT_GE(f.WdxSettings().WdxFolderEdit->Top(), folderLabel->Top() + folderLabel->Height())
        << "the folder edit stands below its label";
    // Each control is measured against its own parent's width, since a control inside a group has
    // its position relative to that group.
    for (const ui::Control* control : test::ControlsOf(*f.GeneralBox)) {
        const int parentWidth = control->Parent()->ClientWidth();
        EXPECT_LE(control->Left() + control->ExtentWidth(), parentWidth) << Narrow(control->Text());
    }
    EXPECT_FALSE(f.GeneralBox->HorizontalScrollBarShown());
    EXPECT_TRUE(f.GeneralBox->ScrollBarShown());  // the page is now shorter than its content
    // Wide again, everything is back where it was.
    f.SetSize(1200, 800);
    ui::ProcessPendingMessages();
    // The full set of rules is checked again because a wrapped control that kept its place on a
    // line of its own would show only on the way back.
    ExpectRules(f);
    ExpectFixedControlsAt(f, dpi);
}

TEST(ConfigFormGeometry, StartsAt144DpiWithPositionsAndTheMinimumScaledByOneAndAHalf) {
    // Set before the harness exists, so that the window is created at 144 DPI and not rescaled to
    // it, which is the next test's subject.
    ui::SetDpiOverride(144);
    // Declared before the harness, this object is destroyed after it: the override lasts for the
    // window's whole life, and ends even when an ASSERT leaves the test early. Otherwise the
    // following tests would start at 144 DPI.
    struct ResetDpi {
        ~ResetDpi() { ui::SetDpiOverride(0); }
    } reset;
    FormHarness h;
    TConfigForm& f = h.Start();
    ASSERT_EQ(f.CurrentDpi(), 144);
    MINMAXINFO limits{};
    SendMessageW(f.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // 790 and 590 times 1.5.
    EXPECT_EQ(limits.ptMinTrackSize.x, 1185);
    EXPECT_EQ(limits.ptMinTrackSize.y, 885);
    // Scaled halves go up: "OK" at 18, 11 with 110 x 29 becomes 27, 16.5 and 165 x 43.5, hence the
    // 17 and 44. The scheme list's 16, 66, 210 and 374 all scale to whole numbers.
    EXPECT_EQ(Describe(PhysicalBounds(*f.OkButton)), Describe(RECT{27, 17, 27 + 165, 17 + 44}));
    EXPECT_EQ(Describe(PhysicalBounds(*f.Chooser().SchemeList)), Describe(RECT{24, 99, 24 + 315, 99 + 561}));
    ExpectFixedControlsAt(f, 144);
    ExpectRules(f);

    HFONT font96 = ui::CreateMessageFont(96, false);
    LOGFONTW at96{}, at144{};
    GetObjectW(font96, sizeof(at96), &at96);
    DeleteObject(font96);
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(f.OkButton->Handle(), WM_GETFONT, 0, 0)), sizeof(at144), &at144);
    // Both heights carry the same sign, so the ratio holds as it stands: -12 at 96 DPI would give
    // -18 at 144. One unit is allowed for rounding.
    EXPECT_NEAR(at144.lfHeight, at96.lfHeight * 1.5, 1.0);
}

TEST(ConfigFormGeometry, ADpiChangeRescalesEveryControlAndBack) {
    FormHarness h;
    TConfigForm& f = h.Start();
    ASSERT_EQ(f.CurrentDpi(), 96) << "the test display is expected at 96 DPI";
    // Up and back again: the second round shows that rounding at 144 DPI has not shifted any
    // position for good.
    for (int dpi : {144, 96}) {
        RECT suggested = WindowRect(f.Handle());
        suggested.right = suggested.left + ui::Scale(960, dpi);
        suggested.bottom = suggested.top + ui::Scale(720, dpi);
        // Sent as the system would send it when a window moves to another monitor: the new DPI in
        // both halves of wParam, and a suggested window rectangle in lParam. The rectangle is the
        // start size scaled, with the upper left corner kept.
        SendMessageW(f.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        ui::ProcessPendingMessages();
        EXPECT_EQ(f.CurrentDpi(), dpi);
        ExpectFixedControlsAt(f, dpi);
        ExpectRules(f);
        MINMAXINFO limits{};
        SendMessageW(f.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, ui::Scale(790, dpi));
    }
}

// --- Keyboard ---------------------------------------------------------------------------

TEST(ConfigFormKeyboard, TabAndShiftTabFollowTheCreationOrder) {
    FormHarness h;
    TConfigForm& f = h.Start();
    const std::vector<ui::Control*> order = {
        f.OkButton,        f.CancelButton,      f.AboutButton,
        f.Pages,  // the tab strip
        f.Chooser().FilterEdit,         f.Chooser().SchemeList,         f.Chooser().EditSchemeButton,
        f.Chooser().DeleteSchemeButton, f.Language().LanguageList,   f.WdxSettings().WdxFolderEdit,       f.WdxSettings().WdxFolderButton,    f.WdxSettings().SchemeFileEdit,
        f.WdxSettings().VerifyWdxCheck,  f.WdxSettings().ScanNowButton,     f.Options().RememberLastCheck,   f.Options().CheckBeforeSaveCheck, f.Options().AssocSchemExtCheck,
        f.Options().MaskEditBoxCheck, f.Options().HelpLink};
    f.OkButton->SetFocus();
    // Focus starts on order[0], and the modulo makes the last Tab expect "OK" again: after 19
    // presses the walk has gone once round the 19 controls.
    for (size_t i = 1; i <= order.size(); ++i) {
        test::PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), order[i % order.size()]->Handle()) << "Tab number " << i;
    }
    // The walk above ended on "OK", the first control, so Shift+Tab has to wrap to the last one.
    // The high bit (0x80) marks a key as down in this thread's key state; it is cleared again so
    // that Shift does not stay down for later key presses.
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    test::PressKey(VK_TAB);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(GetFocus(), f.Options().HelpLink->Handle());
}

TEST(ConfigFormKeyboard, CtrlTabSwitchesPagesAndFocusesThePagesFirstControl) {
    FormHarness h;
    TConfigForm& f = h.Start();
    f.OkButton->SetFocus();
    {
        // The block ends the hold on the key: without it Ctrl would still count as down in the
        // steps that follow.
        HeldKeys ctrl{VK_CONTROL};
        test::PressKey(VK_TAB);
    }
    EXPECT_EQ(f.Pages->ActivePage(), f.TemplatePage);
    EXPECT_TRUE(IsChild(f.TemplatePage->Handle(), GetFocus()));
    {
        HeldKeys ctrlShift{VK_CONTROL, VK_SHIFT};
        test::PressKey(VK_TAB);
    }
    EXPECT_EQ(f.Pages->ActivePage(), f.GeneralPage);
    // The page's first control has the focus, not "OK", which had it before the first switch.
    EXPECT_EQ(GetFocus(), f.Chooser().FilterEdit->Handle());
    {
        HeldKeys ctrl{VK_CONTROL};
        test::PressKey(VK_PRIOR);  // Ctrl+PgUp from the first page wraps to the last
    }
    EXPECT_EQ(f.Pages->ActivePage(), f.WdxPage);
    // None of the key combinations may have been taken for a command that closes the window.
    EXPECT_FALSE(f.IsClosed());
}

// No default button: Enter in an edit presses nothing; Enter and the space bar press the
// focused button.
TEST(ConfigFormKeyboard, EnterPressesOnlyTheFocusedButton) {
    // Each key gets a fresh window because the press on "Abbrechen" closes it. The press in the
    // edit is Enter in both rounds; a space there would just be typed.
    for (UINT press : {VK_RETURN, VK_SPACE}) {
        FormHarness h;
        TConfigForm& f = h.Start();
        f.WdxSettings().WdxFolderEdit->SetFocus();
        test::PressKey(VK_RETURN);
        EXPECT_FALSE(f.IsClosed());
        EXPECT_TRUE(h.Dialogs().Shown().empty());
        f.CancelButton->SetFocus();
        test::PressKey(press);
        EXPECT_TRUE(f.IsClosed());
        EXPECT_EQ(test::CountEntries(h.Dir().Path()), 0);
    }
}

// Escape presses "Abbrechen" from wherever the focus is: the window closes writing nothing,
// and with unsaved edits only after the question, which can keep it open.
TEST(ConfigFormKeyboard, EscapePressesAbbrechenWithItsQuestionAboutUnsavedEdits) {
    // The answer matters only where edited is true, as no question comes otherwise. The three
    // edited cases put the focus in different places, while the unsaved text is in the same
    // template line each time: the question depends on the edit, not on the focus.
    const struct {
        const char* focus;
        bool edited;
        Answer answer;  // to the question, when it comes
        bool closes;
    } cases[] = {
        {"edit", false, Answer::Ok, true},      {"list", false, Answer::Ok, true},
        {"button", false, Answer::Ok, true},    {"line editor", false, Answer::Ok, true},
        {"edit", true, Answer::Cancel, false},  {"line editor", true, Answer::Cancel, false},
        {"button", true, Answer::No, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + (c.edited ? ", edited" : ""));
        FormHarness h;
        TConfigForm& f = h.Start();
        ui::Memo& line = *f.Template().LineMemos[0];
        if (c.edited) line.SetText(L"typed");
        const std::string focus = c.focus;
        // The casts give all branches of the conditional one type; the controls have different
        // classes.
        ui::Control* target = focus == "edit"   ? static_cast<ui::Control*>(f.WdxSettings().WdxFolderEdit)
                              : focus == "list" ? static_cast<ui::Control*>(f.Chooser().SchemeList)
                              : focus == "button" ? static_cast<ui::Control*>(f.OkButton)
                                                  : static_cast<ui::Control*>(&line);
        if (target == &line) f.Pages->SetActivePage(f.TemplatePage);
        target->SetFocus();
        // The answer has to be lined up before the key is pressed, since the question is asked
        // while the key is being handled.
        if (c.edited)
            h.Dialogs().ExpectMessage(MessageKind::Confirmation,
                                      L"Die neue Vorlage wurde nicht gespeichert. Jetzt speichern?", c.answer);
        test::PressKey(VK_ESCAPE);
        EXPECT_TRUE(h.Dialogs().AllAnswered());
        EXPECT_EQ(h.Dialogs().Shown().size(), c.edited ? 1u : 0u);
        EXPECT_EQ(f.IsClosed(), c.closes);
        // Holds for the answer "No" as well: the window closes and the typed line is dropped
        // without a file being made.
        EXPECT_EQ(test::CountEntries(h.Dir().Path()), 0);
        // After "Cancel" the window is still open, and the text must have survived the question.
        if (!c.closes) EXPECT_EQ(Narrow(line.Text()), "typed");
    }
}

// The push buttons that show the default frame: the focused one, or none when the focus is
// on anything else, at every step of a walk through the page.
bool IsPushButton(HWND hwnd) { return dynamic_cast<const ui::Button*>(ui::Control::FromHandle(hwnd)) != nullptr; }

// Collects framed buttons into the vector passed through the list parameter. The button kinds are
// numbers, not flags, so the style is masked and compared whole: a check box's number can share a
// bit with BS_DEFPUSHBUTTON. Returning TRUE keeps the enumeration going to the end.
BOOL CALLBACK AddIfFramed(HWND hwnd, LPARAM list) {
    if (IsPushButton(hwnd) && (GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

// EnumChildWindows visits children at every depth, hidden ones included, so a frame left behind on
// a button of another page is found too.
std::vector<HWND> FramedButtons(HWND form) {
    std::vector<HWND> framed;
    EnumChildWindows(form, AddIfFramed, reinterpret_cast<LPARAM>(&framed));
    return framed;
}

TEST(ConfigFormKeyboard, TheDefaultFrameFollowsTheFocusOnEveryPage) {
    FormHarness h;
    TConfigForm& f = h.Start();
    for (ui::Page* page : {f.GeneralPage, f.TemplatePage, f.ImportPage, f.WdxPage}) {
        f.Pages->SetActivePage(page);
        SCOPED_TRACE(Narrow(page->Text()));
        int buttonsMet = 0;
        // The step count is fixed, not taken from the page: "Allgemein" with its 19 stops is
        // walked round more than three times, which also covers the passage from the last control
        // to the first.
        for (int step = 0; step < 60; ++step) {
            HWND focus = GetFocus();
            // The whole list is compared: a missing frame, a second one or one on the wrong button
            // all fail, and with the focus on anything but a push button the list must be empty.
            const std::vector<HWND> want = IsPushButton(focus) ? std::vector<HWND>{focus} : std::vector<HWND>{};
            // Counts one for each step that meets a push button. Without the check after the loop,
            // a walk that met none would pass on empty lists alone.
            buttonsMet += IsPushButton(focus);
            EXPECT_EQ(FramedButtons(f.Handle()), want) << "step " << step;
            test::PressKey(VK_TAB);
        }
        EXPECT_GE(buttonsMet, 3);  // the frame's buttons at least
    }
}

// A page that was scrolled to show a control at its bottom shows from its top again when its
// tab's key brings it back, the focus on its first control.
TEST(ConfigFormKeyboard, APageShownByItsKeyComesBackAtItsTop) {
    FormHarness h;
    // The shipped German file is copied to where this window looks for languages, because the key
    // pressed below comes from the "&" in that file's caption.
    ASSERT_TRUE(CreateDirectoryW((h.Dir() / L"lng").c_str(), nullptr));
    WriteBytes(h.Dir() / L"lng\\Deutsch.lng", ReadBytes(test::ShippedPath(L"lng\\Deutsch.lng")));
    WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLanguage=Deutsch.lng\r\n");
    TConfigForm& f = h.Start();
    // Low enough that the save button near the end of the template page is out of view until the
    // page scrolls; the ASSERT below makes sure of it, as a page that never scrolled would pass
    // the test trivially.
    f.SetSize(960, 600);
    ui::ProcessPendingMessages();
    f.Template().SaveSchemeButton->SetFocus();
    ASSERT_GT(f.TemplateBox->ScrollPosition(), 0);
    for (ui::Page* away : {f.GeneralPage, f.ImportPage}) {
        SCOPED_TRACE(Narrow(away->Text()));
        // Set up anew in each round, since the round before ended with the page at its top.
        f.Template().SaveSchemeButton->SetFocus();
        ASSERT_GT(f.TemplateBox->ScrollPosition(), 0);
        f.Pages->SetActivePage(away);
        ASSERT_TRUE(f.PressAccessKey(L'V'));  // "&Vorlage"
        EXPECT_EQ(f.Pages->ActivePage(), f.TemplatePage);
        EXPECT_EQ(GetFocus(), f.Template().SchemeNameEdit->Handle());
        EXPECT_EQ(f.TemplateBox->ScrollPosition(), 0);
    }
}

// --- Bottom buttons and settings rows ---------------------------------------------------

TEST(ConfigFormButtons, CancelAndTheTitleBarWriteNothing) {
    // The button and the title bar's close command take different ways into the form, and both
    // must leave the file alone.
    for (bool byTitleBar : {false, true}) {
        FormHarness h;
        WriteBytes(h.DefaultSettingsPath(), kFilledSettings);
        TConfigForm& f = h.Start();
        f.WdxSettings().WdxFolderEdit->SetText(L"C:\\other");
        f.WdxSettings().SchemeFileEdit->SetText(L"x.ini");
        // Together with the two edits this makes every one of these rows differ from the file, so
        // any write would change its bytes.
        for (ui::CheckBox* box : {f.WdxSettings().VerifyWdxCheck, f.Options().RememberLastCheck, f.Options().CheckBeforeSaveCheck, f.Options().AssocSchemExtCheck,
                                  f.Options().MaskEditBoxCheck})
            box->Click();
        if (byTitleBar)
            SendMessageW(f.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            f.CancelButton->Click();
        ui::ProcessPendingMessages();
        EXPECT_TRUE(f.IsClosed()) << byTitleBar;
        h.Destroy();
        EXPECT_EQ(ReadBytes(h.DefaultSettingsPath()), kFilledSettings) << byTitleBar;
        // One entry is the settings file itself: no scheme file, backup or temporary file may be
        // left beside it.
        EXPECT_EQ(test::CountEntries(h.Dir().Path()), 1) << byTitleBar;
    }
}

TEST(ConfigFormButtons, OkOnAMissingFileWritesTheDefaultsAndCloses) {
    FormHarness h;
    TConfigForm& f = h.Start();
    // There is no scheme file, so the scheme list has no entry for ClickOk to choose and "OK" is
    // pressed as it is.
    ClickOk(f);
    EXPECT_TRUE(f.IsClosed());
    h.Destroy();
    const std::string written = ReadBytes(h.DefaultSettingsPath());
    // The run flag belongs to the template tab's "OK"; every other row is as loaded.
    std::string expected = kDefaultSettings;
    // "Run" may be 0 or 1 here, so the expected text follows the written one in this key alone;
    // the five characters of "Run=0" are replaced, and everything else must match exactly.
    if (written.find("Run=1") != std::string::npos) expected.replace(expected.find("Run=0"), 5, "Run=1");
    EXPECT_EQ(written, expected);
}

TEST(ConfigFormButtons, OkStoresTheTrimmedRowsTheCheckBoxesAndTheLanguage) {
    FormHarness h;
    WriteBytes(h.DefaultSettingsPath(), kFilledSettings);
    TConfigForm& f = h.Start();
    // Blanks and tabs are mixed at both ends; the inner blank of "Neue Vorlagen.ini" below must
    // stay.
    f.WdxSettings().WdxFolderEdit->SetText(L" \t C:\\Plugins\\WDX  ");
    f.WdxSettings().SchemeFileEdit->SetText(L"  Neue Vorlagen.ini\t");
    f.WdxSettings().VerifyWdxCheck->Click();        // on -> off
    f.Options().RememberLastCheck->Click();     // off -> on
    f.Options().CheckBeforeSaveCheck->Click();  // off -> on
    f.Options().AssocSchemExtCheck->Click();    // on -> off
    // The chosen language entry is stored as its text.
    f.Language().LanguageList->Clear();
    // Spelt with a small "d", unlike "Deutsch.lng" in the file: the saved value can then only have
    // come from the list entry, not from the setting that was loaded.
    f.Language().LanguageList->Add(L"deutsch.lng");
    f.Language().LanguageList->SetItemIndex(0);
    ClickOk(f);
    ASSERT_TRUE(f.IsClosed());
    h.Destroy();

    // Read back through a new object, so the checks see what reached the file and not what the
    // form still holds in memory.
    TMainConfig saved;
    saved.LoadFromFile(h.DefaultSettingsPath());
    EXPECT_EQ(Narrow(saved.WdxFolder), "C:\\Plugins\\WDX");
    EXPECT_EQ(Narrow(saved.SchemeFile), "Neue Vorlagen.ini");
    EXPECT_FALSE(saved.VerifyWdx);
    EXPECT_TRUE(saved.RememberLast);
    EXPECT_TRUE(saved.CheckBeforeSave);
    EXPECT_FALSE(saved.AssocSchemExt);
    // This box was not clicked and keeps the 1 it was loaded with.
    EXPECT_TRUE(saved.MaskEditBox);
    EXPECT_FALSE(saved.DisableEditBoxCompletly);  // always written as false
    EXPECT_EQ(Narrow(saved.Language), "deutsch.lng");
    // No row of this test touches the key, so it must come through the save unchanged.
    EXPECT_EQ(Narrow(saved.TCIni), "wincmd.ini");
    // The raw bytes show what the loaded object cannot: that the "0" was really written instead of
    // the key being left out, and that the unknown key "Custom" was kept.
    const std::string bytes = ReadBytes(h.DefaultSettingsPath());
    EXPECT_NE(bytes.find("DisableEditBoxCompletly=0\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Custom=kept\r\n"), std::string::npos);
}

TEST(ConfigFormButtons, WithoutALanguageEntryTheLanguageKeepsItsValue) {
    FormHarness h;
    WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLanguage=D:\\lng\\Deutsch.lng\r\n");
    TConfigForm& f = h.Start();
    // The condition the test rests on: the stored full path matches no list entry, so nothing is
    // selected. Were an entry selected, "OK" would store its text and the test would check
    // something else.
    ASSERT_EQ(f.Language().LanguageList->ItemIndex(), -1);
    ClickOk(f);
    h.Destroy();
    TMainConfig saved;
    saved.LoadFromFile(h.DefaultSettingsPath());
    EXPECT_EQ(Narrow(saved.Language), "D:\\lng\\Deutsch.lng");
}

// Name, purpose, version (this test program carries no version resource), build, copyright.
TEST(ConfigFormButtons, AboutShowsNameVersionBuildAndCopyright) {
    FormHarness h;
    TConfigForm& f = h.Start();
    // The expected text is complete, so each line and line break counts. The conditional needs its
    // parentheses because + binds tighter than ?:, and the pointer size picks the wording for the
    // build under test.
    h.Dialogs().ExpectMessage(MessageKind::Information,
                              std::wstring(L"FolivexConfig\r\n32-/64-Bit-Konfiguration für Folivex\r\nVersion ?\r\n") +
                                  (sizeof(void*) == 8 ? L"64-Bit-Programm (x64)" : L"32-Bit-Programm (x86)") +
                                  L"\r\nCopyright © 2026 die Entwickler von FolivexConfig");
    f.AboutButton->Click();
    EXPECT_TRUE(h.Dialogs().AllAnswered());
    EXPECT_FALSE(f.IsClosed());
}

TEST(ConfigFormButtons, AFailedWriteIsShownAndTheWindowStaysOpenAndUsable) {
    FormHarness h;
    WriteBytes(h.DefaultSettingsPath(), kFilledSettings);
    TConfigForm& f = h.Start();
    f.WdxSettings().WdxFolderEdit->SetText(L"C:\\new");
    // Another program holds the settings file open without sharing: the write fails.
    HANDLE held = CreateFileW(h.DefaultSettingsPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    h.Dialogs().ExpectMessage(MessageKind::Error, std::nullopt);
    ClickOk(f);
    // Closed before the checks, because the share mode of 0 would also keep ReadBytes, and the
    // second "OK" further down, from opening the file.
    CloseHandle(held);
    EXPECT_TRUE(h.Dialogs().AllAnswered());
    EXPECT_FALSE(h.Dialogs().LastMessage().empty());
    EXPECT_FALSE(f.IsClosed());
    // The failed save must leave the old file whole, not emptied or half written.
    EXPECT_EQ(ReadBytes(h.DefaultSettingsPath()), kFilledSettings);

    // A second dialog, opened and answered after the error, shows that the window still responds.
    h.Dialogs().ExpectMessage(MessageKind::Information, std::nullopt);
    f.AboutButton->Click();
    ClickOk(f);
    EXPECT_TRUE(f.IsClosed());
    h.Destroy();
    TMainConfig saved;
    saved.LoadFromFile(h.DefaultSettingsPath());
    // The value was typed before the failed attempt and not entered again, so the error must not
    // have reset the row.
    EXPECT_EQ(Narrow(saved.WdxFolder), "C:\\new");
}

}  // namespace
}  // namespace folivex
