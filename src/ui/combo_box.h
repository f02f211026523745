#pragma once
#include <functional>
#include <string>

#include "ui/control.h"

namespace folivex::ui {

// A combo box's window: made with room for its drop-down list, while its own rectangle is
// the closed box's, so it stands where it was asked to when all but the height agree.
class ComboWindow : public Control {
public:
    int TextLine(int height) const override;

protected:
    using Control::Control;
    int PhysicalHeight() const override;
    bool StandsAt(const RECT& place) const override;
    bool WantsWheel() const override { return true; }
};

// An editable drop-down (COMBOBOX, CBS_DROPDOWN): free text, with a list to pick from. Never
// sorted. An empty list does not open (it would only cover what lies below).
class ComboBox : public ComboWindow {
public:
    ComboBox(Container& parent, int left, int top, int width, int height);
    // Empties the list; the text stays.
    void Clear();
    void Add(const std::wstring& text);
    int Count() const;
    std::wstring Item(int index) const;
    // Picks an entry as the user does: its text in the edit, then onChange.
    void Choose(int index);
    // The grey text the empty edit shows.
    void SetCue(const std::wstring& text);
    std::wstring Cue() const;
    bool Dropped() const;
    // The text after each change by the user, typed or picked (a pick's text is not yet in
    // the edit when the system tells of it, so it is handed over).
    std::function<void(const std::wstring& text)> onChange;

protected:
    void OnCommand(WORD code) override;

private:
    HWND EditWindow() const;
};

}  // namespace folivex::ui
