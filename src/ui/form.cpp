#include "ui/form.h"

#include <commctrl.h>

#include <algorithm>
#include <span>

#include "ui/containers.h"
#include "ui/dpi.h"
#include "ui/start_phase.h"

namespace folivex::ui {
namespace {

const wchar_t kFormClass[] = L"FolivexForm";

// A window of this size, shrunk to the work area where it is larger, centred there (a taskbar
// then covers nothing of it): left, top, width, height.
RECT CenteredPlace(const RECT& work, int width, int height) {
    width = std::min(width, static_cast<int>(work.right - work.left));
    height = std::min(height, static_cast<int>(work.bottom - work.top));
    return RECT{work.left + (work.right - work.left - width) / 2, work.top + (work.bottom - work.top - height) / 2, width,
                height};
}

RECT PrimaryWorkArea() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

// Posted when the window is shown with start-up errors waiting.
constexpr UINT kShowStartErrors = WM_APP + 1;

}  // namespace

std::wstring ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        const char* text = e.what();
        const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
        std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
        if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
        wide.resize(wide.size() - 1);
        return wide;
    } catch (...) {
        return L"Unbekannter Fehler.";
    }
}

Form::Form(Dialogs& dialogs, HWND owner, FormStyle style, const FormOpening& opening)
    : Container(nullptr, *this), dialogs_(dialogs), owner_(owner) {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES | ICC_LINK_CLASS | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        return RegisterWindowClass(kFormClass, ClassProc) != nullptr;
    }();
    (void)registered;
    custom_ = true;
    const bool dialog = style == FormStyle::Dialog;
    const DWORD windowStyle = dialog ? WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN
                                     : WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_CONTROLPARENT | (dialog ? WS_EX_DLGMODALFRAME : 0);
    // A centred window is made where it will stand, on the primary monitor at the DPI the
    // system names, so that it is not moved once made; only where its DPI differs is it.
    RECT place{CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
    int guessedDpi = 0;
    if (opening.width > 0) {
        guessedDpi = InitialDpi(nullptr);
        place = CenteredPlace(PrimaryWorkArea(), Scale(opening.width, guessedDpi), Scale(opening.height, guessedDpi));
    }
    CreateWindowExW(exStyle, kFormClass, opening.caption.c_str(), windowStyle, place.left, place.top, place.right,
                    place.bottom, owner, nullptr, GetModuleHandleW(nullptr), this);
    dpi_ = InitialDpi(hwnd_);
    font_ = CreateMessageFont(dpi_, false);
    boldFont_ = CreateMessageFont(dpi_, true);
    if (opening.width > 0 && dpi_ != guessedDpi)
        CenterOnScreen(opening.width, opening.height);
    else
        StoreBoundsFromWindow();
}

Form::~Form() {
    if (hwnd_) DestroyWindow(hwnd_);
    owned_.clear();
    DeleteObject(font_);
    DeleteObject(boldFont_);
}

