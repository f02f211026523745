// The window as a user meets it from the keyboard and on real screens: where the focus goes
// when pages change and modal boxes close, what is painted after a resize, whether every
// control can be brought into view, and a start-up file that cannot be read.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <map>

#include "form_harness.h"
#include "ui/dpi.h"

namespace folivex {
namespace {

using test::FormHarness;
using test::Narrow;
using test::WriteBytes;
using ui::MessageKind;

struct ResetDpi {
    ~ResetDpi() { ui::SetDpiOverride(0); }
};

using test::ControlsOf;
using test::ScreenPixels;
using test::UseShippedLanguage;

std::string NameOf(const ui::Control& control) {
    char cls[64]{};
    GetClassNameA(control.Handle(), cls, sizeof(cls));
    return std::string(cls) + " \"" + Narrow(control.Text()) + "\"";
}

// The texts of every control on the pages that are not in front.
std::map<HWND, std::wstring> HiddenPageTexts(const TConfigForm& f) {
    std::map<HWND, std::wstring> texts;
    for (int i = 0; i < f.Pages->PageCount(); ++i) {
        const ui::Page* page = f.Pages->GetPage(i);
        if (page == f.Pages->ActivePage()) continue;
        for (ui::Control* control : ControlsOf(*page)) texts[control->Handle()] = control->Text();
    }
    return texts;
}

void TypeText(const std::wstring& keys) {
    for (wchar_t key : keys) test::PressKey(key);
}

// --- Focus -------------------------------------------------------------------------------

TEST(FormFocus, StartsOnTheFirstControlOfTheFirstPage) {
    FormHarness h;
    TConfigForm& f = h.Start();
    EXPECT_EQ(GetFocus(), f.Chooser().FilterEdit->Handle());
}

// The buttons that bring another page to the front, pressed with the space bar: the focus
// goes to the control the action concerns on the page now in front, and keys typed after
// that never reach a control of a hidden page (they used to overwrite "WDX-Verzeichnis:"
// after three Tabs, and a letter or a space hung the message loop).
TEST(FormFocus, APageBroughtToTheFrontTakesTheFocusAndHiddenPagesGetNoKeys) {
    struct Case {
        const char* button;
        std::function<ui::Button*(TConfigForm&)> pressed;
        std::function<ui::Page*(TConfigForm&)> page;
        std::function<ui::Control*(TConfigForm&)> focused;
    };
    const Case cases[] = {
        {"Bearbeiten", [](TConfigForm& f) { return f.Chooser().EditSchemeButton; }, [](TConfigForm& f) { return f.TemplatePage; },
         [](TConfigForm& f) -> ui::Control* { return f.Template().SchemeNameEdit; }},
        {"Importieren", [](TConfigForm& f) { return f.Import().ImportButton; }, [](TConfigForm& f) { return f.TemplatePage; },
         [](TConfigForm& f) -> ui::Control* { return f.Template().SchemeNameEdit; }},
        {"Jetzt einlesen!", [](TConfigForm& f) { return f.WdxSettings().ScanNowButton; }, [](TConfigForm& f) { return f.WdxPage; },
         [](TConfigForm& f) -> ui::Control* { return f.Plugins().PluginListBox; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        FormHarness h;
        WriteBytes(h.Dir() / L"wincmd.ini",
                   "[CustomFields]\r\nTitles=Set_A\r\nWidths1=100\r\nContents1=[=tc.size]\r\n");
        WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nTCIni=wincmd.ini\r\n");
        TConfigForm& f = h.Start();
        ui::Button* button = c.pressed(f);
        ASSERT_EQ(Narrow(button->Text()), c.button);
        f.Pages->SetActivePage(button == f.Import().ImportButton ? f.ImportPage : f.GeneralPage);
        button->SetFocus();
        ASSERT_EQ(GetFocus(), button->Handle());

        test::PressKey(VK_SPACE);
        ASSERT_EQ(f.Pages->ActivePage(), c.page(f));
        EXPECT_EQ(GetFocus(), c.focused(f)->Handle());
        EXPECT_TRUE(IsWindowVisible(GetFocus()));
        EXPECT_TRUE(IsChild(f.Pages->ActivePage()->Handle(), GetFocus()));

        // Letters, then three Tabs and more letters, as measured.
        const std::map<HWND, std::wstring> before = HiddenPageTexts(f);
        TypeText(L"Q");
        for (int i = 0; i < 3; ++i) test::PressKey(VK_TAB);
        TypeText(L"XYZ");
        test::PressKey(VK_SPACE);
        EXPECT_TRUE(IsChild(f.Pages->ActivePage()->Handle(), GetFocus()));
        EXPECT_EQ(HiddenPageTexts(f), before);
        EXPECT_FALSE(f.IsClosed());
    }
}

// However the focus got onto a hidden page, a key for it is dropped (it reaches no hidden
// control and cannot hang the loop) and the focus moves to the page in front.
TEST(FormFocus, AKeyForAHiddenControlIsDroppedAndTheFocusMovesToThePageInFront) {
    FormHarness h;
    TConfigForm& f = h.Start();
    f.Pages->SetActivePage(f.TemplatePage);
    const std::wstring folder = f.WdxSettings().WdxFolderEdit->Text();
    for (UINT key : {UINT{'A'}, UINT{VK_SPACE}, UINT{VK_TAB}}) {
        ::SetFocus(f.WdxSettings().WdxFolderEdit->Handle());  // on the hidden "Allgemein"
        test::PressKey(key);
        EXPECT_EQ(f.WdxSettings().WdxFolderEdit->Text(), folder) << key;
        EXPECT_TRUE(IsChild(f.TemplatePage->Handle(), GetFocus())) << key;
    }
}

// Left and Right switch pages on the focused tab strip, which Tab reaches between the bottom
// buttons and the page, and Shift+Tab from the page's first control.
TEST(FormFocus, TheTabStripIsATabStopAndItsArrowsSwitchPages) {
    FormHarness h;
    TConfigForm& f = h.Start();
    f.AboutButton->SetFocus();
    test::PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), f.Pages->Handle());
    test::PressKey(VK_RIGHT);
    EXPECT_EQ(f.Pages->ActivePage(), f.TemplatePage);
    EXPECT_EQ(GetFocus(), f.Pages->Handle());
    test::PressKey(VK_LEFT);
    EXPECT_EQ(f.Pages->ActivePage(), f.GeneralPage);
    test::PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), f.Chooser().FilterEdit->Handle());
    {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        test::PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), f.Pages->Handle());
        test::PressKey(VK_TAB);
        EXPECT_EQ(GetFocus(), f.AboutButton->Handle());
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
    }
    // A page chosen with the mouse takes the focus.
    RECT tab{};
    SendMessageW(f.Pages->Handle(), TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&tab));
    const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
    SendMessageW(f.Pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(f.Pages->Handle(), WM_LBUTTONUP, 0, at);
    ui::ProcessPendingMessages();
    EXPECT_EQ(f.Pages->ActivePage(), f.WdxPage);
    EXPECT_EQ(GetFocus(), f.Plugins().PluginListBox->Handle());
}

