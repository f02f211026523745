#include "ui/input_box.h"

namespace folivex::ui {

InputBox::InputBox(Dialogs& dialogs, HWND owner, const InputRequest& request)
    : Form(dialogs, owner, FormStyle::Dialog) {
    SetText(request.title);
    // A client area of 640 x 120 at 96 DPI: a comment of a hundred characters shows whole.
    SetClientSize(640, 120);
    Prompt = Make<Label>(*this, request.prompt, 12, 12, 616, 20);
    Field = Make<Edit>(*this, 12, 36, 616, 25);
    Field->SetText(request.initial);
    OkButton = Make<Button>(*this, request.ok, 438, 78, 90, 29);
    CancelButton = Make<Button>(*this, request.cancel, 538, 78, 90, 29);
    OkButton->onClick = [this] { Finish(true); };
    CancelButton->onClick = [this] { Finish(false); };
    onDialogKey = [this](int id) { Finish(id == IDOK); };
}

void InputBox::Finish(bool confirmed) {
    if (confirmed) result_ = Field->Text();
    Close();
}

std::optional<std::wstring> InputBox::Run() {
    // All of it selected, to be typed over, with the caret at its start: it shows from there.
    SendMessageW(Field->Handle(), EM_SETSEL, static_cast<WPARAM>(GetWindowTextLengthW(Field->Handle())), 0);
    RunModal();
    return result_;
}

}  // namespace folivex::ui
