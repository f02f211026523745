// What each control needs to show its text whole, at 96 DPI: what a layout and a scroll box ask.
#include "ui/controls.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/dpi.h"
#include "ui/form.h"

namespace folivex::ui {

int Label::NeededWidth() const {
    if (textWidth_ < 0) {
        const std::wstring text = Text();
        textWidth_ = MeasureText(text, DT_SINGLELINE | (Style() & SS_NOPREFIX ? DT_NOPREFIX : 0)).cx + 1;
    }
    return textWidth_;
}

int Label::NeededHeight(int width) const {
    if (!WordWrap()) return height_;
    const std::wstring text = Text();
    if (text.empty() || width <= 0) return height_;
    return std::max(height_, static_cast<int>(MeasureText(text, DT_WORDBREAK | DT_NOPREFIX, width).cy));
}

int Label::ExtentWidth() const {
    if (WordWrap() || !hwnd_) return width_;
    return std::min(width_, NeededWidth());
}

int ClickableControl::ExtentWidth() const {
    const DWORD type = Style() & BS_TYPEMASK;
    if (!hwnd_ || type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) return width_;
    if (captionWidth_ < 0) {
        // The control's own measure: the box, the gap and the caption in its font.
        SIZE ideal{};
        const bool measured = SendMessageW(hwnd_, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) && ideal.cx > 0;
        captionWidth_ = measured ? Unscale(ideal.cx, Dpi()) + 1 : width_;
    }
    return std::min(width_, captionWidth_);
}

bool ClickableControl::ShowsTextOnly() const {
    const DWORD type = Style() & BS_TYPEMASK;
    return type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON;
}

int ClickableControl::NeededWidth() const {
    if (neededWidth_ >= 0) return neededWidth_;
    const SIZE caption = MeasureText(Text(), DT_SINGLELINE);
    // A push button: its caption and the room of its face around it. A box or circle: the
    // control's own measure of that glyph, the gap after it and the caption, once it has its
    // window; before, about as much.
    if (!ShowsTextOnly()) return neededWidth_ = caption.cx + 16;
    SIZE ideal{};
    if (!hwnd_ || !SendMessageW(hwnd_, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) || ideal.cx <= 0)
        return caption.cx + 20;
    return neededWidth_ = static_cast<int>((ideal.cx * USER_DEFAULT_SCREEN_DPI + Dpi() - 1) / Dpi());
}

// --- Text lines: captions beside a framed text stand on its line -------------------------

int Control::FontLineHeight() const { return form_->LineHeight(Bold()); }

int Control::TextLineAt(int top, int height) const {
    const int offset = TextLine(height);
    return offset < 0 ? -1 : Scale(top, Dpi()) + offset;
}

// Scaled, a place is a whole pixel: the few places around the one computed are tried for the
// one that puts the text exactly on the line.
Control::Vertical Control::OnTextLine(int line, int top, int height) const {
    const int offset = TextLine(height);
    if (offset < 0) return {top, height};
    const int dpi = Dpi();
    if (CentresText()) {
        const int guess = Unscale(2 * (line - Scale(top, dpi)) + FontLineHeight(), dpi);
        for (int h = std::max(1, guess - 1); h <= guess + 2; ++h)
            if (TextLineAt(top, h) == line) return {top, h};
    }
    // Its text at its top, or the line above its middle: it moves, a pixel more where no top
    // scales to the one it needs.
    const int guess = Unscale(line - offset, dpi);
    for (int t = guess - 1; t <= guess + 1; ++t)
        if (TextLineAt(t, height) == line) return {t, height};
    return {guess, height, line - TextLineAt(guess, height)};
}

// A one-line edit shows its text at the top of its formatting rectangle, inside its frame.
int Edit::TextLine(int /*height*/) const {
    RECT format{}, window{};
    POINT client{0, 0};
    if (hwnd_ && SendMessageW(hwnd_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format)) >= 0 && GetWindowRect(hwnd_, &window) &&
        ClientToScreen(hwnd_, &client))
        return client.y - window.top + format.top;
    // Before it has its window: its frame and the edit's own margin.
    return GetSystemMetrics(SM_CYEDGE) + 1;
}

// A box or circle and its caption stand in the middle of the control.
int ClickableControl::TextLine(int height) const {
    if (!ShowsTextOnly()) return -1;
    return (Scale(height, Dpi()) - FontLineHeight()) / 2;
}

}  // namespace folivex::ui
