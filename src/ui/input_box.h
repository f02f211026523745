#pragma once
#include <optional>
#include <string>

#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/form.h"

namespace folivex::ui {

// The one-line input box: a prompt, an edit, OK and Cancel, a dialog of the layer modal to
// its owner, scaled and fonted like every form.
class InputBox : public Form {
public:
    InputBox(Dialogs& dialogs, HWND owner, const InputRequest& request);
    // Runs the box: the typed text after OK or Enter, nothing after Cancel, Escape or closing.
    std::optional<std::wstring> Run();

    Label* Prompt = nullptr;
    Edit* Field = nullptr;
    Button* OkButton = nullptr;
    Button* CancelButton = nullptr;

private:
    void Finish(bool confirmed);

    std::optional<std::wstring> result_;
};

}  // namespace folivex::ui
