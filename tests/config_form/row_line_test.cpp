// Rows in line, on the screen at 96 and 144 DPI: every caption beside an edit or a drop-down
// (a label, a check box, a radio button) has its text on the line of that control's text; a
// column's captions keep clear of the edits after them, which share their left edge; and a
// status line without a text keeps no room.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "form_harness.h"
#include "language_catalog/translation_keys.h"
#include "ui/access_keys.h"
#include "ui/dpi.h"

namespace folivex {
namespace {

using test::FormHarness;
using test::GermanChildByKey;
using test::Narrow;
using test::PhysicalBounds;

struct AtDpi {
    explicit AtDpi(int dpi) { ui::SetDpiOverride(dpi); }
    ~AtDpi() { ui::SetDpiOverride(0); }
};

// A rectangle of the screen as it shows now.
struct Shot {
    explicit Shot(RECT rc) : area(rc), width(rc.right - rc.left), pixels(static_cast<size_t>(width) * (rc.bottom - rc.top)) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(info.bmiHeader), width, -(rc.bottom - rc.top), 1, 32};
        void* bits = nullptr;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, rc.bottom - rc.top, screen, rc.left, rc.top, SRCCOPY);
        GdiFlush();
        std::copy_n(static_cast<const DWORD*>(bits), pixels.size(), pixels.begin());
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    // A pixel of the text: far from the background, the colour of the rectangle's corner.
    bool Ink(int x, int y) const {
        const auto channel = [](DWORD c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
        const DWORD c = pixels[static_cast<size_t>(y - area.top) * width + (x - area.left)], back = pixels.back();
        int distance = 0;
        for (int shift : {0, 8, 16}) distance += std::abs(channel(c, shift) - channel(back, shift));
        return distance > 200;
    }
    RECT area;
    int width;
    std::vector<DWORD> pixels;
};

RECT OnScreen(HWND hwnd, RECT rc) {
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Where a control shows its text: a box's or circle's caption right of its glyph, a closed
// list's in its field, an edit's inside its frame, a label's in its client area.
RECT TextArea(const ui::Control& control) {
    RECT rc{};
    GetClientRect(control.Handle(), &rc);
    if (dynamic_cast<const ui::ClickableControl*>(&control)) {
        SIZE ideal{};
        SendMessageW(control.Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
        HDC dc = GetDC(control.Handle());
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control.Handle(), WM_GETFONT, 0, 0)));
        const std::wstring text = ui::WithoutAccessKey(control.Text());
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(control.Handle(), dc);
        rc.left = ideal.cx - extent.cx - 1;
    } else if (COMBOBOXINFO info{sizeof(info)}; GetComboBoxInfo(control.Handle(), &info)) {
        rc = info.rcItem;
    }
    return OnScreen(control.Handle(), rc);
}

// The top row of the ink of a text's first letter: the two controls show the same text in
// one font, so the same top means the same baseline.
int FirstLetterTop(const ui::Control& control, const std::wstring& text) {
    const RECT area = TextArea(control);
    const Shot shot(area);
    int first = -1;
    for (int x = area.left; x < area.right && first < 0; ++x)
        for (int y = area.top; y < area.bottom && first < 0; ++y)
            if (shot.Ink(x, y)) first = x;
    if (first < 0) return -1;
    HDC dc = GetDC(control.Handle());
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control.Handle(), WM_GETFONT, 0, 0)));
    SIZE letter{};
    GetTextExtentPoint32W(dc, text.c_str(), 1, &letter);
    SelectObject(dc, old);
    ReleaseDC(control.Handle(), dc);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = first; x < std::min<int>(first + letter.cx - 1, area.right); ++x)
            if (shot.Ink(x, y)) return y;
    return -1;
}

struct Beside {
    ui::Control* caption;
    ui::Control* control;  // an edit, a memo or a drop-down list
};

