// package_start_check <program.exe> <settings.ini>: starts the program on the settings file of
// the demo (its file manager folder named by COMMANDER_PATH, as the caller sets it), waits for
// its window and goes through the demo as a user would, from outside, through the window's own
// controls: "Jetzt einlesen!" finds the sample plugins of this processor, "Auswahl prüfen" tells
// the other processor's one apart, the Import page lists the demo's column sets, and the field
// dialog of line 5 lists a sample plugin's fields. Then it presses "Abbrechen" and requires a
// clean end. Whether anything was written is for the caller to compare.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using folivex::test::Narrow;

#ifdef _WIN64
const std::wstring kOwn = L".wdx64";
#else
const std::wstring kOwn = L".wdx";
#endif

bool failed = false;

void Fail(const std::string& what) {
    std::fprintf(stderr, "package_start_check: %s\n", what.c_str());
    failed = true;
}

// Asks every 100 ms, up to 90 s (plugins are checked in a child process, and the x86 program
// runs emulated).
bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 900; ++i) {
        if (done()) return true;
        Sleep(100);
    }
    return false;
}

// Asked of the control itself: GetWindowText gives another process's edit the text it was
// made with.
std::wstring TextOf(HWND hwnd) {
    wchar_t text[1024]{};
    SendMessageW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t kind[64]{};
    GetClassNameW(hwnd, kind, 64);
    return kind;
}

struct ChildSearch {
    const std::wstring* kind;
    std::vector<HWND> found;
};

// stdcall in the x86 build, as the system calls it.
BOOL CALLBACK VisitChild(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<ChildSearch*>(data);
    if (IsWindowVisible(child) && lstrcmpiW(ClassOf(child).c_str(), search->kind->c_str()) == 0)
        search->found.push_back(child);
    return TRUE;
}

