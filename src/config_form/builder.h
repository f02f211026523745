#pragma once
#include <functional>
#include <string>

#include "ui/containers.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace folivex {

// The building operations every feature uses; positions at 96 DPI relative to the parent's
// client area, as the layout states them. The form owns what is made.
class Builder {
public:
    explicit Builder(ui::Form& form) : form_(form) {}

    // A one-line label; its text sits 4 pixels below the row's top.
    ui::Label* Label(ui::Container& parent, const std::wstring& caption, int left, int top, int width);
    // A label of width 155 and an edit 160 pixels to its right.
    ui::Edit* LabeledEdit(ui::Container& parent, const std::wstring& caption, int left, int top, int width);
    ui::Edit* Edit(ui::Container& parent, int left, int top, int width);
    ui::Memo* Memo(ui::Container& parent, int left, int top, int width, int height);
    ui::Button* Button(ui::Container& parent, const std::wstring& caption, int left, int top, int width,
                       std::function<void()> onClick);
    ui::CheckBox* CheckBox(ui::Container& parent, const std::wstring& caption, int left, int top, int width,
                           std::function<void()> onClick = nullptr);

    template <typename T, typename... Args>
    T* Make(Args&&... args) {
        return form_.Make<T>(std::forward<Args>(args)...);
    }

private:
    ui::Form& form_;
};

}  // namespace folivex