// Closes the window that is active when the timer fires: the modal box's own loop runs it.
void CALLBACK CloseActiveBox(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (HWND box = GetActiveWindow()) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
}

// Real modal boxes deactivate the window and activate it again when they close: the focus
// is back on the control that had it.
TEST(FormFocus, TheFocusedControlIsBackAfterAModalBox) {
    struct Box {
        const char* name;
        std::function<void(HWND)> run;
    };
    ui::Win32Dialogs real(L"Test");
    const Box boxes[] = {
        {"message box", [](HWND owner) { MessageBoxW(owner, L"Vorlage gespeichert.", L"Test", MB_OK); }},
        {"input box", [&real](HWND owner) { real.InputBox(owner, L"Kommentar", L"Kommentar:", L""); }},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        FormHarness h;
        TConfigForm& f = h.Start();
        f.Chooser().DeleteSchemeButton->SetFocus();
        SetTimer(nullptr, 0, 200, CloseActiveBox);
        box.run(f.Handle());
        ui::ProcessPendingMessages();
        EXPECT_EQ(GetActiveWindow(), f.Handle());
        EXPECT_EQ(GetFocus(), f.Chooser().DeleteSchemeButton->Handle());
    }
}

// --- Painting ----------------------------------------------------------------------------

// The longest run of black pixels in a row: what nothing has painted shows black under Wine,
// and no text of the window has a stroke that long.
int LongestBlackRun(HWND hwnd) {
    int width = 0;
    const std::vector<DWORD> pixels = ScreenPixels(hwnd, &width);
    int longest = 0, run = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        run = i % width == 0 || (pixels[i] & 0xFFFFFF) != 0 ? 0 : run;
        if ((pixels[i] & 0xFFFFFF) == 0) longest = std::max(longest, ++run);
    }
    return longest;
}

