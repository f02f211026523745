#pragma once
#include <functional>
#include <string>

#include "language_catalog/translation_keys.h"
#include "ui/containers.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace folivex {

inline ui::TextKey UiKey(const TranslationKey& key) { return {key.section, key.key, key.germanDefault}; }

// The building operations every feature uses; positions at 96 DPI relative to the parent's
// client area, as the layout states them. A control that shows a text gets its key here and
// is built with the key's caption; the form owns what is made.
class Builder {
public:
    explicit Builder(ui::Form& form) : form_(form) {}

    // A one-line label; its text sits 4 pixels below the row's top. Its caption may show an
    // access key, which moves the focus to the input after it.
    ui::Label* Label(ui::Container& parent, const TranslationKey& caption, int left, int top, int width);
    // A one-line label for a value: no key, empty until filled.
    ui::Label* ValueLabel(ui::Container& parent, int left, int top, int width);
    // A label of width 155 and an edit 160 pixels to its right; the label, when asked for.
    ui::Edit* LabeledEdit(ui::Container& parent, const TranslationKey& caption, int left, int top, int width,
                          ui::Label** label = nullptr);
    ui::Edit* Edit(ui::Container& parent, int left, int top, int width);
    ui::Memo* Memo(ui::Container& parent, int left, int top, int width, int height);
    ui::Button* Button(ui::Container& parent, const TranslationKey& caption, int left, int top, int width,
                       std::function<void()> onClick);
    // A button that shows a sign ("…", "+") the same in every language; its hint (tooltip and
    // name) says what it does.
    ui::Button* SignButton(ui::Container& parent, const wchar_t* sign, const TranslationKey& hint, int left, int top,
                           int width, std::function<void()> onClick);
    // Gives a control a translated hint: its tooltip and accessible name.
    static void Hint(ui::Control& control, const TranslationKey& hint);
    ui::CheckBox* CheckBox(ui::Container& parent, const TranslationKey& caption, int left, int top, int width,
                           std::function<void()> onClick = nullptr);

    // Any control whose constructor takes (parent, caption, ...), built with the key's caption.
    // The text a keyed control is made with: in the language the form's captions give, else
    // the built caption.
    static std::wstring Caption(const ui::Form& form, const TranslationKey& caption) {
        return form.captions ? form.captions(UiKey(caption)) : std::wstring(caption.Built());
    }

    template <typename T, typename... Args>
    T* Keyed(ui::Container& parent, const TranslationKey& caption, Args&&... args) {
        T* control = form_.Make<T>(parent, Caption(form_, caption), std::forward<Args>(args)...);
        control->SetTextKey(UiKey(caption));
        return control;
    }
    template <typename T, typename... Args>
    T* Make(Args&&... args) {
        return form_.Make<T>(std::forward<Args>(args)...);
    }

private:
    ui::Form& form_;
};

}  // namespace folivex
