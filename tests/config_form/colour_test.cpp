// The window in the system's colours: with a distinct marker colour set for each element's text
// and background, every visible control of every page paints its client area in the colours
// of its state, with visual styles off (as Windows turns them off in high contrast) and on.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "form_harness.h"
#include "ui/access_keys.h"

namespace folivex {
namespace {

using test::FormHarness;
using test::Narrow;

// The marker colours: none is black or white, and each differs from the others.
struct Marker {
    int element;
    COLORREF colour;
};
const Marker kMarkers[] = {
    {COLOR_WINDOW, RGB(0, 0, 112)},         {COLOR_WINDOWTEXT, RGB(255, 255, 0)},
    {COLOR_BTNFACE, RGB(112, 0, 0)},        {COLOR_BTNTEXT, RGB(0, 255, 255)},
    {COLOR_GRAYTEXT, RGB(0, 176, 0)},       {COLOR_HIGHLIGHT, RGB(176, 0, 176)},
    {COLOR_HIGHLIGHTTEXT, RGB(255, 192, 160)}, {COLOR_HOTLIGHT, RGB(255, 128, 0)},
    {COLOR_BTNSHADOW, RGB(80, 80, 80)},     {COLOR_BTNHIGHLIGHT, RGB(200, 200, 200)},
    {COLOR_3DDKSHADOW, RGB(40, 40, 40)},    {COLOR_3DLIGHT, RGB(150, 150, 150)},
    {COLOR_WINDOWFRAME, RGB(20, 20, 20)},
};

// Sets the marker colours for the test's life and puts the system's back after it.
class MarkerColours {
public:
    MarkerColours() {
        for (const Marker& m : kMarkers) {
            elements_.push_back(m.element);
            saved_.push_back(GetSysColor(m.element));
            colours_.push_back(m.colour);
        }
        SetSysColors(static_cast<int>(elements_.size()), elements_.data(), colours_.data());
    }
    ~MarkerColours() { SetSysColors(static_cast<int>(elements_.size()), elements_.data(), saved_.data()); }

private:
    std::vector<int> elements_;
    std::vector<COLORREF> saved_, colours_;
};

// Screen pixels hold 0x00RRGGBB.
DWORD Pixel(COLORREF colour) { return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour); }
DWORD SystemPixel(int element) { return Pixel(GetSysColor(element)); }

std::string ElementName(DWORD pixel) {
    static const std::map<int, const char*> names = {
        {COLOR_WINDOW, "window"},       {COLOR_WINDOWTEXT, "window text"}, {COLOR_BTNFACE, "button face"},
        {COLOR_BTNTEXT, "button text"}, {COLOR_GRAYTEXT, "grey text"},     {COLOR_HIGHLIGHT, "highlight"},
        {COLOR_HIGHLIGHTTEXT, "highlight text"}, {COLOR_HOTLIGHT, "hot light"}};
    for (const auto& [element, name] : names)
        if (SystemPixel(element) == pixel) return name;
    char hex[16];
    snprintf(hex, sizeof(hex), "#%06lX", static_cast<unsigned long>(pixel));
    return hex;
}

// What a control's client area shows, as far as the page lets it be seen.
struct Shown {
    std::map<DWORD, int> counts;
    int total = 0;
    DWORD Background() const {
        return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    }
    int Count(DWORD pixel) const {
        const auto it = counts.find(pixel);
        return it == counts.end() ? 0 : it->second;
    }
};

// A group box's own painting is its caption's band; below it, its controls paint.
Shown ShownPixels(const ui::Control& control, HWND page) {
    RECT client{}, visible{}, area{};
    GetClientRect(control.Handle(), &client);
    if (dynamic_cast<const ui::GroupBox*>(&control)) {
        HDC dc = GetDC(control.Handle());
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control.Handle(), WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(control.Handle(), dc);
        client.bottom = metrics.tmHeight;
    }
    MapWindowPoints(control.Handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    GetClientRect(page, &visible);
    MapWindowPoints(page, HWND_DESKTOP, reinterpret_cast<POINT*>(&visible), 2);
    IntersectRect(&area, &client, &visible);
    Shown shown;
    int width = 0;
    RECT window{};
    GetWindowRect(GetAncestor(control.Handle(), GA_ROOT), &window);
    const std::vector<DWORD> pixels = test::ScreenPixels(GetAncestor(control.Handle(), GA_ROOT), &width);
    for (long y = area.top; y < area.bottom; ++y) {
        for (long x = area.left; x < area.right; ++x) {
            const size_t at = static_cast<size_t>(y - window.top) * width + static_cast<size_t>(x - window.left);
            if (at < pixels.size()) ++shown.counts[pixels[at] & 0xFFFFFF], ++shown.total;
        }
    }
    return shown;
}

std::string NameOf(const ui::Control& control) {
    char cls[64]{};
    GetClassNameA(control.Handle(), cls, sizeof(cls));
    return std::string(cls) + " \"" + Narrow(control.Text()) + "\"";
}

// The colours a control paints in, as system colour elements: its background, and the text
// it shows (none for a control without text).
struct Colours {
    int background;
    int text;  // -1: shows no text
};

Colours ExpectedColours(const ui::Control& control) {
    const bool enabled = control.Enabled();
    const bool hasText = !ui::WithoutAccessKey(control.Text()).empty();
    const int caption = enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    if (auto* edit = dynamic_cast<const ui::Edit*>(&control)) {
        const bool readOnly = GetWindowLongW(control.Handle(), GWL_STYLE) & ES_READONLY;
        return {readOnly ? COLOR_BTNFACE : static_cast<int>(edit->Color()), hasText ? caption : -1};
    }
    if (dynamic_cast<const ui::Button*>(&control))
        return {COLOR_BTNFACE, hasText ? (enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT) : -1};
    // The system's link colour: hot light, or highlight where the common controls take that.
    if (dynamic_cast<const ui::Link*>(&control)) return {COLOR_BTNFACE, COLOR_HOTLIGHT};
    if (auto* list = dynamic_cast<const ui::ListBox*>(&control))
        return {COLOR_WINDOW, list->Count() > 1 ? COLOR_WINDOWTEXT : -1};
    if (auto* list = dynamic_cast<const ui::DropDownList*>(&control))
        return {COLOR_WINDOW, list->ItemIndex() >= 0 ? COLOR_WINDOWTEXT : -1};
    return {COLOR_BTNFACE, hasText ? caption : -1};  // labels, check boxes, radio buttons, group boxes
}

// Controls whose face a theme draws (with visual styles on, its colours are the theme's).
bool ThemeDrawn(const ui::Control& control) {
    return dynamic_cast<const ui::ClickableControl*>(&control) || dynamic_cast<const ui::DropDownList*>(&control);
}

BOOL CALLBACK Unthemed(HWND hwnd, LPARAM) {
    SetWindowTheme(hwnd, L" ", L" ");
    return TRUE;
}

// Every control of each page and of the bottom bar, with a scheme whose lines are partly on
// (the others greyed), known plugins, column sets and a language.
// The common controls read the system's colours when they are loaded; this test program loaded
// them before it set its markers, as a program started in a high-contrast scheme would not.
void TellTheCommonControlsTheColours() {
    HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SendMessageW(tabs, WM_SYSCOLORCHANGE, 0, 0);
    DestroyWindow(tabs);
}

TEST(Colours, EveryControlPaintsInTheSystemColoursOfItsState) {
    struct Case {
        const char* name;
        bool startedInScheme;  // else switched to while the window is open
        bool visualStyles;
    };
    const Case cases[] = {{"started in the scheme", true, false},
                          {"switched to while open", false, false},
                          {"switched to while open, visual styles on", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool visualStyles = c.visualStyles;
        std::optional<MarkerColours> markers;
        if (c.startedInScheme) {
            markers.emplace();
            TellTheCommonControlsTheColours();
        }
        FormHarness h;
        test::UseShippedLanguage(h, L"Deutsch.lng",
                                 "LastScheme=Muster\r\nMaskEditBox=1\r\nTCIni=wincmd.ini\r\n"
                                 "[PluginList]\r\nzeta.wdx=C:\\p\\zeta.wdx\r\nalpha.wdx64=C:\\p\\alpha.wdx64\r\n");
        test::WriteBytes(h.Dir() / L"Scheme.ini",
                         "[Muster]\r\nUse=acegik\r\nHeader=Kopf\r\nBefore=Davor\r\nName=%N\r\nBetween=zwischen\r\n"
                         "WdxInfo=@Mod=size@zeta.wdx\r\nAfter=danach\r\nDirectoryText=Ordner\r\nFooter=Fuss\r\n"
                         "Divider=Trenner\r\nExtensionList=*.txt\r\nAdditionalText=Text\r\nIntervalNbr=5\r\n"
                         "DisplayComment=Ein Kommentar\r\n[Zweite]\r\nUse=a\r\nHeader=x\r\n");
        test::WriteBytes(h.Dir() / L"wincmd.ini",
                         "[CustomFields]\r\nTitles=Satz_A|Satz_B\r\nWidths1=100\r\nContents1=[=tc.size]\r\n"
                         "Widths2=100\r\nContents2=[=tc.name]\r\n");
        TConfigForm& f = h.Start();
        test::BuildEveryPage(f);
        if (!markers) markers.emplace();
        if (!visualStyles) {
            SetWindowTheme(f.Handle(), L" ", L" ");
            EnumChildWindows(f.Handle(), Unthemed, 0);
        }
        for (ui::ScrollBox* box : {f.GeneralBox, f.TemplateBox, f.ImportBox, f.WdxBox}) {
            const std::string page = Narrow(ui::WithoutAccessKey(box->Parent()->Text()));
            SCOPED_TRACE(page);
            f.Pages->SetActivePage(static_cast<ui::Page*>(box->Parent()));
            f.Pages->SetFocus();  // no control of the page shows the focus
            RedrawWindow(f.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            ui::ProcessPendingMessages();
            test::SaveShot(f.Handle(), std::string("colours-") + (c.startedInScheme ? "started-" : "switched-") +
                                           (visualStyles ? "styles-" : "classic-") + page);
            std::vector<ui::Control*> controls = test::ControlsOf(*box);
            if (box == f.GeneralBox) controls.insert(controls.end(), {f.OkButton, f.CancelButton, f.AboutButton});
            for (ui::Control* control : controls) {
                if (!IsWindowVisible(control->Handle()) || dynamic_cast<ui::ScrollBox*>(control)) continue;
                if (visualStyles && ThemeDrawn(*control)) continue;
                // A link takes the colour it is drawn in when it is made (so Wine's does).
                if (!c.startedInScheme && dynamic_cast<ui::Link*>(control)) continue;
                if (control->Parent() != f.BottomPanel) {
                    box->ScrollIntoView(*control);
                    UpdateWindow(box->Handle());
                    ui::ProcessPendingMessages();
                }
                const Shown shown = ShownPixels(*control, control->Parent() == f.BottomPanel ? f.BottomPanel->Handle()
                                                                                              : box->Handle());
                if (shown.total == 0) continue;
                const Colours expected = ExpectedColours(*control);
                const std::string name = NameOf(*control);
                EXPECT_EQ(ElementName(shown.Background()), ElementName(SystemPixel(expected.background))) << name;
                if (expected.text < 0) continue;
                int text = shown.Count(SystemPixel(expected.text));
                if (expected.text == COLOR_HOTLIGHT) text += shown.Count(SystemPixel(COLOR_HIGHLIGHT));
                EXPECT_GT(text, 0) << name << " shows no text in " << ElementName(SystemPixel(expected.text));
            }
            box->ScrollTo(0);
        }
    }
}

}  // namespace
}  // namespace folivex
