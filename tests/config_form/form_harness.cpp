/*
 * Creates, drives and inspects a TConfigForm from test code. A test that needs a language or
 * settings file writes it into the harness folder first, then calls Start, sends input, and checks
 * controls by translation key, bounds or screen pixels. The input functions end with
 * ui::ProcessPendingMessages, so queued effects are handled before the test's next check. Control
 * pointers returned by the lookups point into the form's control tree and must not be used after
 * Destroy.
 */
#include "form_harness.h"

#include <windowsx.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string_view>

#include "ui/dpi.h"

namespace folivex::test {

// Ends the form and handles its last messages while dialogs_ and dir_ still exist; members are
// destroyed only after this body.
FormHarness::~FormHarness() { Destroy(); }

TConfigForm& FormHarness::Start(std::vector<std::wstring> arguments) {
    // On a second Start the new form is constructed before the old one is destroyed, and
    // references to the old one then dangle.
    form_ = std::make_unique<TConfigForm>(dialogs_, TConfigFormInputs{dir_.Path(), std::move(arguments)});
    form_->Show();
    ui::ProcessPendingMessages();
    return *form_;
}

void FormHarness::Destroy() {
    // Repeating this is harmless, but Form() dereferences null until the next Start.
    form_.reset();
    ui::ProcessPendingMessages();
}

void ClickListItem(ui::ListBox& list, int index) {
    RECT item{};
    SendMessageW(list.Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    // LB_GETITEMRECT gives client coordinates, which is what the button messages expect, so the
    // centre of the entry needs no conversion.
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageW(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The list box tracks the mouse from button down and notifies its parent on button up, so both
    // messages are needed.
    SendMessageW(list.Handle(), WM_LBUTTONUP, 0, at);
    ui::ProcessPendingMessages();
}

void ChooseDropDownItem(ui::DropDownList& list, int index) {
    SendMessageW(list.Handle(), CB_SETCURSEL, index, 0);
    // CB_SETCURSEL changes the selection without notifying the parent, so CBN_SELCHANGE is sent by
    // hand in the form the control would use.
    SendMessageW(GetParent(list.Handle()), WM_COMMAND, MAKEWPARAM(list.Id(), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list.Handle()));
    ui::ProcessPendingMessages();
}

void MouseDown(ui::Control& control, ui::MouseButton button) {
    const UINT down = button == ui::MouseButton::Left    ? WM_LBUTTONDOWN
                      : button == ui::MouseButton::Right ? WM_RBUTTONDOWN
                                                         : WM_MBUTTONDOWN;
    SendMessageW(control.Handle(), down, 0, MAKELPARAM(3, 3));
    // A control may capture the mouse on button down, and with no button up following it would
    // keep it and receive later mouse input.
    ReleaseCapture();
    ui::ProcessPendingMessages();
}

void PressKey(UINT virtualKey) {
    HWND focus = GetFocus();
    // Posted rather than sent, so that the message loop sees the key and can translate it or use
    // it for navigation; a sent message would go straight to the window procedure.
    PostMessageW(focus, WM_KEYDOWN, virtualKey, 1);
    // Repeat count 1 with bits 30 and 31 set: the key was down before and is now being released.
    PostMessageW(focus, WM_KEYUP, virtualKey, 0xC0000001);
    ui::ProcessPendingMessages();
}

RECT PhysicalBounds(const ui::Control& control) {
    RECT rc{};
    GetWindowRect(control.Handle(), &rc);
    MapWindowPoints(HWND_DESKTOP, GetParent(control.Handle()), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

RECT ScaledBounds(int left, int top, int width, int height, int dpi) {
    const int l = ui::Scale(left, dpi), t = ui::Scale(top, dpi);
    // Left and width are scaled separately and then added; scaling left + width at once could
    // round the right edge differently.
    return RECT{l, t, l + ui::Scale(width, dpi), t + ui::Scale(height, dpi)};
}

void ExpectBounds(const std::vector<ExpectedBounds>& table, int dpi, const std::string& where) {
    for (const ExpectedBounds& e : table) {
        // A missing control is recorded as a failure and skipped, so the rest of the table is
        // still checked.
        if (!e.control) {
            ADD_FAILURE() << Narrow(e.name) << " not found " << where;
            continue;
        }
        RECT actual = PhysicalBounds(*e.control);
        const RECT expected = ScaledBounds(e.left, e.top, e.width, e.height, dpi);
        // Only the bottom edge is made equal. If the top is wrong, the height in the message is
        // off too: expected top 10, actual top 12 prints h -2.
        if (e.height == 0) actual.bottom = expected.bottom;
        EXPECT_EQ(Describe(actual), Describe(expected)) << Narrow(e.name) << " at " << dpi << " DPI " << where;
    }
}

namespace {
bool CarriesKey(const ui::Control& control, const TranslationKey& key) {
    const ui::TextKey* k = control.GetTextKey();
    // Section and key must both match, compared as characters and not as pointers.
    return k && std::wstring_view(k->section) == key.section && std::wstring_view(k->key) == key.key;
}
}  // namespace

ui::Control* ChildByKey(const ui::Container& parent, const TranslationKey& key) {
    for (ui::Control* child : parent.Children()) {
        if (CarriesKey(*child, key)) return child;
    }
    return nullptr;
}

std::vector<ui::Control*> ControlsByKey(ui::Container& root, const TranslationKey& key) {
    std::vector<ui::Control*> found;
    if (CarriesKey(root, key)) found.push_back(&root);
    for (ui::Control* child : root.Children()) {
        // A container is tested by the recursive call, as its root, so testing it here as well
        // would list it twice.
        if (auto* container = dynamic_cast<ui::Container*>(child)) {
            const std::vector<ui::Control*> inner = ControlsByKey(*container, key);
            found.insert(found.end(), inner.begin(), inner.end());
        } else if (CarriesKey(*child, key)) {
            found.push_back(child);
        }
    }
    return found;
}

ui::Control* GermanChildByKey(const ui::Container& parent, const TranslationKey& key) {
    ui::Control* child = ChildByKey(parent, key);
    // A missing child is returned as null without a failure, so the caller has to check for it.
    if (child) EXPECT_EQ(child->Text(), std::wstring(key.germanDefault)) << Narrow(key.key);
    return child;
}

std::string MarkerLanguageFile(const std::vector<TranslationKey>& keys,
                               const std::function<std::wstring(const TranslationKey&)>& marker,
                               const std::string& translation) {
    std::vector<std::wstring> order;
    std::map<std::wstring, std::string> sections;
    for (const TranslationKey& k : keys) {
        // Must come before the next line, whose operator[] creates the section. The map sorts by
        // name, so order keeps first appearance: keys from B, A, B write B with two lines, then A.
        if (!sections.count(k.section)) order.push_back(k.section);
        sections[k.section] += Narrow(k.key) + "=" + Narrow(marker(k)) + "\r\n";
    }
    std::string text = "[Translation]\r\n" + translation;
    for (const std::wstring& section : order) text += "[" + Narrow(section) + "]\r\n" + sections[section];
    return text;
}

std::string Describe(const RECT& rect) {
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", w " +
           std::to_string(rect.right - rect.left) + ", h " + std::to_string(rect.bottom - rect.top) + ")";
}

void BuildEveryPage(const TConfigForm& form) {
    (void)form.Template();
    (void)form.Import();
    (void)form.Plugins();
}

namespace {
void CollectControls(const ui::Container& parent, std::vector<ui::Control*>& out) {
    for (ui::Control* child : parent.Children()) {
        // A container is listed before its own descendants.
        out.push_back(child);
        if (auto* container = dynamic_cast<ui::Container*>(child)) CollectControls(*container, out);
    }
}
}  // namespace

std::vector<ui::Control*> ControlsOf(const ui::Container& parent) {
    std::vector<ui::Control*> controls;
    CollectControls(parent, controls);
    return controls;
}

void UseShippedLanguage(const FormHarness& h, const wchar_t* name, const std::string& moreSettings) {
    const std::wstring shipped = ShippedPath(L"lng\\" + std::wstring(name));
    CreateDirectoryW((h.Dir() / L"lng").c_str(), nullptr);
    // A failed copy leaves only this function, before the settings file is written; the calling
    // test goes on unless it checks for the failure.
    ASSERT_TRUE(CopyFileW(shipped.c_str(), (h.Dir() / (L"lng\\" + std::wstring(name))).c_str(), FALSE)) << Narrow(shipped);
    WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLanguage=" + Narrow(name) + "\r\n" + moreSettings);
}

std::string PseudoText(const std::string& text) {
    // Accented letters of Windows-1252 for the plain ones; what follows "&" or "%" stays.
    static const std::map<char, unsigned char> accented = {{'a', 0xE1}, {'e', 0xE9}, {'i', 0xED}, {'o', 0xF6},
                                                           {'u', 0xFC}, {'A', 0xC1}, {'E', 0xC9}, {'I', 0xCD},
                                                           {'O', 0xD6}, {'U', 0xDC}, {'n', 0xF1}, {'c', 0xE7}};
    std::string closing;
    std::string body = text;
    // Takes the closing colons and spaces off, in their order, so that the padding goes before
    // them: "Name: " splits into "Name" and ": ".
    while (!body.empty() && (body.back() == ':' || body.back() == ' ')) {
        closing.insert(closing.begin(), body.back());
        body.pop_back();
    }
    std::string out;
    size_t shown = 0;  // characters a user sees: the access-key mark is none
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        // The mark and the character after it are copied unchanged: "&O" counts as one visible
        // character, "%1" as two. A mark at the very end is treated as an ordinary character.
        if ((c == '&' || c == '%') && i + 1 < body.size()) {
            out += c;
            out += body[++i];
            shown += c == '&' ? 1 : 2;
            continue;
        }
        const auto found = accented.find(c);
        out += found == accented.end() ? c : static_cast<char>(found->second);
        ++shown;
    }
    // 40 % more, in words, so that a text that wraps still can.
    static const std::string padding = " \xDC" "b\xE9r l\xE4ng\xE9 w\xF6rt\xE9r x\xFF";
    // 1.4 times the visible length, rounded up; empty text stays empty. "&Open:" shows 4
    // characters, so wanted is 65 / 10 = 6 and two padding characters go before the colon.
    const size_t wanted = (shown * 14 + 9) / 10;
    for (size_t k = 0; shown < wanted; ++k, ++shown) out += padding[k % padding.size()];
    return out + closing;
}

void UsePseudoTranslation(const FormHarness& h, const std::string& moreSettings) {
    std::istringstream english(ReadBytes(ShippedPath(L"lng\\English.lng")));
    std::string file, line, section;
    while (std::getline(english, line)) {
        // getline splits at the line feed only; the carriage return would otherwise end up inside
        // the text and be doubled on writing.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') section = line;
        // Only what follows the first "=" is changed. Finding one also proves the line is not
        // empty, which front() relies on below.
        const size_t equals = line.find('=');
        // The language's own information stays as it is.
        if (equals != std::string::npos && line.front() != ';' && section != "[Translation]")
            line = line.substr(0, equals + 1) + PseudoText(line.substr(equals + 1));
        file += line + "\r\n";
    }
    CreateDirectoryW((h.Dir() / L"lng").c_str(), nullptr);
    WriteBytes(h.Dir() / L"lng\\Pseudo.lng", file);
    WriteBytes(h.DefaultSettingsPath(), "[Main]\r\nLanguage=Pseudo.lng\r\n" + moreSettings);
}

std::vector<DWORD> ScreenPixels(HWND hwnd, int* rowLength) {
    RECT window{}, rc{};
    GetWindowRect(hwnd, &window);
    const RECT display{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // Clips to the primary display. A window wholly outside it gives an empty rectangle, so the
    // row length is 0 and no pixels are returned.
    IntersectRect(&rc, &window, &display);
    if (rowLength) *rowLength = rc.right - rc.left;
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down, so the first pixel is the top left
    // one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
    // GDI may batch the copy; it has to be finished before the bitmap's memory is read directly.
    GdiFlush();
    const auto* first = static_cast<const DWORD*>(bits);
    // Copied out before DeleteObject frees the memory. At 32 bits a pixel the rows have no
    // padding, so they lie end to end.
    std::vector<DWORD> pixels(first, first + static_cast<size_t>(width) * height);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

void SaveShot(HWND hwnd, const std::string& name) {
    wchar_t folder[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"FOLIVEX_SHOTS", folder, MAX_PATH);
    // 0 means unset or empty; MAX_PATH or more means the value did not fit and folder cannot be
    // used.
    if (length == 0 || length >= MAX_PATH) return;
    int width = 0;
    std::vector<DWORD> pixels = ScreenPixels(hwnd, &width);
    // Nothing of the window is on the display, and the height below is found by dividing by width.
    if (width == 0) return;
    for (DWORD& pixel : pixels) pixel |= 0xFF000000u;  // the screen leaves alpha empty
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = -static_cast<LONG>(pixels.size() / width);
    info.biPlanes = 1;
    info.biBitCount = 32;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // The pixels start after both headers, 14 + 40 = 54 bytes; a 100 by 50 shot makes a file of 54
    // + 20000 = 20054 bytes.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size() * sizeof(DWORD));
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    bytes.append(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(DWORD));
    // The name is widened character by character, so it should be plain ASCII.
    WriteBytes(std::wstring(folder, length) + L"\\" + std::wstring(name.begin(), name.end()) + L".bmp", bytes);
}

}  // namespace folivex::test
