// Rows in line, at 96 and 144 DPI: a text keeps clear of the control after it, a label's text
// stands on the line of its drop-down's text, and a status line without a text keeps no room.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <optional>

#include "form_harness.h"
#include "language_catalog/translation_keys.h"
#include "ui/dpi.h"

namespace folivex {
namespace {

using test::FormHarness;
using test::GermanChildByKey;
using test::PhysicalBounds;

struct AtDpi {
    explicit AtDpi(int dpi) { ui::SetDpiOverride(dpi); }
    ~AtDpi() { ui::SetDpiOverride(0); }
};

// The first row of pixels, in a rectangle of the screen, that holds a dark (text) pixel.
std::optional<int> FirstDarkRow(RECT rc) {
    HDC screen = GetDC(nullptr);
    std::optional<int> found;
    for (int y = rc.top; y < rc.bottom && !found; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            const COLORREF c = GetPixel(screen, x, y);
            if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100) {
                found = y;
                break;
            }
        }
    }
    ReleaseDC(nullptr, screen);
    return found;
}

RECT ScreenRect(HWND window, RECT rc) {
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

class RowLine : public testing::TestWithParam<int> {};

TEST_P(RowLine, ATextKeepsClearOfTheEditAfterItAndTheEditsShareTheirLeftEdge) {
    const AtDpi dpi(GetParam());
    FormHarness h;
    TConfigForm& f = h.Start();
    ASSERT_EQ(f.CurrentDpi(), GetParam());
    f.Pages->SetActivePage(f.TemplatePage);
    ui::ProcessPendingMessages();
    TemplateEditor& t = f.Template();
    const std::pair<ui::CheckBox*, ui::Control*> rows[] = {{t.LineChecks[8], t.DividerEdit},
                                                           {t.LineChecks[9], t.ExtensionListEdit},
                                                           {t.LineChecks[10], t.AdditionalTextEdit},
                                                           {t.LineChecks[11], t.DepthEdit}};
    const int least = ui::Scale(4, GetParam()) - 1;
    for (const auto& [box, edit] : rows) {
        SCOPED_TRACE(test::Narrow(box->Text()));
        SIZE ideal{};
        ASSERT_TRUE(SendMessageW(box->Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
        const int textEnd = PhysicalBounds(*box).left + ideal.cx;
        EXPECT_GE(PhysicalBounds(*edit).left - textEnd, least);
        EXPECT_EQ(PhysicalBounds(*edit).left, PhysicalBounds(*t.DepthEdit).left);
    }
}

TEST_P(RowLine, TheLanguageFilesCaptionStandsOnTheLineOfTheListsText) {
    const AtDpi dpi(GetParam());
    FormHarness h;
    TConfigForm& f = h.Start();
    ui::ProcessPendingMessages();
    ui::DropDownList& list = *f.Language().LanguageList;
    list.Add(L"Deutsch.lng");  // the test's program folder has no language files
    list.SetItemIndex(0);
    ui::Control& caption = *GermanChildByKey(*f.GeneralBox, keys::LanguageFileLabel);
    SetForegroundWindow(f.Handle());
    RedrawWindow(f.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ui::ProcessPendingMessages();
    RECT captionRect{};
    GetClientRect(caption.Handle(), &captionRect);
    COMBOBOXINFO info{sizeof(info)};
    ASSERT_TRUE(GetComboBoxInfo(list.Handle(), &info));
    const std::optional<int> captionText = FirstDarkRow(ScreenRect(caption.Handle(), captionRect));
    const std::optional<int> listText = FirstDarkRow(ScreenRect(list.Handle(), info.rcItem));
    ASSERT_TRUE(captionText && listText) << "both texts are painted on the screen " << captionText.has_value() << listText.has_value();
    // Both begin with a capital of the same font: same top, same baseline.
    EXPECT_NEAR(*captionText, *listText, 1);
}

TEST_P(RowLine, AnEmptyStatusLineKeepsNoRoomAboveTheHint) {
    const AtDpi dpi(GetParam());
    FormHarness h;
    TConfigForm& f = h.Start();
    f.Pages->SetActivePage(f.WdxPage);
    ui::ProcessPendingMessages();
    WdxPluginPage& p = f.Plugins();
    ASSERT_TRUE(p.PluginStatusLabel->Text().empty());
    const int statusTop = PhysicalBounds(*p.PluginStatusLabel).top;
    EXPECT_FALSE(IsWindowVisible(p.PluginStatusLabel->Handle()));
    EXPECT_EQ(PhysicalBounds(*p.PluginNameHintLabel).top, statusTop);

    p.PluginStatusLabel->SetText(L"Eine Zeile Status.");
    ui::ProcessPendingMessages();
    EXPECT_TRUE(IsWindowVisible(p.PluginStatusLabel->Handle()));
    EXPECT_GE(PhysicalBounds(*p.PluginNameHintLabel).top, PhysicalBounds(*p.PluginStatusLabel).bottom);

    p.PluginStatusLabel->SetText(L"");
    ui::ProcessPendingMessages();
    EXPECT_EQ(PhysicalBounds(*p.PluginNameHintLabel).top, statusTop);
}

INSTANTIATE_TEST_SUITE_P(Dpi, RowLine, testing::Values(96, 144));

}  // namespace
}  // namespace folivex