// Every caption of the four pages that stands beside an edit or a drop-down list.
std::vector<std::pair<ui::Page*, std::vector<Beside>>> CaptionsBesideTheirControls(TConfigForm& f) {
    TemplateEditor& t = f.Template();
    ui::ScrollBox& tb = *f.TemplateBox;
    std::vector<Beside> templatePage = {
        {GermanChildByKey(tb, keys::SchemeNameLabel), t.SchemeNameEdit},
        {t.ExtensionLabel, t.ExtensionEdit},
        {t.LineChecks[8], t.DividerEdit},
        {t.LineChecks[9], t.ExtensionListEdit},
        {t.LineChecks[10], t.AdditionalTextEdit},
        {t.AddEveryLabel, t.IntervalEdit},
        {t.LinesLabel, t.IntervalEdit},
        {t.LineChecks[11], t.DepthEdit},
        {GermanChildByKey(tb, keys::LevelsLabel), t.DepthEdit},
        {t.AddCounterCheck, t.CounterLengthEdit},
        {t.CounterStartRadio, t.CounterLengthEdit},
        {t.CounterEndRadio, t.CounterLengthEdit},
        {t.StrReplaceCheck, t.ReplaceFromEdit},
        {GermanChildByKey(tb, keys::ReplaceByLabel), t.ReplaceToEdit},
        {GermanChildByKey(tb, keys::ReplaceLabel), t.ReplaceToEdit},
    };
    for (size_t line = 0; line < t.LineMemos.size(); ++line) templatePage.push_back({t.LineChecks[line], t.LineMemos[line]});
    ImportView& i = f.Import();
    std::vector<Beside> importPage = {{GermanChildByKey(*f.ImportBox, keys::HostIniLabel), i.TcIniEdit},
                                      {GermanChildByKey(*f.ImportBox, keys::SchemeNameLabel), i.ImportNameEdit}};
    const TranslationKey* previews[] = {&keys::PreviewBeforeLabel, &keys::PreviewNameLabel, &keys::PreviewBetweenLabel,
                                        &keys::PreviewInfoLabel, &keys::PreviewAfterLabel};
    for (size_t line = 0; line < i.PreviewEdits.size(); ++line)
        importPage.push_back({GermanChildByKey(*i.PreviewGroup, *previews[line]), i.PreviewEdits[line]});
    return {
        {f.GeneralPage,
         {{GermanChildByKey(*f.GeneralBox, keys::LanguageFileLabel), f.Language().LanguageList},
          {GermanChildByKey(*f.WdxSettings().WdxGroup, keys::WdxFolderLabel), f.WdxSettings().WdxFolderEdit},
          {GermanChildByKey(*f.WdxSettings().WdxGroup, keys::SchemeFileLabel), f.WdxSettings().SchemeFileEdit}}},
        {f.TemplatePage, templatePage},
        {f.ImportPage, importPage},
        {f.WdxPage,
         {{GermanChildByKey(*f.WdxBox, keys::PluginNameLabel), f.Plugins().PluginNameEdit},
          {GermanChildByKey(*f.WdxBox, keys::PluginFileLabel), f.Plugins().PluginFileEdit}}},
    };
}

// Shows the caption's text in the control beside it.
void ShowIn(ui::Control& control, const std::wstring& text) {
    if (auto* list = dynamic_cast<ui::DropDownList*>(&control)) {
        list->Add(text);
        list->SetItemIndex(list->Count() - 1);
    } else {
        control.SetText(text);
    }
}