// "Über…" shows what a fresh paint of it shows, after each way of changing the window's size,
// and no part of the window is left unpainted.
TEST(FormPainting, TheBottomButtonsArePaintedAfterEveryResize) {
    FormHarness h;
    TConfigForm& f = h.Start();
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"maximised", [&] { ShowWindow(f.Handle(), SW_MAXIMIZE); }},
        {"restored", [&] { ShowWindow(f.Handle(), SW_RESTORE); }},
        {"dragged wider",
         [&] {
             RECT rc{};
             GetWindowRect(f.Handle(), &rc);
             for (int step = 1; step <= 12; ++step) {
                 SetWindowPos(f.Handle(), nullptr, 0, 0, rc.right - rc.left + 7 * step, rc.bottom - rc.top,
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                 ui::ProcessPendingMessages();
             }
         }},
        {"1280 x 1000", [&] { SetWindowPos(f.Handle(), nullptr, 0, 0, 1280, 1000, SWP_NOZORDER | SWP_NOACTIVATE); }},
    };
    for (const auto& [name, resize] : steps) {
        SCOPED_TRACE(name);
        resize();
        ui::ProcessPendingMessages();
        const std::vector<DWORD> shown = ScreenPixels(f.AboutButton->Handle());
        RedrawWindow(f.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        ui::ProcessPendingMessages();
        const std::vector<DWORD> fresh = ScreenPixels(f.AboutButton->Handle());
        ASSERT_FALSE(fresh.empty());
        EXPECT_LT(std::count(fresh.begin(), fresh.end(), fresh.front()), static_cast<long>(fresh.size()))
            << "the button shows nothing at all";
        EXPECT_TRUE(shown == fresh) << "the button is not painted as it should be";
        EXPECT_LT(LongestBlackRun(f.Handle()), 24) << "part of the window is not painted";
    }
}

// --- Fit ---------------------------------------------------------------------------------

RECT WorkArea(HWND hwnd) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Each control of each page scrolled into view lies within its page's visible area (as
// much of it as fits there) and on the monitor's work area.
void ExpectEveryControlCanBeBroughtIntoView(TConfigForm& f) {
    const RECT work = WorkArea(f.Handle());
    RECT window{};
    GetWindowRect(f.Handle(), &window);
    EXPECT_TRUE(Inside(window, work)) << test::Describe(window) << " on " << test::Describe(work);
    for (ui::ScrollBox* box : {f.GeneralBox, f.TemplateBox, f.ImportBox, f.WdxBox}) {
        f.Pages->SetActivePage(static_cast<ui::Page*>(box->Parent()));
        ui::ProcessPendingMessages();
        RECT visible{};
        GetClientRect(box->Handle(), &visible);
        MapWindowPoints(box->Handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&visible), 2);
        ASSERT_TRUE(Inside(visible, work));
        for (ui::Control* control : ControlsOf(*box)) {
            if (control->Hidden()) continue;  // a hint without a text: nothing to bring into view
            box->ScrollIntoView(*control);
            ui::ProcessPendingMessages();
            RECT rc{}, shown{};
            GetWindowRect(control->Handle(), &rc);
            // What the control shows: a one-line label no more than its text.
            rc.right = std::min<long>(rc.right, rc.left + ui::Scale(control->ExtentWidth(), f.CurrentDpi()));
            IntersectRect(&shown, &rc, &visible);
            const long wantWidth = std::min(rc.right - rc.left, visible.right - visible.left);
            const long wantHeight = std::min(rc.bottom - rc.top, visible.bottom - visible.top);
            EXPECT_TRUE(shown.right - shown.left >= wantWidth && shown.bottom - shown.top >= wantHeight)
                << NameOf(*control) << " at " << test::Describe(rc) << " shows " << test::Describe(shown)
                << " of the page's " << test::Describe(visible);
        }
    }
}

