/*
 * Builds controls in the same row geometry as Builder, but from finished caption strings. No text
 * key is set here, so a language change that works through keys does not reach these captions.
 */
#include "config_form/config_form.h"

namespace folivex {

ui::ScrollBox* TConfigForm::AddScrollBox(ui::Page& page) {
    auto* box = Make<ui::ScrollBox>(page);
    // One box's resize lays out the whole window again; ArrangeControls returns at once while the
    // bottom panel or the page control is still null.
    box->onResize = [this] { ArrangeControls(); };
    return box;
}

ui::Label* TConfigForm::AddLabel(ui::Container& parent, const std::wstring& caption, int left, int top, int width) {
    return Make<ui::Label>(parent, caption, left, top + 4, width, 20);
}

ui::Edit* TConfigForm::AddLabeledEdit(ui::Container& parent, const std::wstring& caption, int left, int top,
                                      int width) {
    // With left 18 the label ends at 173 and the edit starts at 178, a gap of 5.
    AddLabel(parent, caption, left, top, 155);
    return Make<ui::Edit>(parent, left + 160, top, width, 25);
}

ui::Memo* TConfigForm::AddMemo(ui::Container& parent, int left, int top, int width, int height) {
    return Make<ui::Memo>(parent, left, top, width, height);
}

ui::Button* TConfigForm::AddButton(ui::Container& parent, const std::wstring& caption, int left, int top, int width,
                                   std::function<void()> onClick) {
    auto* button = Make<ui::Button>(parent, caption, left, top, width, 29);
    button->onClick = std::move(onClick);
    return button;
}

ui::CheckBox* TConfigForm::AddCheckBox(ui::Container& parent, const std::wstring& caption, int left, int top,
                                       int width, std::function<void()> onClick) {
    auto* box = Make<ui::CheckBox>(parent, caption, left, top, width, 25);
    box->onClick = std::move(onClick);
    return box;
}

}  // namespace folivex
