#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace folivex::ui {

class Container;
class Form;

// How a control follows its parent's client area; None keeps the bounds it was given.
enum class Align { None, Bottom, Client };

// Registers a window class of ours (arrow cursor, button-face background); returns its name.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC proc);

// Where a control's text comes from when the window is translated: a section and key of a
// language file, and the text to show when the file has none.
struct TextKey {
    const wchar_t* section = nullptr;
    const wchar_t* key = nullptr;
    const wchar_t* fallback = nullptr;
};

// A control owns one child window. Its bounds are kept at 96 DPI, as the code states them,
// and scaled to the window's DPI whenever the control is placed.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    HWND Handle() const { return hwnd_; }
    Container* Parent() const { return parent_; }
    Form& OwnerForm() const { return *form_; }
    int Id() const { return id_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    void SetBounds(int left, int top, int width, int height);
    void SetAlign(Align align);
    Align GetAlign() const { return align_; }
    // The client area at 96 DPI.
    int ClientWidth() const;
    int ClientHeight() const;
    // The size of a text drawn in the control's font (DrawText flags; a width to wrap at), at
    // 96 DPI; also before the control has its window.
    SIZE MeasureText(const std::wstring& text, UINT flags, int wrapWidth = 0) const;

    virtual std::wstring Text() const;
    virtual void SetText(const std::wstring& text);
    // The key the control's text is translated by; a control without one shows data.
    void SetTextKey(const TextKey& key) { textKey_ = key; }
    const TextKey* GetTextKey() const { return textKey_.key ? &textKey_ : nullptr; }
    // The name assistive technology announces for the control: the texts of the given
    // controls (the captions a user sees beside it) joined by blanks, access-key marks left
    // out; without them its hint. Read when a client asks, so it follows each translation.
    void SetAccessibleNameFrom(std::vector<const Control*> sources) { nameSources_ = std::move(sources); }
    std::wstring AccessibleName() const;
    // What assistive technology reads after the name (a hint about the control's content).
    void SetAccessibleDescription(const std::wstring& description) { accessibleDescription_ = description; }
    const std::wstring& AccessibleDescription() const { return accessibleDescription_; }
    // A short text that says what the control does, shown as its tooltip and announced as its
    // name (for buttons that show a sign only). Its key, when it has one, is translated with
    // the window.
    void SetHint(const std::wstring& hint);
    void SetHintKey(const TextKey& key) { hintKey_ = key; }
    const TextKey* GetHintKey() const { return hintKey_.key ? &hintKey_ : nullptr; }
    const std::wstring& Hint() const { return hint_; }
    // The access key the control's caption shows (upper case), or 0; pressing it (Alt and the
    // key) runs PressAccessKey.
    virtual wchar_t AccessKey() const { return 0; }
    virtual void PressAccessKey() {}
    // How far right the control shows something, from its left edge, at 96 DPI: what a
    // scroll box must be able to show of it.
    virtual int ExtentWidth() const { return width_; }
    // What a layout asks of a control, at 96 DPI: the width its text needs (its width as made
    // when it shows no caption), the height its text needs at a width (a wrapping label's), and
    // whether it shows no more than its text, however wide it is.
    virtual int NeededWidth() const { return width_; }
    virtual int NeededHeight(int /*width*/) const { return height_; }
    virtual bool ShowsTextOnly() const { return false; }
    // How far below its top the control's (first) line of text begins, in pixels at its DPI,
    // were it `height` (96 DPI) tall; -1 when it shows no text that others line up with. A
    // layout puts the captions beside a framed text (an edit's, a drop-down's) on its line.
    virtual int TextLine(int /*height*/) const { return -1; }
    // Whether it draws its text in its middle: it is lined up by its height, its top kept.
    virtual bool CentresText() const { return false; }
    // A place from top to bottom, at 96 DPI, and the pixels (at its DPI) below its scaled top
    // it stands where no scaled top is the one it needs.
    struct Vertical {
        int top, height;
        int nudge = 0;
    };
    // Where its text begins `line` pixels (at its DPI) below its parent's top, for a control
    // made at `top` and `height`.
    Vertical OnTextLine(int line, int top, int height) const;
    // Pixels at its DPI the control stands below its scaled top (set with its place).
    void SetNudge(int nudge) { nudge_ = nudge; }
    // Where its text line stands, at its DPI, were it at `top` and `height`; -1 without one.
    int TextLineAt(int top, int height) const;
    // Shown, or hidden with the room it takes (a hint without a text).
    void SetVisible(bool visible);
    bool Hidden() const { return hidden_; }
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetFocus();

    // Takes the bounds from the window (for controls that their parent sizes).
    void StoreBoundsFromWindow();
    // Re-places and re-fonts the control after the window's DPI changed.
    virtual void ApplyDpi();

    // The control object of a window created by this layer, or null.
    static Control* FromHandle(HWND hwnd);

protected:
    Control(Container* parent, Form& form);
    // Creates the child window at the scaled bounds and gives it the message font. While the
    // parent has no window yet (a page not shown so far), the window is made with the parent's.
    void CreateHandle(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle,
                      int left, int top, int width, int height);
    // Keeps what CreateHandle needs, to make the window when CreateDeferredHandle is called.
    void DeferHandle(const wchar_t* className, const std::wstring& text, DWORD style, DWORD exStyle,
                     int left, int top, int width, int height);
    void CreateDeferredHandle();
    bool HandleDeferred() const { return deferred_ != nullptr; }
    // The window's style, also while its window is still to be made.
    DWORD Style() const;
    void ChangeStyle(DWORD add, DWORD remove);
    // Registers the layer's container class (custom windows use it).
    static const wchar_t* ContainerClassName();

    // Every message of the control's window passes here, inside the one exception boundary.
    virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
    // A frame or scroll bars: something drawn outside the client area.
    bool HasNonClientArea() const;
    LRESULT DefaultHandling(UINT msg, WPARAM wp, LPARAM lp);
    // WM_COMMAND and WM_NOTIFY of this control, routed by its parent.
    virtual void OnCommand(WORD /*code*/) {}
    virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    // Background brush for WM_CTLCOLOR*, or null for the default.
    virtual HBRUSH OnColor(HDC /*dc*/) { return nullptr; }
    // Moves the window to the scaled bounds (aligned controls are placed by their parent).
    virtual void Place();
    virtual int PhysicalHeight() const;
    // Whether the window already stands at this place in its parent, as Place asks for it.
    virtual bool StandsAt(const RECT& place) const;
    virtual bool Bold() const { return false; }
    // The control's window was just made (also one made late, when its page was first shown).
    virtual void WindowMade() {}
    // Controls that scroll themselves keep the mouse wheel; others pass it to their parent.
    virtual bool WantsWheel() const { return false; }
    void ApplyFont();
    int Dpi() const;
    // The height of a line of text in the control's font, in pixels at its DPI.
    int FontLineHeight() const;
    // Tells the parent that what the control shows moved or changed size.
    void TellParentPlaced();
    // Moves a child window, unless it already stands there.
    static void MoveChild(HWND hwnd, int x, int y, int width, int height);
    // A child window's rectangle in its parent's client area.
    static RECT PlaceInParent(HWND hwnd);

    HWND hwnd_ = nullptr;
    Container* parent_ = nullptr;
    Form* form_ = nullptr;
    int id_ = 0;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int askedHeight_ = 0;  // the physical height the window was last made or moved at
    int nudge_ = 0;
    Align align_ = Align::None;
    TextKey textKey_;
    std::vector<const Control*> nameSources_;
    std::wstring accessibleDescription_;
    TextKey hintKey_;
    std::wstring hint_;
    // The window still to be made, with the text it is to show by then.
    struct DeferredHandle {
        const wchar_t* className;
        std::wstring text;
        DWORD style, exStyle;
    };
    std::unique_ptr<DeferredHandle> deferred_;
    bool hidden_ = false;             // made or kept without WS_VISIBLE
    bool custom_ = false;             // created from the layer's own class, not subclassed
    WNDPROC standardProc_ = nullptr;  // a subclassed standard control's own procedure

private:
    friend class Container;
    friend class Form;
    static LRESULT Dispatch(Control* control, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK ClassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};

// A control that holds other controls: routes their notifications back to them and lays
// out its aligned children.
class Container : public Control {
public:
    const std::vector<Control*>& Children() const { return children_; }
    // How far the content is scrolled up and to the left, in physical pixels.
    virtual int ScrollOffset() const { return 0; }
    virtual int HorizontalScrollOffset() const { return 0; }
    // Places the aligned children anew (after a change of DPI).
    virtual void Relayout() { Realign(); }
    // Controls made in the container from now on get their windows only at
    // MakeHeldWindows, at the place a layout gave them meanwhile: none is moved after.
    void HoldWindows() { holdingWindows_ = true; }
    void MakeHeldWindows();

protected:
    using Control::Control;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    // Handles WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR* of a child; false when not one.
    bool RouteChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    // Places aligned children: bottom ones first, then one filling the rest.
    void Realign();
    // Where an aligned child stands in the client area (physical pixels): a bottom one below
    // the bottom ones made before it, one that fills in what they leave.
    RECT AlignedPlace(const Control& child) const;
    // Places every child anew at its bounds (after the content was scrolled).
    void PlaceChildren();
    // Makes the windows of children made while this container had none, then aligns them.
    void CreateChildHandles();
    virtual void ChildPlaced(const Control& /*child*/) {}
    // A control inside this container got the keyboard focus (child is the direct child
    // that holds it); passed up so that scroll boxes can bring it into view.
    virtual void ChildFocused(const Control& child);

private:
    friend class Control;
    std::vector<Control*> children_;
    bool holdingWindows_ = false;
};

}  // namespace folivex::ui
