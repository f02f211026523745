#include "ui/input_box.h"

namespace folivex::ui {

InputBox::InputBox(Dialogs& dialogs, HWND owner, const InputRequest& request)
    : Form(dialogs, owner, FormStyle::Dialog), initial_(request.initial), result_(request.initial) {
    SetText(request.title);
    SetClientSize(400, 120);
    Prompt = Make<Label>(*this, request.prompt, 12, 12, 376, 20);
    Field = Make<Edit>(*this, 12, 36, 376, 25);
    Field->SetText(request.initial);
    OkButton = Make<Button>(*this, request.ok, 198, 78, 90, 29);
    CancelButton = Make<Button>(*this, request.cancel, 298, 78, 90, 29);
    OkButton->onClick = [this] { Finish(true); };
    CancelButton->onClick = [this] { Finish(false); };
    onDialogKey = [this](int id) { Finish(id == IDOK); };
}

void InputBox::Finish(bool confirmed) {
    result_ = confirmed ? Field->Text() : initial_;
    Close();
}

std::wstring InputBox::Run() {
    SendMessageW(Field->Handle(), EM_SETSEL, 0, -1);
    RunModal();
    return result_;
}

}  // namespace folivex::ui