TEST(FormFit, At144DpiTheWindowFitsTheWorkAreaAndEveryControlCanBeReached) {
    ui::SetDpiOverride(144);
    ResetDpi reset;
    FormHarness h;
    TConfigForm& f = h.Start();
    ASSERT_EQ(f.CurrentDpi(), 144);
    // Larger than the work area at 960 x 720, so reduced to it and centred there.
    RECT window{};
    GetWindowRect(f.Handle(), &window);
    const RECT work = WorkArea(f.Handle());
    EXPECT_EQ(window.right - window.left, std::min(work.right - work.left, 1440L));
    EXPECT_EQ(window.left - work.left, work.right - window.right);
    EXPECT_LE(std::abs((window.top - work.top) - (work.bottom - window.bottom)), 1);
    // Their content fits the width: no horizontal bar (a label's empty room does not count).
    EXPECT_FALSE(f.ImportBox->HorizontalScrollBarShown());
    EXPECT_FALSE(f.WdxBox->HorizontalScrollBarShown());
    ExpectEveryControlCanBeBroughtIntoView(f);
}

// Unscrolled, as each page first shows: no control reaches under the page's vertical bar, and
// no page needs a horizontal one, in both shipped languages, normal and maximised.
TEST(FormFit, At144DpiNoControlLiesUnderAScrollBarOfItsPage) {
    ui::SetDpiOverride(144);
    ResetDpi reset;
    for (const wchar_t* language : {L"English.lng", L"Deutsch.lng"}) {
        for (bool maximised : {false, true}) {
            SCOPED_TRACE(Narrow(language) + (maximised ? " maximised" : ""));
            FormHarness h;
            UseShippedLanguage(h, language);
            TConfigForm& f = h.Start();
            if (maximised) ShowWindow(f.Handle(), SW_MAXIMIZE);
            ui::ProcessPendingMessages();
            for (ui::ScrollBox* box : {f.GeneralBox, f.TemplateBox, f.ImportBox, f.WdxBox}) {
                f.Pages->SetActivePage(static_cast<ui::Page*>(box->Parent()));
                ui::ProcessPendingMessages();
                EXPECT_FALSE(box->HorizontalScrollBarShown()) << Narrow(box->Parent()->Text());
                RECT client{};
                GetClientRect(box->Handle(), &client);
                for (ui::Control* control : ControlsOf(*box)) {
                    if (!IsWindowVisible(control->Handle())) continue;
                    RECT rc{};
                    GetWindowRect(control->Handle(), &rc);
                    MapWindowPoints(HWND_DESKTOP, box->Handle(), reinterpret_cast<POINT*>(&rc), 2);
                    // What the control shows: a one-line label no more than its text.
                    rc.right = std::min<long>(rc.right, rc.left + ui::Scale(control->ExtentWidth(), f.CurrentDpi()));
                    EXPECT_LE(rc.right, client.right) << NameOf(*control) << " on " << Narrow(box->Parent()->Text());
                }
            }
        }
    }
}

