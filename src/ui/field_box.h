#pragma once
#include <functional>
#include <optional>
#include <string>

#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/form.h"

namespace folivex::ui {

// The field dialog: a plugin name and a field name, each in an editable drop-down, OK and
// Cancel; a dialog of the layer modal to its owner. The field list follows the plugin name
// as it is picked or typed; while it is asked for, the box keeps answering.
class FieldBox : public Form {
public:
    FieldBox(Dialogs& dialogs, HWND owner, const FieldRequest& request);
    // Runs the box: the two texts after OK or Enter, nothing after Cancel, Escape or closing.
    std::optional<FieldChoice> Run();
    // Whether a field list is being asked for now.
    bool Asking() const { return asking_; }

    Label* PluginPrompt = nullptr;
    ComboBox* PluginCombo = nullptr;
    Label* FieldPrompt = nullptr;
    ComboBox* FieldCombo = nullptr;
    Label* Hint = nullptr;  // why the field list is empty, or that it is being asked for
    Button* OkButton = nullptr;
    Button* CancelButton = nullptr;

    // Runs once, when the box is on screen and the first field list is in (tests drive the
    // box from here).
    std::function<void()> onReady;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    // Asks for the fields of wanted_; a change meanwhile abandons that question and asks anew.
    void AskFields();
    void Finish(bool confirmed);
    // The plugin name for a text of the plugin box: a listed item's plugin, else the text.
    std::wstring PluginName(const std::wstring& text) const;

    FieldRequest request_;
    std::optional<FieldChoice> result_;
    std::wstring wanted_;
    bool asking_ = false;
    bool changed_ = false;
};

}  // namespace folivex::ui
