#pragma once
#include <functional>
#include <string>

#include "ui/control.h"

namespace folivex::ui {

// An editable drop-down (COMBOBOX, CBS_DROPDOWN): free text, with a list to pick from. Never
// sorted. An empty list does not open (it would only cover what lies below).
class ComboBox : public Control {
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
    int PhysicalHeight() const override;
    bool WantsWheel() const override { return true; }

private:
    HWND EditWindow() const;
};

}  // namespace folivex::ui