void Form::Place() {
    if (!hwnd_) return;
    SIZE size{Scale(width_, dpi_), Scale(height_, dpi_)};
    if (clientSize_.cx > 0) size = WindowSizeForClient(hwnd_, Scale(clientSize_.cx, dpi_), Scale(clientSize_.cy, dpi_));
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetClientSize(int width, int height) {
    clientSize_ = SIZE{width, height};
    Place();
    StoreBoundsFromWindow();
}

void Form::SetMinimumSize(int width, int height) {
    minWidth_ = width;
    minHeight_ = height;
}

RECT Form::WorkArea() const {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

void Form::CenterOnScreen(int width96, int height96) {
    const RECT place = CenteredPlace(WorkArea(), Scale(width96, dpi_), Scale(height96, dpi_));
    SetWindowPos(hwnd_, nullptr, place.left, place.top, place.right, place.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    StoreBoundsFromWindow();
}

void Form::SetIcon(HICON big, HICON small) {
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void Form::Show() {
    ShowWindow(hwnd_, SW_SHOW);
    StartPhaseDone("the rest of showing the window");
    UpdateWindow(hwnd_);
    StartPhaseDone("painting");
}

void Form::Close() {
    if (hwnd_) SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void Form::RunModal() {
    if (owner_) {
        RECT ownerRect{}, own{};
        GetWindowRect(owner_, &ownerRect);
        GetWindowRect(hwnd_, &own);
        const int width = own.right - own.left, height = own.bottom - own.top;
        SetWindowPos(hwnd_, nullptr, ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2,
                     ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EnableWindow(owner_, FALSE);
    }
    modal_ = true;
    Show();
    if (HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE)) ::SetFocus(first);
    MSG msg{};
    bool quit = false;
    while (!closed_) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            quit = true;
            break;
        }
        DispatchWithKeyboard(msg);
    }
    modal_ = false;
    if (owner_) {
        EnableWindow(owner_, TRUE);
        SetActiveWindow(owner_);
    }
    if (!closed_) Close();
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

void Form::Inform(const std::wstring& text) {
    dialogs_.ShowMessage(hwnd_, MessageKind::Information, MessageButtons::Ok, text);
}

void Form::Warn(const std::wstring& text) {
    dialogs_.ShowMessage(hwnd_, MessageKind::Warning, MessageButtons::Ok, text);
}

bool Form::Confirm(const std::wstring& text) {
    return dialogs_.ShowMessage(hwnd_, MessageKind::Confirmation, MessageButtons::YesNo, text) == Answer::Yes;
}

bool Form::Confirm(const std::wstring& text, const std::wstring& yes, const std::wstring& no) {
    return dialogs_.Ask(hwnd_, Question{MessageKind::Confirmation, MessageButtons::YesNo, text, {yes, no, {}}}) ==
           Answer::Yes;
}

void Form::Retranslate(const std::function<std::wstring(const TextKey&)>& lookup, size_t first) {
    // A text set again as it is would still be stored and redrawn.
    auto setText = [&](Control& control, const TextKey& key) {
        if (std::wstring text = lookup(key); text != control.Text()) control.SetText(text);
    };
    if (const TextKey* key = GetTextKey(); key && first == 0) setText(*this, *key);
    const auto controls = std::span(owned_).subspan(std::min(first, owned_.size()));
    for (auto& control : controls) {
        if (const TextKey* key = control->GetTextKey()) setText(*control, *key);
        if (const TextKey* key = control->GetHintKey()) {
            if (std::wstring hint = lookup(*key); hint != control->Hint()) control->SetHint(hint);
        }
    }
    StartPhaseDone("language files and translation");
}

void Form::SetToolTip(const Control& control, const std::wstring& hint) {
    if (!control.Handle()) return;
    if (!toolTip_) {
        toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        // A long tip wraps, and breaks where its text does.
        SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, 600);
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = GetParent(control.Handle());
    tool.uId = reinterpret_cast<UINT_PTR>(control.Handle());
    std::wstring text = hint;
    tool.lpszText = text.data();
    TTTOOLINFOW known{};
    known.cbSize = sizeof(known);
    known.hwnd = tool.hwnd;
    known.uId = tool.uId;
    const bool added = SendMessageW(toolTip_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&known)) != 0;
    SendMessageW(toolTip_, added ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

PageControl* Form::Pages() const {
    for (auto& control : owned_) {
        if (auto* pages = dynamic_cast<PageControl*>(control.get())) return pages;
    }
    return nullptr;
}

bool Form::CanHoldFocus(HWND hwnd) const {
    if (!hwnd_ || !hwnd || (hwnd != hwnd_ && !IsChild(hwnd_, hwnd))) return false;
    for (HWND window = hwnd; window && window != hwnd_; window = GetParent(window)) {
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        if ((style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE) return false;
    }
    return true;
}

HWND Form::FirstTabStop() const {
    const PageControl* pages = Pages();
    if (const Page* page = pages ? pages->ActivePage() : nullptr) {
        if (HWND first = GetNextDlgTabItem(page->Handle(), nullptr, FALSE); first && IsChild(page->Handle(), first))
            return first;
    }
    HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    return first && IsChild(hwnd_, first) ? first : nullptr;
}

void Form::FocusWindow(HWND target) {
    if (!target || !CanHoldFocus(target)) target = FirstTabStop();
    if (!target) return;
    if (GetActiveWindow() == hwnd_ && IsWindowVisible(hwnd_))
        ::SetFocus(target);
    else
        savedFocus_ = target;
}

void Form::RestoreFocus() {
    HWND target = CanHoldFocus(savedFocus_) && savedFocus_ != hwnd_ ? savedFocus_ : FirstTabStop();
    if (target && target != GetFocus()) ::SetFocus(target);
}

std::wstring Form::WordsFor(std::exception_ptr error) const {
    return errorWords ? errorWords(error) : ErrorText(error);
}

void Form::RunStartStep(std::function<std::wstring()> lead, const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        startErrors_.push_back({std::move(lead), std::current_exception()});
        if (IsWindowVisible(hwnd_)) PostMessageW(hwnd_, kShowStartErrors, 0, 0);
    }
}

void Form::ReportError(std::exception_ptr error) noexcept {
    try {
        dialogs_.ShowMessage(hwnd_, MessageKind::Error, MessageButtons::Ok, WordsFor(error));
    } catch (...) {
        // Nothing may cross the window procedure; an error display that fails shows nothing.
    }
}

int Form::LineHeight(bool bold) const {
    int& height = lineHeights_[bold ? 1 : 0];
    if (height == 0) {
        HDC dc = GetDC(hwnd_);
        const HGDIOBJ old = SelectObject(dc, Font(bold));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(hwnd_, dc);
        height = std::max<int>(1, metrics.tmHeight);
    }
    return height;
}

void Form::ChangeDpi(int dpi, const RECT* suggested) {
    dpi_ = dpi;
    // Every control is given the new fonts before the old ones go: a control must never hold a
    // deleted font, not even for a moment.
    const HFONT oldFont = font_, oldBold = boldFont_;
    font_ = CreateMessageFont(dpi_, false);
    boldFont_ = CreateMessageFont(dpi_, true);
    lineHeights_[0] = lineHeights_[1] = 0;
    for (auto& control : owned_) control->ApplyDpi();  // creation order: parents first
    DeleteObject(oldFont);
    DeleteObject(oldBold);
    if (suggested)
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The system scales the whole window; a client area of a fixed size keeps it exactly.
    if (clientSize_.cx > 0) Place();
    Relayout();
    for (auto& control : owned_) {
        if (auto* container = dynamic_cast<Container*>(control.get())) container->Relayout();
    }
    StoreBoundsFromWindow();
    if (onResize) onResize();
}

LRESULT Form::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lp);
        const RECT work = WorkArea();
        if (minWidth_ > 0) info->ptMinTrackSize.x = std::min(Scale(minWidth_, dpi_), static_cast<int>(work.right - work.left));
        if (minHeight_ > 0)
            info->ptMinTrackSize.y = std::min(Scale(minHeight_, dpi_), static_cast<int>(work.bottom - work.top));
        return 0;
    }
    case WM_SIZE: {
        // One that brings no new client size (Wine sends one when the window is first shown)
        // would lay the whole window out again for nothing.
        const SIZE client{LOWORD(lp), HIWORD(lp)};
        if (wp == laidOutAs_ && client.cx == laidOut_.cx && client.cy == laidOut_.cy) return 0;
        laidOut_ = client;
        laidOutAs_ = wp;
        Realign();
        if (wp != SIZE_MINIMIZED) {
            StoreBoundsFromWindow();
            if (onResize) onResize();
        }
        return 0;
    }
    case WM_SHOWWINDOW: {
        LRESULT result = DefaultHandling(msg, wp, lp);
        StartPhaseDone("showing the window");
        if (wp && onShow) onShow();
        StartPhaseDone("the layout when shown");
        if (wp && !startErrors_.empty()) PostMessageW(hwnd_, kShowStartErrors, 0, 0);
        return result;
    }
    case kShowStartErrors: {
        std::vector<StartError> errors;
        errors.swap(startErrors_);
        for (const StartError& e : errors)
            dialogs_.ShowMessage(hwnd_, MessageKind::Error, MessageButtons::Ok, e.lead() + L"\r\n" + WordsFor(e.error));
        return 0;
    }
    // The dialog convention: the focused control is kept while another window is active and
    // given back when the form is activated again (after a message box, say).
    case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); focus && IsChild(hwnd_, focus)) savedFocus_ = focus;
        } else if (!HIWORD(wp)) {
            RestoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_SYSCOLORCHANGE:
        // Only top-level windows are told; the common controls keep copies of the colours
        // until they are told too.
        EnumChildWindows(
            hwnd_,
            [](HWND child, LPARAM) WINAPI -> BOOL {
                SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
                return TRUE;
            },
            0);
        InvalidateRect(hwnd_, nullptr, TRUE);
        return DefaultHandling(msg, wp, lp);
    case WM_DPICHANGED:
        ChangeDpi(HIWORD(wp), reinterpret_cast<const RECT*>(lp));
        return 0;
    case WM_CLOSE:
        // The owner comes back before the dialog goes, so that it is the one activated.
        if (modal_ && owner_) EnableWindow(owner_, TRUE);
        if (quitOnClose_) {
            // The process ends next and takes the window with it at once; taken down first, a
            // shown window waits for the window manager to see it go (under Wine without one,
            // 2 s).
            closed_ = true;
            PostQuitMessage(0);
            return 0;
        }
        return DefaultHandling(msg, wp, lp);  // destroys the window
    case WM_COMMAND:
        if (lp == 0 && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) && onDialogKey) {
            onDialogKey(LOWORD(wp));
            return 0;
        }
        return Container::HandleMessage(msg, wp, lp);
    case WM_DESTROY:
        closed_ = true;
        if (quitOnClose_) PostQuitMessage(0);
        return 0;
    default:
        return Container::HandleMessage(msg, wp, lp);
    }
}

}  // namespace folivex::ui
