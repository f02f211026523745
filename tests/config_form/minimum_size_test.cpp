// The window at its default and its minimum size, at 96 and 144 DPI, in both shipped languages
// and in a pseudo-translation 40 % longer: every page fits its width (no horizontal scroll
// bar), every control lies on its page and clear of the vertical bar, none overlaps another,
// and every caption fits its control.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "form_harness.h"
#include "ui/access_keys.h"
#include "ui/dpi.h"

namespace folivex {
namespace {

using test::Describe;
using test::FormHarness;
using test::Narrow;

struct ResetDpi {
    ~ResetDpi() { ui::SetDpiOverride(0); }
};

std::string NameOf(const ui::Control& control) {
    char cls[64]{};
    GetClassNameA(control.Handle(), cls, sizeof(cls));
    return std::string(cls) + " \"" + Narrow(control.Text()) + "\"";
}

// A window's rectangle in the client coordinates of another window.
RECT RectIn(HWND window, HWND in) {
    RECT rc{};
    GetWindowRect(window, &rc);
    MapWindowPoints(HWND_DESKTOP, in, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// What a control shows on its parent, in physical pixels of the parent's client area: a
// one-line label no more than its text.
RECT ShownRect(const ui::Control& control, int dpi) {
    RECT rc = RectIn(control.Handle(), GetParent(control.Handle()));
    rc.right = std::min<long>(rc.right, rc.left + ui::Scale(control.ExtentWidth(), dpi));
    return rc;
}

// The size of a caption drawn in the control's font (access-key marks taken out where the
// control shows them), on one line or wrapped to a width.
SIZE TextSize(const ui::Control& control, int wrapWidth = 0) {
    wchar_t cls[32]{};
    GetClassNameW(control.Handle(), cls, 32);
    std::wstring text = control.Text();
    HWND hwnd = control.Handle();
    HDC dc = GetDC(hwnd);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
    RECT rc{0, 0, wrapWidth, 0};
    const bool noPrefix = lstrcmpiW(cls, L"Static") == 0 && (GetWindowLongW(hwnd, GWL_STYLE) & SS_NOPREFIX);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc,
              DT_CALCRECT | (wrapWidth ? DT_WORDBREAK : DT_SINGLELINE) | (noPrefix ? DT_NOPREFIX : 0));
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// Whether the control's caption shows whole in it; the reason when it does not.
std::string CaptionCut(const ui::Control& control, int dpi) {
    wchar_t cls[32]{};
    GetClassNameW(control.Handle(), cls, 32);
    RECT client{};
    GetClientRect(control.Handle(), &client);
    if (control.Text().empty()) return {};
    const LONG style = GetWindowLongW(control.Handle(), GWL_STYLE);
    long room = client.right;
    if (lstrcmpiW(cls, L"Static") == 0) {
        if ((style & SS_TYPEMASK) == SS_LEFT) {
            const SIZE wrapped = TextSize(control, client.right);
            return wrapped.cy <= client.bottom ? std::string()
                                               : "its wrapped text is " + std::to_string(wrapped.cy) + " high";
        }
    } else if (lstrcmpiW(cls, L"Button") == 0) {
        if ((style & BS_TYPEMASK) == BS_GROUPBOX) {
            room -= ui::Scale(16, dpi);  // the frame's corner before the caption and after it
        } else {
            // The button's own measure of what its face, box or circle and caption need.
            SIZE ideal{};
            SendMessageW(control.Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
            return ideal.cx > 0 && ideal.cx <= client.right
                       ? std::string()
                       : "it needs " + std::to_string(ideal.cx) + " of " + std::to_string(client.right) + " pixels";
        }
    } else if (lstrcmpiW(cls, L"SysLink") != 0) {
        return {};  // an input shows data, not a caption
    }
    const SIZE text = TextSize(control);
    return text.cx <= room ? std::string()
                           : "its text needs " + std::to_string(text.cx) + " of " + std::to_string(room) + " pixels";
}

constexpr const wchar_t* kPseudo = L"Pseudo";

struct Case {
    int dpi;
    const wchar_t* language;  // a shipped file, or kPseudo
    bool minimum;             // at the minimum size, else as the window opens
};

// Each page of the window, as it first shows.
TEST(WindowFit, EveryPageFitsItsWidthWithNothingCutOrOverlapping) {
    std::vector<Case> cases;
    for (bool minimum : {false, true})
        for (int dpi : {96, 144})
            for (const wchar_t* language : {L"Deutsch.lng", L"English.lng", kPseudo}) cases.push_back({dpi, language, minimum});
    ResetDpi reset;
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.dpi) + " DPI, " + Narrow(c.language) +
                                  (c.minimum ? ", minimum size" : ", default size");
        SCOPED_TRACE(where);
        ui::SetDpiOverride(c.dpi);
        FormHarness h;
        if (c.language == kPseudo)
            test::UsePseudoTranslation(h);
        else
            test::UseShippedLanguage(h, c.language);
        TConfigForm& f = h.Start();
        test::BuildEveryPage(f);
        if (c.minimum) {
            f.SetSize(1, 1);  // the minimum size holds
            ui::ProcessPendingMessages();
            RECT window{};
            GetWindowRect(f.Handle(), &window);
            ASSERT_EQ(window.right - window.left, ui::Scale(f.MinimumWidth(), c.dpi));
            ASSERT_EQ(window.bottom - window.top, ui::Scale(f.MinimumHeight(), c.dpi));
        }

        for (ui::ScrollBox* box : {f.GeneralBox, f.TemplateBox, f.ImportBox, f.WdxBox}) {
            const std::string page = Narrow(ui::WithoutAccessKey(box->Parent()->Text()));
            SCOPED_TRACE(page);
            f.Pages->SetActivePage(static_cast<ui::Page*>(box->Parent()));
            ui::ProcessPendingMessages();
            test::SaveShot(f.Handle(), std::string(c.minimum ? "minimum-" : "default-") + std::to_string(c.dpi) + "-" + Narrow(c.language) + "-" + page);
            const ui::Control* rightmost = nullptr;
            long right = 0;
            for (ui::Control* control : box->Children()) {
                const RECT shown = ShownRect(*control, c.dpi);
                if (IsWindowVisible(control->Handle()) && shown.right > right) right = shown.right, rightmost = control;
            }
            EXPECT_FALSE(box->HorizontalScrollBarShown())
                << "the rightmost control, " << (rightmost ? NameOf(*rightmost) : "none") << ", ends at " << right;
            for (ui::Control* control : test::ControlsOf(*box)) {
                if (!IsWindowVisible(control->Handle())) continue;
                // The focus (as Tab moves it) never scrolls the page sideways.
                if (GetWindowLongW(control->Handle(), GWL_STYLE) & WS_TABSTOP) {
                    control->SetFocus();
                    EXPECT_EQ(box->HorizontalScrollOffset(), 0) << "focus on " << NameOf(*control);
                }
                // On its parent's client area (a group box's frame included), and, on the page,
                // left of the vertical bar; the page scrolls only vertically.
                const RECT shown = ShownRect(*control, c.dpi);
                RECT area{};
                GetClientRect(GetParent(control->Handle()), &area);
                if (control->Parent() == box) area.top = shown.top, area.bottom = shown.bottom;
                EXPECT_TRUE(shown.left >= area.left && shown.right <= area.right && shown.top >= area.top &&
                            shown.bottom <= area.bottom)
                    << NameOf(*control) << " at " << Describe(shown) << " outside " << Describe(area);
                const std::string cut = CaptionCut(*control, c.dpi);
                EXPECT_TRUE(cut.empty()) << NameOf(*control) << " is cut: " << cut;
            }
            std::vector<const ui::Container*> parents = {box};
            for (ui::Control* control : test::ControlsOf(*box))
                if (auto* group = dynamic_cast<const ui::Container*>(control)) parents.push_back(group);
            for (const ui::Container* parent : parents) {
                const auto& children = parent->Children();
                for (size_t i = 0; i < children.size(); ++i) {
                    for (size_t j = i + 1; j < children.size(); ++j) {
                        if (!IsWindowVisible(children[i]->Handle()) || !IsWindowVisible(children[j]->Handle())) continue;
                        const RECT a = ShownRect(*children[i], c.dpi), b = ShownRect(*children[j], c.dpi);
                        RECT overlap{};
                        EXPECT_FALSE(IntersectRect(&overlap, &a, &b))
                            << NameOf(*children[i]) << " " << Describe(a) << " overlaps " << NameOf(*children[j]) << " "
                            << Describe(b);
                    }
                }
            }
        }
    }
}

// A caption wider than the window at its least size: the window's minimum grows with it, and at
// that minimum the caption shows whole, the page still without a horizontal scroll bar.
TEST(WindowFit, TheMinimumWidthFollowsTheWidestCaption) {
    FormHarness h;
    std::string file = test::ReadBytes(test::ShippedPath(L"lng\\English.lng"));
    const std::string line = "CheckBox15=&Assign templates to extensions";
    const size_t at = file.find(line);
    ASSERT_NE(at, std::string::npos);
    std::string caption = "&Assign";
    while (caption.size() < 160) caption += " templates to extensions";
    file.replace(at, line.size(), "CheckBox15=" + caption);
    CreateDirectoryW((h.Dir() / L"lng").c_str(), nullptr);
    test::WriteBytes(h.Dir() / L"lng\\Wide.lng", file);
    test::WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLanguage=Wide.lng\r\n");
    TConfigForm& f = h.Start();
    ui::CheckBox& box = *f.Options().AssocSchemExtCheck;
    ASSERT_GT(box.NeededWidth(), 790);
    EXPECT_GT(f.MinimumWidth(), 790);
    f.SetSize(1, 1);
    ui::ProcessPendingMessages();
    RECT window{};
    GetWindowRect(f.Handle(), &window);
    EXPECT_EQ(window.right - window.left, ui::Scale(f.MinimumWidth(), f.CurrentDpi()));
    EXPECT_FALSE(f.GeneralBox->HorizontalScrollBarShown());
    const std::string cut = CaptionCut(box, f.CurrentDpi());
    EXPECT_TRUE(cut.empty()) << cut;
}

}  // namespace
}  // namespace folivex