// The visible controls of a kind, at any depth.
std::vector<HWND> Children(HWND parent, const std::wstring& kind) {
    ChildSearch search{&kind, {}};
    EnumChildWindows(parent, VisitChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<std::wstring> ListItems(HWND list) {
    std::vector<std::wstring> items;
    const bool combo = lstrcmpiW(ClassOf(list).c_str(), L"ComboBox") == 0;
    const LRESULT count = SendMessageW(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[512]{};
        if (SendMessageW(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0) >= 512) continue;
        SendMessageW(list, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

std::string Joined(const std::vector<std::wstring>& items) {
    std::wstring all;
    for (const std::wstring& item : items) all += (all.empty() ? L"" : L", ") + item;
    return Narrow(all);
}

// The visible list box that holds exactly `expected`, in any order when `ordered` is false.
HWND ListHolding(HWND window, std::vector<std::wstring> expected, bool ordered) {
    if (!ordered) std::sort(expected.begin(), expected.end());
    for (HWND list : Children(window, L"ListBox")) {
        std::vector<std::wstring> items = ListItems(list);
        if (!ordered) std::sort(items.begin(), items.end());
        if (items == expected) return list;
    }
    return nullptr;
}

std::string VisibleLists(HWND window) {
    std::string all;
    for (HWND list : Children(window, L"ListBox")) all += " [" + Joined(ListItems(list)) + "]";
    return all;
}

// The visible static text that reads `text`.
bool ShowsText(HWND window, const std::wstring& text) {
    for (const wchar_t* kind : {L"Static", L"Edit"})
        for (HWND control : Children(window, kind))
            if (TextOf(control) == text) return true;
    return false;
}

// Brings a page to the front as a click on its tab does (the tab control tells its parent).
void ShowPage(HWND window, int index) {
    const std::vector<HWND> tabs = Children(window, WC_TABCONTROLW);
    if (tabs.empty()) return Fail("the window has no page tabs");
    SendMessageW(tabs[0], TCM_SETCURFOCUS, index, 0);
}

void Click(HWND window, const std::wstring& caption) {
    const HWND button = folivex::test::FindChildByCaption(window, caption);
    if (!button) return Fail("the window has no button \"" + Narrow(caption) + "\"");
    // Posted, so that a box the click opens cannot block this program.
    PostMessageW(button, BM_CLICK, 0, 0);
}

// Picks an item of a list or drop-down as a click does: chosen, then the parent told.
void Choose(HWND list, int index) {
    const bool combo = lstrcmpiW(ClassOf(list).c_str(), L"ComboBox") == 0;
    SendMessageW(list, combo ? CB_SETCURSEL : LB_SETCURSEL, index, 0);
    const WORD code = combo ? CBN_SELCHANGE : LBN_SELCHANGE;
    SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), code), reinterpret_cast<LPARAM>(list));
}

// "Jetzt einlesen!" on "Allgemein": the folder holds fileinfo for both processors, which the
// list names already, and textinfo and fileattr for this one, which the scan adds. "Auswahl
// prüfen" then loads this processor's fileinfo and refuses the other one's.
void CheckScan(HWND window) {
    Click(window, L"Jetzt einlesen!");
    // The other processor's fileinfo is skipped, and the status says why.
    const std::wstring other = kOwn == L".wdx64" ? L"fileinfo.wdx" : L"fileinfo.wdx64";
    const std::wstring found =
        L"2 passende WDX-Plugins gefunden. 1 \u00fcbersprungen, f\u00fcr einen anderen Prozessor gebaut: " + other + L".";
    if (!WaitFor([&] { return ShowsText(window, found); }))
        return Fail("\"Jetzt einlesen!\" did not report \"" + Narrow(found) + "\"");
    const HWND list = ListHolding(window, {L"fileinfo.wdx64", L"fileinfo.wdx", L"textinfo" + kOwn, L"fileattr" + kOwn}, false);
    if (!list) return Fail("after the scan the plugin list is not the demo's and the two found:" + VisibleLists(window));
    const std::vector<std::wstring> items = ListItems(list);
    for (int i = 0; i < 2; ++i) {
        const bool own = items[i] == L"fileinfo" + kOwn;
        const std::wstring status =
            own ? L"Plugin ist ladbar."
                : std::wstring(L"Das Plugin ist f\u00fcr einen anderen Prozessor gebaut; laden kann es das ") +
                      (kOwn == L".wdx64" ? L"32-Bit-Programm (x86)" : L"64-Bit-Programm (x64)") + L" von FolivexConfig.";
        Choose(list, i);
        Click(window, L"Auswahl pr\u00fcfen");
        if (!WaitFor([&] { return ShowsText(window, status); }))
            Fail("\"Auswahl pr\u00fcfen\" on " + Narrow(items[i]) + " did not report \"" + Narrow(status) + "\"");
    }
}

// "Import": the column sets of the demo's wincmd.ini, the first one previewed.
void CheckImport(HWND window) {
    ShowPage(window, 2);
    const std::vector<std::wstring> titles{L"Gr\u00f6\u00dfe_und_Datum", L"Textdateien", L"Attribute_mit_Text"};
    if (!WaitFor([&] { return ListHolding(window, titles, true) != nullptr; }))
        return Fail("the Import page does not list the demo's column sets:" + VisibleLists(window));
    const std::wstring info = L"@Mod=Size.KB@fileinfo.wdx;@Mod=Modified@fileinfo.wdx";
    if (!WaitFor([&] { return ShowsText(window, info); })) {
        std::vector<std::wstring> edits;
        for (HWND edit : Children(window, L"Edit")) edits.push_back(TextOf(edit));
        Fail("the Import page does not preview \"" + Narrow(info) + "\" as line 5; its edits hold: " + Joined(edits));
    }
}

// The top-level window of the process with this title.
HWND ProcessWindow(DWORD process, const std::wstring& title) {
    HWND found = nullptr;
    WaitFor([&] {
        for (HWND w = GetTopWindow(nullptr); w && !found; w = GetWindow(w, GW_HWNDNEXT)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            if (owner == process && IsWindowVisible(w) && TextOf(w) == title) found = w;
        }
        return found != nullptr;
    });
    return found;
}

// "+" beside line 5 on "Vorlage": the field dialog lists the fields this processor's fileinfo
// names, the number field also with each of its units, the multiple-choice field alone;
// "Abbrechen" closes it inserting nothing.
void CheckFieldDialog(HWND window, DWORD process) {
    ShowPage(window, 1);
    if (!WaitFor([&] { return folivex::test::FindChildByCaption(window, L"+") != nullptr; }))
        return Fail("the page \"Vorlage\" shows no \"+\"");
    Click(window, L"+");
    const HWND box = ProcessWindow(process, L"WDX-Information");
    if (!box) return Fail("\"+\" opened no field dialog \"WDX-Information\"");
    const std::vector<HWND> combos = Children(box, L"ComboBox");
    if (combos.size() != 2) return Fail("the field dialog has not its two drop-downs");
    const std::vector<std::wstring> plugins = ListItems(combos[0]);
    const auto own = std::find(plugins.begin(), plugins.end(), L"fileinfo" + kOwn);
    if (own == plugins.end()) return Fail("the field dialog does not offer fileinfo" + Narrow(kOwn) + ": " + Joined(plugins));
    if (own != plugins.begin()) Choose(combos[0], static_cast<int>(own - plugins.begin()));
    const std::vector<std::wstring> expected{L"Size", L"Size.bytes", L"Size.KB", L"Size.MB", L"Modified", L"Kind", L"Extension"};
    if (!WaitFor([&] { return ListItems(combos[1]) == expected; }))
        Fail("the field dialog does not list fileinfo's fields " + Joined(expected) + ", but: " + Joined(ListItems(combos[1])));
    Click(box, L"Abbrechen");
    if (!WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); })) Fail("the field dialog did not close");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        Fail("usage: package_start_check <program.exe> <settings.ini>");
        return 1;
    }
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\" \"" + argv[2] + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        Fail("the program does not start");
        return 1;
    }
    const auto end = [&](int code) {
        if (code != 0) TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return code;
    };

    const HWND window = folivex::test::WaitForProcessWindow(process.dwProcessId, 900);
    if (!window) {
        Fail("no window appeared");
        return end(1);
    }
    // The demo configuration chooses German; another title would be a message box instead.
    if (TextOf(window) != L"Folivex \u2013 Konfiguration") {
        Fail("the window shown is \"" + Narrow(TextOf(window)) + "\", not the program's");
        return end(1);
    }

    CheckScan(window);
    CheckImport(window);
    CheckFieldDialog(window, process.dwProcessId);

    Click(window, L"Abbrechen");
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
        Fail("the program did not end after \"Abbrechen\"");
        return end(1);
    }
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (exitCode != 0) Fail("the program ended with an error");
    if (failed) return end(1);
    std::printf("package_start_check: the demo's plugins, column sets and fields are shown; \"Abbrechen\" ended the program cleanly\n");
    return end(0);
}
