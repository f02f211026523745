// What each control needs to show its text whole, at 96 DPI: what a layout and a scroll box ask.
#include "ui/controls.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/dpi.h"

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

}  // namespace folivex::ui
