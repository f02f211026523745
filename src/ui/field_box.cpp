/*
 * Builds a modal box with two editable drop-downs and keeps the field list in step with the plugin
 * text. A change of that text goes through PluginName into wanted_, and AskFields passes it to
 * offerFor, which may handle messages, so typing, OK and Cancel can arrive while a question runs.
 * changed_ and the closed state tell that question its answer is of no use. Finish stores an
 * accepted choice in result_, which Run returns once the modal loop ends.
 */
#include "ui/field_box.h"

namespace folivex::ui {
namespace {

// Posted when the box is shown: the first field list is asked for once the box is painted.
constexpr UINT kFirstAsk = WM_APP + 40;

}  // namespace

FieldBox::FieldBox(Dialogs& dialogs, HWND owner, const FieldRequest& request)
    : Form(dialogs, owner, FormStyle::Dialog), request_(request) {
    SetText(request.title);
    SetClientSize(420, 227);
    PluginPrompt = Make<Label>(*this, request.pluginPrompt, 12, 12, 396, 20);
    PluginCombo = Make<ComboBox>(*this, 12, 34, 396, 25);
    FieldPrompt = Make<Label>(*this, request.fieldPrompt, 12, 70, 396, 20);
    FieldCombo = Make<ComboBox>(*this, 12, 92, 396, 25);
    Hint = Make<Label>(*this, L"", 12, 124, 396, 54);  // three lines: a reason and what was left out
    Hint->SetWordWrap(true);
    OkButton = Make<Button>(*this, request.ok, 218, 186, 90, 29);
    CancelButton = Make<Button>(*this, request.cancel, 318, 186, 90, 29);

    // pluginItems may be shorter than plugins or hold empty entries; those plugins are listed by
    // name.
    for (size_t i = 0; i < request.plugins.size(); ++i)
        PluginCombo->Add(i < request.pluginItems.size() && !request.pluginItems[i].empty() ? request.pluginItems[i]
                                                                                          : request.plugins[i]);
    if (!request.plugins.empty()) {
        SendMessageW(PluginCombo->Handle(), CB_SETCURSEL, 0, 0);
        PluginCombo->SetText(request.plugins[0]);  // its name, not its mark
    }
    wanted_ = PluginCombo->Text();
    FieldCombo->SetCue(request.fieldCue);

    PluginCombo->onChange = [this](const std::wstring& text) {
        wanted_ = PluginName(text);
        AskFields();
    };
    OkButton->onClick = [this] { Finish(true); };
    CancelButton->onClick = [this] { Finish(false); };
    onDialogKey = [this](int id) { Finish(id == IDOK); };
}

LRESULT FieldBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kFirstAsk) {
        AskFields();
        if (onReady && !IsClosed()) onReady();
        return 0;
    }
    return Form::HandleMessage(msg, wp, lp);
}

void FieldBox::AskFields() {
    if (!request_.offerFor) return;
    if (asking_) {
        changed_ = true;  // the running question ends at its next look and starts anew below
        return;
    }
    asking_ = true;
    // A question that throws (shown by the window's error display) must not block later ones.
    struct Done {
        bool& asking;
        ~Done() { asking = false; }
    } done{asking_};
    do {
        changed_ = false;
        // A copy, as a change handled inside offerFor rewrites wanted_ while the question still
        // uses the old name.
        const std::wstring plugin = wanted_;
        Hint->SetText(request_.askingHint);
        const FieldOffer offer = request_.offerFor(plugin, [this] { return !IsClosed() && !changed_; });
        if (IsClosed()) break;
        // Jumps to the loop's condition, which holds as changed_ is set: the stale offer is
        // dropped and the new name asked for.
        if (changed_) continue;
        FieldCombo->Clear();
        for (const std::wstring& field : offer.fields) FieldCombo->Add(field);
        Hint->SetText(offer.hint);
    } while (changed_ && !IsClosed());
}

void FieldBox::Finish(bool confirmed) {
    if (confirmed) {
        // The box may show a marked item, so its text is turned back into the plugin name before
        // refusal or the caller sees it.
        FieldChoice choice{PluginName(PluginCombo->Text()), FieldCombo->Text()};
        if (request_.refusal) {
            if (const std::wstring why = request_.refusal(choice.plugin, choice.field); !why.empty()) {
                Hint->SetText(why);
                return;
            }
        }
        result_ = std::move(choice);
    }
    Close();
}

std::wstring FieldBox::PluginName(const std::wstring& text) const {
    // Empty items are passed over, else an empty box would count as the first plugin without a
    // mark.
    for (size_t i = 0; i < request_.pluginItems.size() && i < request_.plugins.size(); ++i)
        if (!request_.pluginItems[i].empty() && text == request_.pluginItems[i]) return request_.plugins[i];
    return text;
}

std::optional<FieldChoice> FieldBox::Run() {
    // RunModal shows and paints the box before its loop takes this message, so the first question
    // runs inside the modal loop.
    PostMessageW(Handle(), kFirstAsk, 0, 0);
    RunModal();
    return result_;
}

}  // namespace folivex::ui