void Paint(TConfigForm& f) {
    RedrawWindow(f.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ui::ProcessPendingMessages();
}

class RowLine : public testing::TestWithParam<int> {};

TEST_P(RowLine, EveryCaptionBesideAnEditOrAListHasItsTextOnTheLineOfThatControlsText) {
    const AtDpi dpi(GetParam());
    FormHarness h;
    TConfigForm& f = h.Start();
    ASSERT_EQ(f.CurrentDpi(), GetParam());
    test::BuildEveryPage(f);
    SetForegroundWindow(f.Handle());
    f.Pages->SetActivePage(f.TemplatePage);
    ui::ProcessPendingMessages();
    for (ui::CheckBox* box : f.Template().LineChecks)  // their editors enabled, with dark text
        if (!box->Checked()) box->Click();
    for (auto& [page, pairs] : CaptionsBesideTheirControls(f)) {
        f.Pages->SetActivePage(page);
        ui::ProcessPendingMessages();
        for (const Beside& b : pairs) {
            ASSERT_TRUE(b.caption && b.control);
            const std::wstring text = ui::WithoutAccessKey(b.caption->Text());
            SCOPED_TRACE(Narrow(text));
            ShowIn(*b.control, text);
            // In sight (the page scrolls to the focus), neither of them focused.
            b.control->SetFocus();
            f.Pages->SetFocus();
            Paint(f);
            const int caption = FirstLetterTop(*b.caption, text), control = FirstLetterTop(*b.control, text);
            ASSERT_GE(caption, 0) << "the caption shows on the screen";
            ASSERT_GE(control, 0) << "the control shows the text on the screen";
            EXPECT_EQ(caption, control);
        }
    }
}

TEST_P(RowLine, ACaptionOfTheColumnKeepsClearOfItsEditAndTheEditsShareTheirLeftEdge) {
    const AtDpi dpi(GetParam());
    FormHarness h;
    TConfigForm& f = h.Start();
    f.Pages->SetActivePage(f.TemplatePage);
    ui::ProcessPendingMessages();
    TemplateEditor& t = f.Template();
    const std::pair<ui::ClickableControl*, ui::Control*> rows[] = {
        {t.LineChecks[8], t.DividerEdit},  {t.LineChecks[9], t.ExtensionListEdit}, {t.LineChecks[10], t.AdditionalTextEdit},
        {t.LineChecks[11], t.DepthEdit},   {t.AddCounterCheck, t.CounterLengthEdit}, {t.StrReplaceCheck, t.ReplaceFromEdit},
        {t.LineChecks[0], t.LineMemos[0]}, {t.LineChecks[4], t.LineMemos[4]}};
    const int least = ui::Scale(4, GetParam()) - 1;
    for (const auto& [box, edit] : rows) {
        SCOPED_TRACE(Narrow(box->Text()));
        SIZE ideal{};
        ASSERT_TRUE(SendMessageW(box->Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
        EXPECT_GE(PhysicalBounds(*edit).left - (PhysicalBounds(*box).left + ideal.cx), least);
        EXPECT_EQ(PhysicalBounds(*edit).left, PhysicalBounds(*t.DepthEdit).left);
    }
}

// The hint under line 5 and the status line of the plugin page: while they show nothing, what
// follows stands where it would without them.
TEST_P(RowLine, AnEmptyHintOrStatusLineKeepsNoRoom) {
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

    f.Pages->SetActivePage(f.TemplatePage);
    ui::ProcessPendingMessages();
    TemplateEditor& t = f.Template();
    const int gap = PhysicalBounds(*t.LineMemos[6]).top - PhysicalBounds(*t.LineMemos[5]).bottom;
    const int sixth = PhysicalBounds(*t.LineMemos[5]).top;
    EXPECT_EQ(sixth - PhysicalBounds(*t.LineMemos[4]).bottom, gap) << "under line 5 as under the others";
    t.FieldLineHint->SetText(L"Ein Hinweis.");
    ui::ProcessPendingMessages();
    EXPECT_GE(PhysicalBounds(*t.LineMemos[5]).top, PhysicalBounds(*t.FieldLineHint).bottom);
    t.FieldLineHint->SetText(L"");
    ui::ProcessPendingMessages();
    EXPECT_EQ(PhysicalBounds(*t.LineMemos[5]).top, sixth);
}

INSTANTIATE_TEST_SUITE_P(Dpi, RowLine, testing::Values(96, 144));

}  // namespace
}  // namespace folivex
