#include "window_tree.h"

#include <commctrl.h>

#include <cstring>
#include <map>

namespace folivex::bench {
namespace {

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, 256);
    return name;
}

std::wstring TextOf(HWND hwnd) {
    // The reported length leaves out the terminator, so one more character is reserved for it. The
    // count really copied then trims the string: for "OK" the buffer has 3 characters and the
    // result 2. A window without text gives an empty string.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A class of this program: its window procedure lies in this program's image.
bool OwnClass(HWND hwnd) {
    HMODULE module = nullptr;
    // The procedure is read from the class, not from the window, so subclassing a single window
    // does not change the answer. The lookup flags make the call take this address in place of a
    // module name, and leave the module's reference count alone, so there is no handle to release.
    const auto proc = reinterpret_cast<LPCWSTR>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, proc,
                              &module) &&
           module == GetModuleHandleW(nullptr);
}

// Window class names do not depend on case, so neither does the comparison.
bool Is(const std::wstring& className, const wchar_t* standard) { return lstrcmpiW(className.c_str(), standard) == 0; }

bool IsCheckable(DWORD style) {
    // The button kind is a number in the low bits, not a set of flags. BS_AUTOCHECKBOX is 3, which
    // shares a bit with BS_DEFPUSHBUTTON (1), so the masked value has to be compared whole.
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_RADIOBUTTON: case BS_3STATE: case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

// Add fills tree.windows and index together, so a handle found in index gives its position in the
// tree. RecordWindowTree uses this afterwards to turn the focus and the tooltip's handles into
// indices.
struct Recorder {
    WindowTree tree;
    std::map<HWND, int> index;
    // Held by reference, so the callable must outlive the recorder.
    const std::function<bool(HWND)>& ours;

    // Fonts are shared by description, not by handle: two controls with separate but equal fonts
    // get the same index. The result is -1 when the control reports no font, and replay then sends
    // it no WM_SETFONT.
    int FontIndex(HWND hwnd) {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
        if (!font) return -1;
        LOGFONTW logical{};
        if (!GetObjectW(font, sizeof(logical), &logical)) return -1;
        for (size_t i = 0; i < tree.fonts.size(); ++i) {
            // A match needs every byte equal, the tail of the face name array included. A miss
            // only adds another entry.
            if (std::memcmp(&tree.fonts[i], &logical, sizeof(logical)) == 0) return static_cast<int>(i);
        }
        tree.fonts.push_back(logical);
        return static_cast<int>(tree.fonts.size()) - 1;
    }

    void Add(HWND hwnd, int parent) {
        RecordedWindow w;
        w.className = ClassOf(hwnd);
        w.ownClass = OwnClass(hwnd);
        w.style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
        w.exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
        w.parent = parent;
        GetWindowRect(hwnd, &w.place);
        // A child is created in its parent's client coordinates, while GetWindowRect gives screen
        // ones. The rectangle is passed as two points: 130,250 to 230,273 under a client origin of
        // 100,200 becomes 30,50 to 130,73, with its size unchanged.
        if (parent >= 0) MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&w.place), 2);
        w.id = parent >= 0 ? GetDlgCtrlID(hwnd) : 0;
        w.font = FontIndex(hwnd);
        if (Is(w.className, WC_LISTBOXW)) {
            // The count is signed, so an error result of -1 skips the loop.
            const auto count = SendMessageW(hwnd, LB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < count; ++i) {
                std::wstring item(static_cast<size_t>(SendMessageW(hwnd, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
                item.resize(static_cast<size_t>(SendMessageW(hwnd, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
                w.items.push_back(item);
            }
            // With nothing selected the list box answers LB_ERR, which is -1, the same value the
            // field uses for no selection.
            w.selected = static_cast<int>(SendMessageW(hwnd, LB_GETCURSEL, 0, 0));
        } else if (Is(w.className, WC_COMBOBOXW)) {
            const auto count = SendMessageW(hwnd, CB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < count; ++i) {
                std::wstring item(static_cast<size_t>(SendMessageW(hwnd, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
                item.resize(static_cast<size_t>(SendMessageW(hwnd, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
                w.items.push_back(item);
            }
            w.selected = static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
            // A selected entry brings its own text back on replay. Only text that belongs to no
            // selection, such as something typed into the edit, has to be kept.
            if (w.selected < 0) w.text = TextOf(hwnd);
        } else if (Is(w.className, WC_TABCONTROLW)) {
            const auto count = SendMessageW(hwnd, TCM_GETITEMCOUNT, 0, 0);
            for (LRESULT i = 0; i < count; ++i) {
                wchar_t text[256] = {};
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                // The tab control copies the caption into this buffer, so at most 255 characters
                // and a terminator are kept.
                item.pszText = text;
                item.cchTextMax = 256;
                SendMessageW(hwnd, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
                w.items.emplace_back(text);
            }
            w.selected = static_cast<int>(SendMessageW(hwnd, TCM_GETCURSEL, 0, 0));
        } else if (Is(w.className, WC_LINK)) {
            // The link's text is read back without its markup; the window's links are whole.
            LITEM item{};
            // The zeroed iLink asks for the first link, so the call succeeds only if the control
            // has one. The whole text is then wrapped in a single anchor, as replay needs markup
            // to create a link.
            item.mask = LIF_ITEMINDEX;
            w.text = TextOf(hwnd);
            if (SendMessageW(hwnd, LM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))) w.text = L"<a>" + w.text + L"</a>";
        } else {
            w.text = TextOf(hwnd);
            // Other buttons keep -1, which tells replay that there is no check state to set.
            if (Is(w.className, WC_BUTTONW) && IsCheckable(w.style))
                w.selected = static_cast<int>(SendMessageW(hwnd, BM_GETCHECK, 0, 0));
        }
        // A standard control works out its bars from its content. A window of an own class is
        // replayed with a plain procedure that sets none, so its bars have to be recorded.
        if (w.ownClass) {
            // GetScrollInfo needs the size and mask filled in beforehand. The mask stays in the
            // record, so the same structure later hands range, page and position to SetScrollInfo.
            w.vertical.cbSize = w.horizontal.cbSize = sizeof(SCROLLINFO);
            w.vertical.fMask = w.horizontal.fMask = SIF_ALL;
            w.hasVerticalBar = (w.style & WS_VSCROLL) && GetScrollInfo(hwnd, SB_VERT, &w.vertical);
            w.hasHorizontalBar = (w.style & WS_HSCROLL) && GetScrollInfo(hwnd, SB_HORZ, &w.horizontal);
        }
        // The size before push_back is the position this window is about to take.
        index[hwnd] = static_cast<int>(tree.windows.size());
        tree.windows.push_back(std::move(w));
        // Kept as a number because the recursion below grows the vector, which can move its
        // elements.
        const int self = index[hwnd];
        // Children in Z order, which is the order they were made in.
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            // A refused child is dropped with everything below it, since the walk does not go into
            // it.
            if (ours(child)) Add(child, self);
        }
    }
};

// A byte buffer of plain values and counted strings.
struct Writer {
    std::string bytes;
    template <typename T>
    void Put(const T& value) {
        // Copies the value's memory as it stands, padding included. This suits only types without
        // pointers, and ties the file to builds with the same type sizes and layout.
        bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
    }
    // Being no template, this overload wins for strings. The one above would store the string
    // object's pointers instead of its characters. "OK" becomes a four-byte count of 2 and then
    // four bytes of text.
    void Put(const std::wstring& text) {
        Put(static_cast<uint32_t>(text.size()));
        bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    }
};

// Reads back what Writer wrote. A failed read clears ok and nothing sets it again, so a caller may
// read many fields and test once at the end. The bytes are only referenced and must outlive the
// reader.
struct Reader {
    const std::string& bytes;
    size_t at = 0;
    bool ok = true;
    template <typename T>
    void Get(T& value) {
        if (at + sizeof(value) > bytes.size()) {
            ok = false;
            return;
        }
        // Values are packed without alignment, for instance after a one-byte bool, so they are
        // copied out rather than read through a cast pointer.
        std::memcpy(&value, bytes.data() + at, sizeof(value));
        at += sizeof(value);
    }
    void Get(std::wstring& text) {
        uint32_t size = 0;
        Get(size);
        // The length is compared with the bytes that remain before any text is copied. A string
        // cut short by the end of the file clears ok and leaves text as it was.
        if (!ok || at + size_t{size} * sizeof(wchar_t) > bytes.size()) {
            ok = false;
            return;
        }
        text.assign(reinterpret_cast<const wchar_t*>(bytes.data() + at), size);
        at += size_t{size} * sizeof(wchar_t);
    }
};

bool IsGroupBox(const RecordedWindow& w) {
    return Is(w.className, WC_BUTTONW) && (w.style & BS_TYPEMASK) == BS_GROUPBOX;
}

// A group box holds controls in the window, and paints only its frame and caption: like the
// window's, the floor's fills its own background, which its parent clips away.
WNDPROC buttonProc = nullptr;
// Needs buttonProc, which ReplayWindowTree sets before it registers the class that uses this
// procedure.
LRESULT CALLBACK GroupBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ERASEBKGND) {
        RECT rc{};
        GetClientRect(hwnd, &rc);
        FillRect(reinterpret_cast<HDC>(wp), &rc, GetSysColorBrush(COLOR_BTNFACE));
        // A nonzero result says the background is done; the message never reaches the button's own
        // procedure.
        return 1;
    }
    return CallWindowProcW(buttonProc, hwnd, msg, wp, lp);
}

}  // namespace

WindowTree RecordWindowTree(HWND top, HWND toolTip, const std::function<bool(HWND)>& ours) {
    Recorder recorder{{}, {}, ours};
    // Must come first: the focus and tool lookups below depend on the index it fills.
    recorder.Add(top, -1);
    WindowTree& tree = recorder.tree;
    // GetFocus sees only the calling thread's focus, so recording belongs on the thread that owns
    // the windows.
    HWND focus = GetFocus();
    // The count is tested first because operator[] would insert an unknown handle with 0, the
    // index of the top window. Focus elsewhere leaves -1.
    if (recorder.index.count(focus)) tree.focus = recorder.index[focus];
    if (toolTip) {
        tree.hasToolTip = true;
        // The visible bit depends on whether a tip was up at that moment; without it the replayed
        // tooltip starts hidden.
        tree.toolTipStyle = static_cast<DWORD>(GetWindowLongW(toolTip, GWL_STYLE)) & ~WS_VISIBLE;
        tree.toolTipExStyle = static_cast<DWORD>(GetWindowLongW(toolTip, GWL_EXSTYLE));
        const auto count = SendMessageW(toolTip, TTM_GETTOOLCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[1024] = {};
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.lpszText = text;
            if (!SendMessageW(toolTip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool))) continue;
            // For a tool registered by window, uId holds that window's handle. Tools with another
            // kind of id, or for windows that were not recorded, are not found and are left out.
            const auto window = recorder.index.find(reinterpret_cast<HWND>(tool.uId));
            const auto parent = recorder.index.find(tool.hwnd);
            if (window == recorder.index.end() || parent == recorder.index.end()) continue;
            tree.tools.push_back({window->second, parent->second, text});
        }
    }
    // The tree is a member of a local, which a plain return would copy, so the move is spelled
    // out.
    return std::move(recorder.tree);
}

// The field order here is the file format: there is no header or version, so any change must be
// made in LoadWindowTree as well.
bool SaveWindowTree(const WindowTree& tree, const std::wstring& path) {
    Writer out;
    out.Put(static_cast<uint32_t>(tree.windows.size()));
    for (const RecordedWindow& w : tree.windows) {
        out.Put(w.className);
        out.Put(w.ownClass);
        out.Put(w.style);
        out.Put(w.exStyle);
        out.Put(w.parent);
        out.Put(w.place);
        out.Put(w.id);
        out.Put(w.text);
        out.Put(w.font);
        out.Put(static_cast<uint32_t>(w.items.size()));
        for (const std::wstring& item : w.items) out.Put(item);
        out.Put(w.selected);
        out.Put(w.hasVerticalBar);
        out.Put(w.hasHorizontalBar);
        out.Put(w.vertical);
        out.Put(w.horizontal);
    }
    out.Put(static_cast<uint32_t>(tree.fonts.size()));
    for (const LOGFONTW& font : tree.fonts) out.Put(font);
    out.Put(tree.hasToolTip);
    out.Put(tree.toolTipStyle);
    out.Put(tree.toolTipExStyle);
    out.Put(static_cast<uint32_t>(tree.tools.size()));
    for (const RecordedTool& tool : tree.tools) {
        out.Put(tool.window);
        out.Put(tool.parent);
        out.Put(tool.text);
    }
    out.Put(tree.focus);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A short write counts as a failure too.
    const bool ok = WriteFile(file, out.bytes.data(), static_cast<DWORD>(out.bytes.size()), &written, nullptr) &&
                    written == out.bytes.size();
    CloseHandle(file);
    return ok;
}

// The tree is untouched if the file cannot be opened or read. After that it is replaced, and a
// false result can leave it partly filled. An empty file fails at the first count.
bool LoadWindowTree(WindowTree& tree, const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    const bool got = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size();
    CloseHandle(file);
    if (!got) return false;
    Reader in{bytes};
    uint32_t count = 0;
    in.Get(count);
    tree = WindowTree{};
    // Testing ok stops the loop at the first failed read, instead of adding blank windows until a
    // damaged count runs out.
    for (uint32_t i = 0; i < count && in.ok; ++i) {
        RecordedWindow w;
        in.Get(w.className);
        in.Get(w.ownClass);
        in.Get(w.style);
        in.Get(w.exStyle);
        in.Get(w.parent);
        in.Get(w.place);
        in.Get(w.id);
        in.Get(w.text);
        in.Get(w.font);
        uint32_t items = 0;
        in.Get(items);
        for (uint32_t j = 0; j < items && in.ok; ++j) in.Get(w.items.emplace_back());
        in.Get(w.selected);
        in.Get(w.hasVerticalBar);
        in.Get(w.hasHorizontalBar);
        in.Get(w.vertical);
        in.Get(w.horizontal);
        tree.windows.push_back(std::move(w));
    }
    in.Get(count);
    for (uint32_t i = 0; i < count && in.ok; ++i) in.Get(tree.fonts.emplace_back());
    in.Get(tree.hasToolTip);
    in.Get(tree.toolTipStyle);
    in.Get(tree.toolTipExStyle);
    in.Get(count);
    for (uint32_t i = 0; i < count && in.ok; ++i) {
        RecordedTool& tool = tree.tools.emplace_back();
        in.Get(tool.window);
        in.Get(tool.parent);
        in.Get(tool.text);
    }
    in.Get(tree.focus);
    // Bytes left over mean the file was written with another layout, so they fail the load just as
    // missing bytes do.
    return in.ok && in.at == bytes.size();
}

Replayed ReplayWindowTree(const WindowTree& tree, void (*mark)(const char* stage)) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The program's own classes all have the arrow cursor and the button-face background.
    static const wchar_t* const ownClass = [instance] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = L"FloorWindow";
        RegisterClassExW(&wc);
        return L"FloorWindow";
    }();
    static const wchar_t* const groupBoxClass = [instance] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        GetClassInfoExW(nullptr, WC_BUTTONW, &wc);
        buttonProc = wc.lpfnWndProc;
        wc.lpfnWndProc = GroupBoxProc;
        wc.hInstance = instance;
        wc.lpszClassName = L"FloorGroupBox";
        RegisterClassExW(&wc);
        return L"FloorGroupBox";
    }();
    Replayed r;
    for (const LOGFONTW& font : tree.fonts) r.fonts.push_back(CreateFontIndirectW(&font));
    for (const RecordedWindow& w : tree.windows) {
        const bool top = w.parent < 0;
        HWND parent = top ? nullptr : r.windows[static_cast<size_t>(w.parent)];
        const std::wstring& text = Is(w.className, WC_COMBOBOXW) ? std::wstring() : w.text;
        HWND hwnd = CreateWindowExW(w.exStyle, w.ownClass ? ownClass : IsGroupBox(w) ? groupBoxClass : w.className.c_str(), text.c_str(),
                                    top ? w.style & ~WS_VISIBLE : w.style, w.place.left, w.place.top,
                                    w.place.right - w.place.left, w.place.bottom - w.place.top, parent,
                                    top ? nullptr : reinterpret_cast<HMENU>(static_cast<INT_PTR>(w.id)), instance, nullptr);
        r.windows.push_back(hwnd);
        if (top && mark) mark("making the form's window");
        if (w.font >= 0) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(r.fonts[static_cast<size_t>(w.font)]), FALSE);
        if (Is(w.className, WC_LISTBOXW)) {
            size_t characters = 0;
            for (const std::wstring& item : w.items) characters += item.size() + 1;
            SendMessageW(hwnd, WM_SETREDRAW, FALSE, 0);
            SendMessageW(hwnd, LB_INITSTORAGE, w.items.size(), characters * sizeof(wchar_t));
            for (const std::wstring& item : w.items) SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
            SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
            if (w.selected >= 0) SendMessageW(hwnd, LB_SETCURSEL, w.selected, 0);
        } else if (Is(w.className, WC_COMBOBOXW)) {
            for (const std::wstring& item : w.items) SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
            if (w.selected >= 0) SendMessageW(hwnd, CB_SETCURSEL, w.selected, 0);
            else if (!w.text.empty()) SetWindowTextW(hwnd, w.text.c_str());
        } else if (Is(w.className, WC_TABCONTROLW)) {
            for (size_t i = 0; i < w.items.size(); ++i) {
                std::wstring caption = w.items[i];
                TCITEMW item{};
                item.mask = TCIF_TEXT;
                item.pszText = caption.data();
                SendMessageW(hwnd, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
            }
            if (w.selected >= 0) SendMessageW(hwnd, TCM_SETCURSEL, w.selected, 0);
        } else if (w.selected > 0) {
            SendMessageW(hwnd, BM_SETCHECK, w.selected, 0);
        }
        if (w.hasVerticalBar) {
            SCROLLINFO info = w.vertical;
            SetScrollInfo(hwnd, SB_VERT, &info, FALSE);
        }
        if (w.hasHorizontalBar) {
            SCROLLINFO info = w.horizontal;
            SetScrollInfo(hwnd, SB_HORZ, &info, FALSE);
        }
    }
    if (tree.hasToolTip && r.Top()) {
        r.toolTip = CreateWindowExW(tree.toolTipExStyle, TOOLTIPS_CLASSW, nullptr, tree.toolTipStyle, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, r.Top(), nullptr, instance, nullptr);
        for (const RecordedTool& t : tree.tools) {
            std::wstring text = t.text;
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof(tool);
            tool.uFlags = TTF_IDISHWND;
            tool.hwnd = r.windows[static_cast<size_t>(t.parent)];
            tool.uId = reinterpret_cast<UINT_PTR>(r.windows[static_cast<size_t>(t.window)]);
            tool.lpszText = text.data();
            SendMessageW(r.toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    return r;
}

void ShowReplayed(const WindowTree& tree, const Replayed& replayed, void (*mark)(const char* stage)) {
    ShowWindow(replayed.Top(), SW_SHOW);
    if (mark) mark("showing the window");
    UpdateWindow(replayed.Top());
    if (mark) mark("painting");
    if (tree.focus >= 0) SetFocus(replayed.windows[static_cast<size_t>(tree.focus)]);
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void DestroyReplayed(Replayed& replayed) {
    // The top window owns the tooltip and would destroy it as well, so the tooltip goes first,
    // while its handle is still valid.
    if (replayed.toolTip) DestroyWindow(replayed.toolTip);
    if (replayed.Top()) DestroyWindow(replayed.Top());
    // The fonts go after the windows that were using them. The children went with the top window.
    for (HFONT font : replayed.fonts) DeleteObject(font);
    replayed = Replayed{};
}

}  // namespace folivex::bench
