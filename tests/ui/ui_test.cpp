// The window layer on the test display: the exception boundary, the scroll box, the memo's
// scroll bar, radio groups, drop-down lists, bold labels and the real input box.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "config_model/error.h"
#include "scripted_dialogs.h"
#include "screen_reader.h"
#include "form_harness.h"
#include "test_support.h"
#include "ui/access_keys.h"
#include "ui/containers.h"
#include "ui/controls.h"
#include "ui/dpi.h"
#include "ui/field_box.h"
#include "ui/form.h"
#include "ui/input_box.h"

#include <commctrl.h>

namespace folivex::ui {
namespace {

using test::Narrow;
using test::ScriptedDialogs;

struct Window {
    ScriptedDialogs dialogs;
    Form form{dialogs};
    Window(int width, int height) {
        form.SetSize(width, height);
        form.Show();
        ProcessPendingMessages();
    }
};

TEST(UiErrorBoundary, AnUncaughtErrorIsShownWithItsTextAndTheWindowGoesOn) {
    Window w(400, 300);
    auto* failing = w.form.Make<Button>(w.form, L"Fehler", 10, 10, 100, 29);
    auto* plain = w.form.Make<Button>(w.form, L"Laufzeit", 10, 50, 100, 29);
    auto* working = w.form.Make<Button>(w.form, L"Geht", 10, 90, 100, 29);
    int runs = 0;
    failing->onClick = [] { throw Error(L"Datei „a.ini“ fehlt: Zugriff verweigert"); };
    plain->onClick = [] { throw std::runtime_error("Grö\xc3\x9f" "e"); };  // UTF-8 in what()
    working->onClick = [&runs] { ++runs; };

    w.dialogs.ExpectMessage(MessageKind::Error, L"Datei „a.ini“ fehlt: Zugriff verweigert");
    w.dialogs.ExpectMessage(MessageKind::Error, L"Größe");
    failing->Click();
    plain->Click();
    working->Click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(w.form.IsClosed());
    EXPECT_TRUE(w.dialogs.AllAnswered());
}

TEST(UiScrollBox, ShowsEachBarOnlyWhileTheContentIsLargerAndTheWheelScrollsIt) {
    Window w(400, 300);
    auto* box = w.form.Make<ScrollBox>(w.form);
    auto* top = w.form.Make<Edit>(*box, 10, 10, 100, 25);
    EXPECT_FALSE(box->ScrollBarShown());
    EXPECT_FALSE(box->HorizontalScrollBarShown());
    auto* wide = w.form.Make<Edit>(*box, 600, 20, 200, 25);  // beyond the box's right edge
    EXPECT_FALSE(box->ScrollBarShown());
    EXPECT_TRUE(box->HorizontalScrollBarShown());
    auto* low = w.form.Make<Edit>(*box, 10, 700, 100, 25);
    ProcessPendingMessages();
    EXPECT_TRUE(box->ScrollBarShown());

    // The wheel turned over a control of the box scrolls the box; children move with it.
    SendMessageW(top->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    const int scrolled = box->ScrollPosition();
    EXPECT_GT(scrolled, 0);
    RECT rc{};
    GetWindowRect(low->Handle(), &rc);
    MapWindowPoints(HWND_DESKTOP, box->Handle(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.top, Scale(700, w.form.CurrentDpi()) - Scale(scrolled, w.form.CurrentDpi()));
    // Bounds stay in content coordinates; placing a control while scrolled keeps it there.
    low->SetLeft(20);
    GetWindowRect(low->Handle(), &rc);
    MapWindowPoints(HWND_DESKTOP, box->Handle(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.top, Scale(700, w.form.CurrentDpi()) - Scale(scrolled, w.form.CurrentDpi()));
    box->ScrollTo(100000);
    EXPECT_LT(box->ScrollPosition(), 725);
    box->ScrollTo(0);
    EXPECT_EQ(box->ScrollPosition(), 0);
    // A control that gets the focus (Tab) is scrolled into view, and back.
    low->SetFocus();
    RECT client{};
    GetClientRect(box->Handle(), &client);
    GetWindowRect(low->Handle(), &rc);
    MapWindowPoints(HWND_DESKTOP, box->Handle(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_GE(rc.top, 0);
    EXPECT_LE(rc.bottom, client.bottom);
    top->SetFocus();
    EXPECT_EQ(box->ScrollPosition(), 10);  // its top edge at the top of the box

    // The focus on the control beyond the right edge scrolls it into view.
    wide->SetFocus();
    GetWindowRect(wide->Handle(), &rc);
    MapWindowPoints(HWND_DESKTOP, box->Handle(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_GT(box->HorizontalScrollOffset(), 0);
    EXPECT_GE(rc.left, 0);
    EXPECT_LE(rc.right, client.right);

    // Tall enough for the content: the vertical bar goes away; wide enough: the other one,
    // and the content is back at its place.
    w.form.SetSize(400, 900);
    ProcessPendingMessages();
    EXPECT_FALSE(box->ScrollBarShown());
    EXPECT_TRUE(box->HorizontalScrollBarShown());
    w.form.SetSize(900, 900);
    ProcessPendingMessages();
    EXPECT_FALSE(box->HorizontalScrollBarShown());
    EXPECT_EQ(box->HorizontalScrollOffset(), 0);
    GetWindowRect(wide->Handle(), &rc);
    MapWindowPoints(HWND_DESKTOP, box->Handle(), reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, Scale(600, w.form.CurrentDpi()));
}

// A one-line label, a check box and a radio button are content as far as their caption goes:
// one much wider than its short caption makes no horizontal scroll bar, a long caption does.
TEST(UiScrollBox, ALabelOrCheckBoxIsAsWideAsItsCaption) {
    Window w(400, 300);
    auto* box = w.form.Make<ScrollBox>(w.form);
    const std::vector<Control*> controls = {w.form.Make<Label>(*box, L"kurz", 10, 10, 900, 20),
                                            w.form.Make<CheckBox>(*box, L"kurz", 10, 40, 900, 25),
                                            w.form.Make<RadioButton>(*box, L"kurz", 10, 70, 900, 25, true)};
    ProcessPendingMessages();
    EXPECT_FALSE(box->HorizontalScrollBarShown());
    for (Control* control : controls) {
        control->SetText(std::wstring(200, L'W'));
        EXPECT_TRUE(box->HorizontalScrollBarShown()) << Narrow(control->Text());
        control->SetText(L"kurz");
        EXPECT_FALSE(box->HorizontalScrollBarShown());
    }
    auto* label = static_cast<Label*>(controls[0]);
    label->SetWordWrap(true);  // a wrapping label fills its box
    label->SetWidth(901);
    EXPECT_TRUE(box->HorizontalScrollBarShown());
}

TEST(UiMemo, WrapsWordsAndShowsItsScrollBarOnlyWhenTheTextIsTaller) {
    Window w(400, 300);
    auto* memo = w.form.Make<Memo>(w.form, 10, 10, 200, 60);
    EXPECT_EQ(GetWindowLongW(memo->Handle(), GWL_STYLE) & ES_AUTOHSCROLL, 0);  // word wrap
    memo->SetText(L"eine Zeile");
    EXPECT_FALSE(memo->ScrollBarShown());
    memo->SetText(L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
    EXPECT_TRUE(memo->ScrollBarShown());
    EXPECT_EQ(memo->Text(), L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
    memo->SetText(L"");
    EXPECT_FALSE(memo->ScrollBarShown());
}

TEST(UiControls, RadioGroupsDropDownListsAndBoldLabels) {
    Window w(400, 300);
    auto* first = w.form.Make<RadioButton>(w.form, L"am Zeilenanfang", 10, 10, 160, 25, true);
    auto* second = w.form.Make<RadioButton>(w.form, L"am Zeilenende", 180, 10, 160, 25, false);
    int clicks = 0;
    first->onClick = [&clicks] { ++clicks; };
    second->SetChecked(true);
    first->Click();
    EXPECT_TRUE(first->Checked());
    EXPECT_FALSE(second->Checked());
    EXPECT_EQ(clicks, 1);
    second->SetChecked(true);
    EXPECT_FALSE(first->Checked());

    auto* list = w.form.Make<DropDownList>(w.form, 10, 50, 200, 25);
    EXPECT_EQ(GetWindowLongW(list->Handle(), GWL_STYLE) & 3, CBS_DROPDOWNLIST);  // no free text
    list->Add(L"Deutsch.lng");
    list->Add(L"English.lng");
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetItemIndex(1);
    EXPECT_EQ(list->Item(list->ItemIndex()), L"English.lng");
    // Its window is the closed box, its height as made includes the list: a new width still
    // moves it, and the list keeps its room, also at another DPI.
    const auto droppedHeight = [list] {
        RECT rc{};
        SendMessageW(list->Handle(), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc));
        return rc.bottom - rc.top;
    };
    const int closedHeight = [list] {
        RECT rc{};
        GetWindowRect(list->Handle(), &rc);
        return static_cast<int>(rc.bottom - rc.top);
    }();
    EXPECT_GT(droppedHeight(), closedHeight + 100);
    list->SetWidth(260);
    RECT rc{};
    GetWindowRect(list->Handle(), &rc);
    EXPECT_EQ(rc.right - rc.left, Scale(260, w.form.CurrentDpi()));
    EXPECT_GT(droppedHeight(), closedHeight + 100);
    std::map<int, int> heightAt;
    for (int dpi : {144, 96}) {
        RECT suggested{};
        GetWindowRect(w.form.Handle(), &suggested);
        SendMessageW(w.form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        heightAt[dpi] = droppedHeight();
    }
    EXPECT_GT(heightAt[144], heightAt[96] * 13 / 10);
    EXPECT_GT(heightAt[96], closedHeight + 100);

    auto* label = w.form.Make<Label>(w.form, L"„Müll“", 10, 90, 200, 20);
    label->SetBold(true);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(label->Handle(), WM_GETFONT, 0, 0)), sizeof(font), &font);
    EXPECT_GE(font.lfWeight, FW_BOLD);
    EXPECT_EQ(label->Text(), L"„Müll“");
}

TEST(UiEdit, ReportsTheMouseButtonAndPaintsWithTheChosenSystemColour) {
    Window w(400, 300);
    auto* edit = w.form.Make<Edit>(w.form, 10, 10, 200, 25);
    std::vector<MouseButton> pressed;
    edit->onMouseDown = [&pressed](MouseButton button, int, int) { pressed.push_back(button); };
    SendMessageW(edit->Handle(), WM_RBUTTONDOWN, 0, MAKELPARAM(3, 3));
    SendMessageW(edit->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(3, 3));
    SendMessageW(edit->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_EQ(pressed, (std::vector<MouseButton>{MouseButton::Right, MouseButton::Left}));

    // The brush the edit is painted with, enabled (CTLCOLOREDIT) and disabled (CTLCOLORSTATIC).
    auto brushFor = [&](UINT message) {
        HDC dc = GetDC(edit->Handle());
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(w.form.Handle(), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit->Handle())));
        ReleaseDC(edit->Handle(), dc);
        return brush;
    };
    EXPECT_EQ(edit->Color(), SystemColor::WindowBackground);
    edit->SetColor(SystemColor::ButtonFace);
    edit->SetEnabled(false);
    EXPECT_EQ(edit->Color(), SystemColor::ButtonFace);
    EXPECT_EQ(brushFor(WM_CTLCOLORSTATIC), GetSysColorBrush(COLOR_BTNFACE));
    edit->SetColor(SystemColor::WindowBackground);
    EXPECT_EQ(brushFor(WM_CTLCOLORSTATIC), GetSysColorBrush(COLOR_WINDOW));
    edit->SetEnabled(true);
    EXPECT_EQ(brushFor(WM_CTLCOLOREDIT), GetSysColorBrush(COLOR_WINDOW));
}

// The real input box, answered from another thread the way a user would answer it.
std::optional<std::wstring> AnswerInputBox(bool pressOk, const std::wstring& typed) {
    Window w(400, 300);
    Win32Dialogs dialogs(L"Test");
    std::atomic<bool> answered{false};
    std::thread user([&] {
        for (int i = 0; i < 500 && !answered; ++i) {
            HWND box = FindWindowW(nullptr, L"Titel");
            if (box && IsWindowVisible(box)) {  // shown once its controls exist
                SendMessageW(FindWindowExW(box, nullptr, L"Edit", nullptr), WM_SETTEXT, 0,
                             reinterpret_cast<LPARAM>(typed.c_str()));
                PostMessageW(box, WM_COMMAND, pressOk ? IDOK : IDCANCEL, 0);
                answered = true;
            }
            Sleep(10);
        }
    });
    std::optional<std::wstring> result = dialogs.InputBox(w.form.Handle(), L"Titel", L"Kommentar:", L"vorher");
    user.join();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(IsWindowEnabled(w.form.Handle()));
    return result;
}

TEST(UiInputBox, OkGivesTheTypedTextAndCancelNothing) {
    EXPECT_EQ(Narrow(AnswerInputBox(true, L"neu ü").value_or(L"(cancelled)")), "neu ü");
    EXPECT_EQ(AnswerInputBox(false, L"verworfen"), std::nullopt);
}

// The system's file dialog, whose library is loaded only for it, answered from another thread:
// OK takes the file it was opened with, Cancel gives nothing.
struct DialogSearch {
    HWND owner, found;
};

BOOL CALLBACK FindOwnedDialog(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<DialogSearch*>(param);
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    if (GetWindow(hwnd, GW_OWNER) != search->owner || !IsWindowVisible(hwnd) || lstrcmpW(name, L"#32770") != 0)
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

HWND DialogOwnedBy(HWND owner) {
    DialogSearch search{owner, nullptr};
    EnumWindows(FindOwnedDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::optional<std::wstring> AnswerOpenFile(bool pressOk, const std::wstring& initialFile) {
    Window w(400, 300);
    Win32Dialogs dialogs(L"Test");
    std::atomic<bool> answered{false}, closed{false};
    const HWND owner = w.form.Handle();
    std::thread user([&] {
        // Until the dialog is gone; one that the answer does not close is closed after a while,
        // so that a fault fails the test instead of hanging it.
        for (int i = 0; i < 1000 && !closed; ++i) {
            if (HWND box = DialogOwnedBy(owner)) {
                PostMessageW(box, WM_COMMAND, i < 500 ? (pressOk ? IDOK : IDCANCEL) : IDCANCEL, 0);
                answered = i < 500;
            }
            Sleep(10);
        }
    });
    std::optional<std::wstring> result = dialogs.OpenFile(owner, L"INI-Dateien (*.ini)|*.ini", initialFile);
    closed = true;
    user.join();
    EXPECT_TRUE(answered);
    return result;
}

TEST(UiOpenFile, OkGivesTheFileAndCancelNothing) {
    test::TempDir dir;
    const std::wstring file = dir / L"wincmd.ini";
    test::WriteBytes(file, "[Configuration]\r\n");
    const std::optional<std::wstring> chosen = AnswerOpenFile(true, file);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(lstrcmpiW(chosen->c_str(), file.c_str()), 0) << Narrow(*chosen);
    EXPECT_FALSE(AnswerOpenFile(false, file).has_value());
}

BOOL CALLBACK CollectEditText(HWND hwnd, LPARAM param) {
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    if (lstrcmpiW(name, L"Edit") != 0) return TRUE;
    wchar_t text[MAX_PATH] = {};
    GetWindowTextW(hwnd, text, MAX_PATH);
    *reinterpret_cast<std::wstring*>(param) += std::wstring(text) + L"|";
    return TRUE;
}

// The folder dialog opens where the given folder lies, with it named: "Open" at once takes it.
TEST(UiSelectFolder, OpenAtOnceGivesTheInitialFolder) {
    test::TempDir dir;
    const std::wstring folder = dir / L"Plugins";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((dir / L"Other").c_str(), nullptr));
    test::WriteBytes(folder + L"\\only.wdx64", "not a folder");
    for (const std::wstring& initial : {folder, folder + L"\\"}) {
        Window w(400, 300);
        Win32Dialogs dialogs(L"Test");
        std::atomic<bool> answered{false}, closed{false};
        std::wstring named;
        const HWND owner = w.form.Handle();
        std::thread user([&] {
            for (int i = 0; i < 1000 && !closed; ++i) {
                if (HWND box = DialogOwnedBy(owner)) {
                    if (named.empty()) EnumChildWindows(box, CollectEditText, reinterpret_cast<LPARAM>(&named));
                    PostMessageW(box, WM_COMMAND, i < 500 ? IDOK : IDCANCEL, 0);
                    answered = i < 500;
                }
                Sleep(10);
            }
        });
        const std::optional<std::wstring> chosen = dialogs.SelectFolder(owner, initial);
        closed = true;
        user.join();
        EXPECT_TRUE(answered);
        EXPECT_NE(named.find(L"Plugins|"), std::wstring::npos) << Narrow(named);  // the name box names it
        ASSERT_TRUE(chosen.has_value()) << Narrow(initial);
        EXPECT_EQ(lstrcmpiW(chosen->c_str(), folder.c_str()), 0) << Narrow(*chosen);
    }
}

// An edit that notes, whenever it is given a font, whether the font it held until then still
// existed, and whether the new one does.
class FontWatchingEdit : public Edit {
public:
    using Edit::Edit;
    int fontsGiven = 0;
    bool heldADeletedFont = false;
    bool givenADeletedFont = false;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_SETFONT) {
            ++fontsGiven;
            const auto held = reinterpret_cast<HGDIOBJ>(DefaultHandling(WM_GETFONT, 0, 0));
            heldADeletedFont |= held && GetObjectType(held) != OBJ_FONT;
            givenADeletedFont |= GetObjectType(reinterpret_cast<HGDIOBJ>(wp)) != OBJ_FONT;
        }
        return Edit::HandleMessage(msg, wp, lp);
    }
};

// A change of DPI gives every control the fonts made for the new DPI before the old ones are
// deleted, and then deletes them.
TEST(UiDpi, AChangeGivesEveryControlItsNewFontBeforeTheOldOneGoes) {
    Window w(400, 300);
    auto* plain = w.form.Make<FontWatchingEdit>(w.form, 10, 10, 100, 25);
    auto* bold = w.form.Make<Label>(w.form, L"fett", 10, 50, 100, 20);
    bold->SetBold(true);
    auto* second = w.form.Make<FontWatchingEdit>(w.form, 10, 80, 100, 25);
    const HFONT before = w.form.Font(false), boldBefore = w.form.Font(true);
    for (int dpi : {144, 96}) {
        RECT suggested{};
        GetWindowRect(w.form.Handle(), &suggested);
        SendMessageW(w.form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }
    for (FontWatchingEdit* edit : {plain, second}) {
        EXPECT_EQ(edit->fontsGiven, 2);  // at each change
        EXPECT_FALSE(edit->heldADeletedFont);
        EXPECT_FALSE(edit->givenADeletedFont);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(edit->Handle(), WM_GETFONT, 0, 0)), w.form.Font(false));
    }
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(bold->Handle(), WM_GETFONT, 0, 0)), w.form.Font(true));
    // The fonts of the first DPI are gone, not leaked.
    EXPECT_EQ(GetObjectType(before), 0u);
    EXPECT_EQ(GetObjectType(boldBefore), 0u);
}

// The dialogs of the layer have the client area they ask for, at the DPI they start with and
// after a change of DPI, however large the system draws their frame.
TEST(UiDpi, ADialogsClientAreaIsItsSizeScaled) {
    ScriptedDialogs dialogs;
    struct ResetDpi {
        ~ResetDpi() { SetDpiOverride(0); }
    } reset;
    struct Box {
        const char* name;
        std::function<std::unique_ptr<Form>()> make;
        SIZE client;
    };
    const Box boxes[] = {
        {"input box", [&] { return std::make_unique<InputBox>(dialogs, nullptr, InputRequest{}); }, {640, 120}},
        {"field box", [&] { return std::make_unique<FieldBox>(dialogs, nullptr, FieldRequest{}); }, {420, 227}},
    };
    for (const Box& box : boxes) {
        for (int dpi : {96, 144}) {
            SCOPED_TRACE(std::string(box.name) + " at " + std::to_string(dpi) + " DPI");
            SetDpiOverride(dpi);
            const std::unique_ptr<Form> form = box.make();
            auto clientIs = [&](int at) {
                RECT rc{};
                GetClientRect(form->Handle(), &rc);
                EXPECT_EQ(rc.right, Scale(box.client.cx, at));
                EXPECT_EQ(rc.bottom, Scale(box.client.cy, at));
            };
            clientIs(dpi);
            const int other = dpi == 96 ? 144 : 96;
            RECT suggested{};
            GetWindowRect(form->Handle(), &suggested);
            suggested.right = suggested.left + MulDiv(suggested.right - suggested.left, other, dpi);
            suggested.bottom = suggested.top + MulDiv(suggested.bottom - suggested.top, other, dpi);
            SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(other, other), reinterpret_cast<LPARAM>(&suggested));
            clientIs(other);
        }
    }
}

// The list answers from its own copy of the items: after every kind of change the copy must be
// what the window shows.
TEST(UiListBox, ItemsReadBackAreWhatTheWindowShows) {
    Window w(400, 300);
    auto* list = w.form.Make<ListBox>(w.form, 10, 10, 200, 200);
    auto shown = [list] {
        std::vector<std::wstring> items;
        const auto count = SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            wchar_t text[64] = {};
            SendMessageW(list->Handle(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        return items;
    };
    auto held = [list] {
        std::vector<std::wstring> items;
        for (int i = 0; i < list->Count(); ++i) items.push_back(list->Item(i));
        return items;
    };
    list->Add(L"alt");
    list->SetItems({L"(keine)", L"Vorlage b", L"Vorlage a", L"Vorlage b"});
    EXPECT_EQ(held(), shown());
    EXPECT_EQ(held(), (std::vector<std::wstring>{L"(keine)", L"Vorlage b", L"Vorlage a", L"Vorlage b"}));
    list->SetItemIndex(1);
    list->SetItem(1, L"Vorlage c");
    list->Add(L"Vorlage d");
    EXPECT_EQ(held(), shown());
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(list->Item(1), L"Vorlage c");
    EXPECT_EQ(list->Item(-1), L"");
    EXPECT_EQ(list->Item(5), L"");
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(held(), shown());
}

// The keys the loop handles: Enter presses the focused push button and nothing else (there is no
// default button), in a memo it breaks the line; Alt and a caption's key act on what the user
// sees; F1 asks for help.
TEST(UiKeyboard, EnterPressesOnlyTheFocusedPushButton) {
    Window w(600, 400);
    int clicks = 0, dialogKeys = 0;
    auto* button = w.form.Make<Button>(w.form, L"Knopf", 10, 10, 100, 29);
    auto* check = w.form.Make<CheckBox>(w.form, L"Haken", 10, 50, 100, 25);
    auto* edit = w.form.Make<Edit>(w.form, 10, 90, 100, 25);
    auto* list = w.form.Make<ListBox>(w.form, 10, 130, 100, 60);
    auto* memo = w.form.Make<Memo>(w.form, 200, 10, 200, 80);
    list->Add(L"eins");
    list->SetItemIndex(0);
    button->onClick = [&clicks] { ++clicks; };
    check->onClick = [&clicks] { ++clicks; };
    list->onClick = [&clicks] { ++clicks; };
    w.form.onDialogKey = [&dialogKeys](int) { ++dialogKeys; };
    struct Case {
        const char* name;
        Control* control;
        int clicks;
        const wchar_t* memoText;
    };
    const Case cases[] = {
        {"push button", button, 1, L""},
        {"check box", check, 0, L""},
        {"one-line edit", edit, 0, L""},
        {"list", list, 0, L""},
        {"memo", memo, 0, L"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        dialogKeys = 0;
        c.control->SetFocus();
        test::PressKey(VK_RETURN);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(check->Checked());
        EXPECT_EQ(Narrow(memo->Text()), Narrow(c.memoText));
        // The window's Enter reaches a dialog's handler only where no push button has the focus.
        EXPECT_EQ(dialogKeys, c.control == button || c.control == memo ? 0 : 1);
        EXPECT_EQ(GetFocus(), c.control->Handle());
    }
}

TEST(UiKeyboard, AltAndACaptionsKeyActOnTheControlsTheUserSees) {
    Window w(600, 400);
    auto* pages = w.form.Make<PageControl>(w.form);
    Page* first = pages->AddPage(L"&Erste");
    Page* second = pages->AddPage(L"&Zweite");
    pages->SetActivePage(first);
    auto* label = w.form.Make<Label>(*first, L"&Name:", 10, 10, 80, 20);
    label->ShowAccessKey();
    auto* edit = w.form.Make<Edit>(*first, 100, 10, 100, 25);
    auto* data = w.form.Make<Label>(*first, L"Tom &Daten", 10, 40, 80, 20);  // shows data: no key
    auto* check = w.form.Make<CheckBox>(*first, L"&Haken", 10, 70, 100, 25);
    auto* button = w.form.Make<Button>(*first, L"&Los", 10, 100, 100, 29);
    auto* hidden = w.form.Make<Button>(*second, L"&Versteckt", 10, 10, 100, 29);
    int pressed = 0, hiddenPressed = 0;
    button->onClick = [&pressed] { ++pressed; };
    hidden->onClick = [&hiddenPressed] { ++hiddenPressed; };
    ProcessPendingMessages();
    EXPECT_EQ(label->AccessKey(), L'N');
    EXPECT_EQ(data->AccessKey(), 0);
    auto alt = [](wchar_t key) {
        PostMessageW(GetFocus(), WM_SYSCHAR, key, 1 << 29);
        ProcessPendingMessages();
    };
    button->SetFocus();
    alt(L'n');
    EXPECT_EQ(GetFocus(), edit->Handle()) << "a label's key moves to its input";
    alt(L'h');
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(GetFocus(), check->Handle());
    alt(L'L');
    EXPECT_EQ(pressed, 1);
    alt(L'v');  // on the page behind
    EXPECT_EQ(hiddenPressed, 0);
    alt(L'd');
    EXPECT_EQ(GetFocus(), button->Handle());
    alt(L'z');
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_EQ(GetFocus(), hidden->Handle());
    alt(L'v');
    EXPECT_EQ(hiddenPressed, 1);
    // A plain letter on a focused button is its key too; in an edit it is text.
    first->SetText(L"&Erste");
    alt(L'e');
    edit->SetFocus();
    PostMessageW(edit->Handle(), WM_CHAR, L'l', 1);
    ProcessPendingMessages();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(edit->Text(), L"l");
    button->SetFocus();
    PostMessageW(button->Handle(), WM_CHAR, L'l', 1);
    ProcessPendingMessages();
    EXPECT_EQ(pressed, 2);
}

// A page behind the one in front has no windows until it first comes to the front; what was
// made or said on it meanwhile (controls, texts, styles, hints, names) shows then as if it had
// been there from the start, and each showing is told once.
TEST(UiPages, APageBehindGetsItsWindowsWhenFirstShownWithEverythingSaidMeanwhile) {
    Window w(600, 400);
    auto* pages = w.form.Make<PageControl>(w.form);
    Page* first = pages->AddPage(L"&Erste");
    Page* behind = pages->AddPage(L"&Zweite");
    auto* box = w.form.Make<ScrollBox>(*behind);
    auto* label = w.form.Make<Label>(*box, L"&Name:", 10, 10, 80, 20);
    label->ShowAccessKey();
    auto* note = w.form.Make<Label>(*box, L"lang", 10, 40, 80, 60);
    note->SetWordWrap(true);
    auto* edit = w.form.Make<Edit>(*box, 100, 10, 120, 25);
    edit->SetAccessibleNameFrom({label});
    auto* sign = w.form.Make<Button>(*box, L"+", 100, 50, 40, 29);
    sign->SetHint(L"Hinzuf\u00fcgen");
    sign->SetEnabled(false);
    behind->SetText(L"&Andere");
    int built = 0, shown = 0;
    behind->onFirstShow = [&] { ++built; };
    behind->onShown = [&] { ++shown; };
    ProcessPendingMessages();
    for (const Control* control : std::initializer_list<const Control*>{behind, box, label, edit, sign})
        EXPECT_EQ(control->Handle(), nullptr);
    EXPECT_EQ(behind->Text(), L"&Andere");
    EXPECT_EQ(label->AccessKey(), L'N');
    EXPECT_TRUE(note->WordWrap());
    EXPECT_FALSE(sign->Enabled());

    pages->SetActivePage(behind);
    ProcessPendingMessages();
    ASSERT_NE(behind->Handle(), nullptr);
    EXPECT_TRUE(IsWindowVisible(edit->Handle()));
    EXPECT_TRUE(IsChild(behind->Handle(), edit->Handle()));
    EXPECT_FALSE(first->Visible());
    wchar_t tab[32] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = tab;
    item.cchTextMax = 32;
    SendMessageW(pages->Handle(), TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(tab), L"&Andere");
    EXPECT_EQ(behind->Text(), L"&Andere");
    EXPECT_EQ(label->Text(), L"&Name:");
    EXPECT_EQ(GetWindowLongW(label->Handle(), GWL_STYLE) & SS_NOPREFIX, 0);
    EXPECT_TRUE(note->WordWrap());
    test::ScreenReader reader;
    EXPECT_EQ(reader.Name(edit->Handle()), L"Name:");
    EXPECT_EQ(reader.Name(sign->Handle()), L"Hinzuf\u00fcgen");
    EXPECT_FALSE(IsWindowEnabled(sign->Handle()));
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = GetParent(sign->Handle());
    tool.uId = reinterpret_cast<UINT_PTR>(sign->Handle());
    wchar_t tip[64] = {};
    tool.lpszText = tip;
    ASSERT_TRUE(SendMessageW(w.form.ToolTipWindow(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    SendMessageW(w.form.ToolTipWindow(), TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::wstring(tip), L"Hinzuf\u00fcgen");
    // At the bounds given, inside a box that fills the page.
    RECT rc{};
    GetWindowRect(edit->Handle(), &rc);
    MapWindowPoints(HWND_DESKTOP, box->Handle(), reinterpret_cast<POINT*>(&rc), 2);
    const int dpi = w.form.CurrentDpi();
    EXPECT_EQ(rc.left, Scale(100, dpi));
    EXPECT_EQ(rc.right - rc.left, Scale(120, dpi));
    RECT page{}, filled{};
    GetClientRect(behind->Handle(), &page);
    GetClientRect(box->Handle(), &filled);
    EXPECT_GT(page.right, 0);
    EXPECT_EQ(filled.right, page.right);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(shown, 1);
    // Shown again: told again, built once.
    pages->SetActivePage(first);
    pages->SetActivePage(behind);
    ProcessPendingMessages();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(shown, 2);
}

TEST(UiKeyboard, F1AsksForHelpAndSignButtonsCarryTheirHint) {
    Window w(400, 300);
    auto* edit = w.form.Make<Edit>(w.form, 10, 10, 100, 25);
    auto* sign = w.form.Make<Button>(w.form, L"…", 120, 10, 45, 29);
    int help = 0;
    w.form.onHelp = [&help] { ++help; };
    edit->SetFocus();
    test::PressKey(VK_F1);
    EXPECT_EQ(help, 1);
    test::ScreenReader reader;
    sign->SetHint(L"Ordner wählen");
    EXPECT_EQ(reader.Name(sign->Handle()), L"Ordner wählen");
    sign->SetHint(L"Choose the folder");  // a translation replaces it
    EXPECT_EQ(reader.Name(sign->Handle()), L"Choose the folder");
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = w.form.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(sign->Handle());
    tool.lpszText = text;
    ASSERT_NE(w.form.ToolTipWindow(), nullptr);
    EXPECT_EQ(SendMessageW(w.form.ToolTipWindow(), TTM_GETTOOLCOUNT, 0, 0), 1);
    SendMessageW(w.form.ToolTipWindow(), TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::wstring(text), L"Choose the folder");
}

// A screen reader may keep a control's object beyond the window's life: it reads the control
// while the window lives, and once window and control are gone it answers as the system does
// for a window that is no more, never from the control.
TEST(UiAccessibleNames, AnObjectKeptBeyondItsWindowNoLongerReadsTheControl) {
    test::ScreenReader reader;
    {
        Window w(300, 200);
        auto* label = w.form.Make<Label>(w.form, L"&Wert:", 10, 10, 80, 20);
        auto* edit = w.form.Make<Edit>(w.form, 100, 10, 120, 25);
        edit->SetAccessibleNameFrom({label});
        edit->SetAccessibleDescription(L"Eine Zahl");
        reader.Hold(edit->Handle());
        EXPECT_EQ(reader.HeldName(), std::make_pair(S_OK, std::wstring(L"Wert:")));
        label->SetText(L"&Value:");  // as a translation does
        EXPECT_EQ(reader.HeldName(), std::make_pair(S_OK, std::wstring(L"Value:")));
        EXPECT_EQ(reader.Read(edit->Handle()).description, L"Eine Zahl");
    }
    ProcessPendingMessages();
    const auto [result, name] = reader.HeldName();
    EXPECT_NE(result, S_OK);
    EXPECT_EQ(name, L"");
}

TEST(UiAccessKeys, TheMarkIsTheFirstSingleAmpersand) {
    const struct {
        const wchar_t* caption;
        wchar_t key;
        const wchar_t* reads;
    } cases[] = {
        {L"&OK", L'O', L"OK"},        {L"Sa&ve", L'V', L"Save"}, {L"A && B", 0, L"A & B"},
        {L"A &&&B", L'B', L"A &B"},   {L"Ende&", 0, L"Ende&"},   {L"&über", L'Ü', L"über"},
        {L"kein Zeichen", 0, L"kein Zeichen"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AccessKeyOf(c.caption), c.key) << Narrow(c.caption);
        EXPECT_EQ(WithoutAccessKey(c.caption), c.reads) << Narrow(c.caption);
    }
}

}  // namespace
}  // namespace folivex::ui