TEST(FormFit, AtTheMinimumSizeEveryControlCanBeReached) {
    FormHarness h;
    TConfigForm& f = h.Start();
    test::BuildEveryPage(f);
    f.SetSize(1, 1);  // the minimum size holds
    ui::ProcessPendingMessages();
    RECT window{};
    GetWindowRect(f.Handle(), &window);
    ASSERT_EQ(window.right - window.left, ui::Scale(790, f.CurrentDpi()));
    ExpectEveryControlCanBeBroughtIntoView(f);
    // Narrower than a page's content (a minimum the work area can lower): what does not fit
    // across moves down, and the pages scroll only up and down.
    f.SetMinimumSize(300, 300);
    f.SetSize(420, 400);
    ui::ProcessPendingMessages();
    for (ui::ScrollBox* box : {f.GeneralBox, f.TemplateBox, f.ImportBox, f.WdxBox}) {
        EXPECT_FALSE(box->HorizontalScrollBarShown()) << Narrow(box->Parent()->Text());
        for (const ui::Control* control : box->Children()) {
            if (!control->Hidden())
                EXPECT_LE(control->Left() + control->ExtentWidth(), box->ClientWidth()) << NameOf(*control);
        }
    }
    ExpectEveryControlCanBeBroughtIntoView(f);
    // Wide again: no horizontal scroll bar, nothing left scrolled.
    f.SetSize(1200, 800);
    ui::ProcessPendingMessages();
    for (ui::ScrollBox* box : {f.GeneralBox, f.TemplateBox, f.ImportBox, f.WdxBox}) {
        EXPECT_FALSE(box->HorizontalScrollBarShown());
        EXPECT_EQ(box->HorizontalScrollOffset(), 0);
    }
    EXPECT_EQ(test::PhysicalBounds(*f.Template().ClearAllButton).left, ui::Scale(730, f.CurrentDpi()));
}

// --- Start-up errors ---------------------------------------------------------------------

// A folder where the settings or the scheme file should be: the window opens, says which
// file cannot be read, shows what was read, and "OK" works once the path is corrected.
TEST(FormStart, AFileThatCannotBeReadIsReportedAndTheWindowOpens) {
    for (bool settings : {true, false}) {
        SCOPED_TRACE(settings ? "settings file" : "scheme file");
        FormHarness h;
        const std::wstring folder = h.Dir() / (settings ? L"Folivex.ini" : L"Scheme.ini");
        if (!settings) WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nWdxFolder=C:\\wdx\r\n");
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        h.Dialogs().ExpectMessage(MessageKind::Error, std::nullopt);
        TConfigForm& f = h.Start();
        ASSERT_TRUE(h.Dialogs().AllAnswered());
        EXPECT_FALSE(f.IsClosed());
        EXPECT_TRUE(IsWindowVisible(f.Handle()));
        const std::wstring shown = h.Dialogs().LastMessage();
        const std::wstring lead = settings ? L"Die Einstellungsdatei \u201E" : L"Die Vorlagendatei \u201E";
        EXPECT_EQ(shown.rfind(lead + folder + L"\u201C kann nicht gelesen werden.", 0), 0u) << Narrow(shown);
        EXPECT_EQ(f.WdxSettings().WdxFolderEdit->Text(), settings ? L"" : L"C:\\wdx");
        EXPECT_TRUE(f.Options().RememberLastCheck->Checked());  // a default, or as read
        if (settings) continue;  // the settings path is the command line's; OK cannot write it

        f.WdxSettings().SchemeFileEdit->SetText(L"Vorlagen.ini");
        f.OkButton->Click();
        ui::ProcessPendingMessages();
        ASSERT_TRUE(f.IsClosed());
        h.Destroy();
        EXPECT_NE(test::ReadBytes(h.DefaultSettingsPath()).find("SchemeFile=Vorlagen.ini\r\n"), std::string::npos);
        EXPECT_NE(test::ReadBytes(h.Dir() / L"Vorlagen.ini").find("[RunTemp]\r\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace folivex
