/*
 * Places controls for the features through two paths: Keyed builds a control with its translated
 * caption and stores the key on it, while Make builds one without a key. Both end in the form,
 * which owns the result, so the returned pointers must not be deleted.
 */
#include "config_form/builder.h"

namespace folivex {

ui::Label* Builder::Label(ui::Container& parent, const TranslationKey& caption, int left, int top, int width) {
    auto* label = Keyed<ui::Label>(parent, caption, left, top + 4, width, 20);
    label->ShowAccessKey();
    return label;
}

ui::Label* Builder::ValueLabel(ui::Container& parent, int left, int top, int width) {
    return Make<ui::Label>(parent, L"", left, top + 4, width, 20);
}

ui::Edit* Builder::LabeledEdit(ui::Container& parent, const TranslationKey& caption, int left, int top, int width,
                               ui::Label** label) {
    // The label must be made before the edit, since its access key moves the focus to the input
    // that follows. With left 10, the label spans 10 to 165 and the edit starts at 170.
    ui::Label* made = Label(parent, caption, left, top, 155);
    if (label) *label = made;
    return Edit(parent, left + 160, top, width);
}

ui::Edit* Builder::Edit(ui::Container& parent, int left, int top, int width) {
    return Make<ui::Edit>(parent, left, top, width, 25);
}

ui::Memo* Builder::Memo(ui::Container& parent, int left, int top, int width, int height) {
    return Make<ui::Memo>(parent, left, top, width, height);
}

ui::Button* Builder::Button(ui::Container& parent, const TranslationKey& caption, int left, int top, int width,
                            std::function<void()> onClick) {
    auto* button = Keyed<ui::Button>(parent, caption, left, top, width, 29);
    button->onClick = std::move(onClick);
    return button;
}

ui::Button* Builder::SignButton(ui::Container& parent, const wchar_t* sign, const TranslationKey& hint, int left,
                                int top, int width, std::function<void()> onClick) {
    // Made without a text key, so only the hint is translated.
    auto* button = Make<ui::Button>(parent, sign, left, top, width, 29);
    button->onClick = std::move(onClick);
    Hint(*button, hint);
    return button;
}

// Static, so the language comes from the control's own form; without captions there, the built
// text is used.
void Builder::Hint(ui::Control& control, const TranslationKey& hint) {
    control.SetHintKey(UiKey(hint));
    control.SetHint(Caption(control.OwnerForm(), hint));
}

ui::CheckBox* Builder::CheckBox(ui::Container& parent, const TranslationKey& caption, int left, int top, int width,
                                std::function<void()> onClick) {
    auto* box = Keyed<ui::CheckBox>(parent, caption, left, top, width, 25);
    // Without a handler given, this stays an empty function.
    box->onClick = std::move(onClick);
    return box;
}

}  // namespace folivex
