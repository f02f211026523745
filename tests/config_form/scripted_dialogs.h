#pragma once
// A Dialogs implementation for tests: it answers prompts in the order they were scripted and
// fails the running test on a prompt that was not expected or that differs from the script.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs.h"
#include "ui/field_box.h"

namespace folivex::test {

class ScriptedDialogs final : public ui::Dialogs {
public:
    ~ScriptedDialogs() override;

    // A message box of this kind with exactly this text (any text when nullopt). Confirmation
    // boxes are answered Yes or No (or Cancel, where the box offers it); the others must offer
    // OK alone.
    void ExpectMessage(ui::MessageKind kind, std::optional<std::wstring> text, ui::Answer answer = ui::Answer::Ok);
    // Runs while the last scripted box is open, before it is answered (a close from outside).
    void WhileOpen(std::function<void()> action);
    // An input box; typed == nullopt presses Cancel.
    void ExpectInput(std::wstring title, std::wstring prompt, std::wstring initial, std::optional<std::wstring> typed);
    // The field dialog, run as the real window: drive acts on it once it is on screen with its
    // first field list in (picks, types, presses OK or Cancel, sends Escape or closes it).
    void ExpectFieldBox(std::function<void(ui::FieldBox& box)> drive);
    // A file-open dialog; chosen == nullopt cancels.
    void ExpectOpenFile(std::wstring filter, std::wstring initialFile, std::optional<std::wstring> chosen);
    // A folder dialog; chosen == nullopt cancels.
    void ExpectFolder(std::wstring initialFolder, std::optional<std::wstring> chosen);

    // Every prompt shown so far, as "kind: text" lines (an input box's line ends with its
    // buttons' captions in brackets), for assertions and failure messages.
    const std::vector<std::wstring>& Shown() const { return shown_; }
    // The text of the last message box shown (empty if none).
    std::wstring LastMessage() const { return lastMessage_; }
    bool AllAnswered() const { return script_.empty(); }

    ui::Answer ShowMessage(HWND owner, ui::MessageKind kind, ui::MessageButtons buttons,
                           const std::wstring& text) override;
    // Answered as the message box of its kind and buttons; its words are kept.
    ui::Answer Ask(HWND owner, const ui::Question& question) override;
    void SetAnswerWords(std::function<ui::AnswerWords()> words) override { answerWords_ = std::move(words); }
    // The buttons' words of each question asked through Ask, in order, as "yes|no|cancel".
    const std::vector<std::wstring>& AskedWords() const { return askedWords_; }
    // The words the window gives for Yes, No and Cancel now ("||" when it gives none).
    std::wstring AnswerWordsNow() const;
    using ui::Dialogs::InputBox;
    std::optional<std::wstring> InputBox(HWND owner, const ui::InputRequest& request) override;
    std::optional<ui::FieldChoice> FieldBox(HWND owner, const ui::FieldRequest& request) override;
    std::optional<std::wstring> OpenFile(HWND owner, const std::wstring& filter,
                                         const std::wstring& initialFile) override;
    std::optional<std::wstring> SelectFolder(HWND owner, const std::wstring& initialFolder) override;

private:
    enum class Type { Message, Input, OpenFile, Folder, FieldBox };
    struct Step {
        Type type;
        ui::MessageKind kind{};
        std::optional<std::wstring> text;  // message text, input title, filter
        std::wstring prompt;               // input prompt
        std::wstring initial;              // input initial, initial file, initial folder
        ui::Answer answer{};
        std::optional<std::wstring> result;
        std::function<void()> whileOpen;
        std::function<void(ui::FieldBox&)> drive;
    };
    // The next scripted step if it has that type; fails the test otherwise.
    std::optional<Step> Next(Type type, const std::wstring& description);

    std::deque<Step> script_;
    std::vector<std::wstring> shown_;
    std::wstring lastMessage_;
    std::vector<std::wstring> askedWords_;
    std::function<ui::AnswerWords()> answerWords_;
};

}  // namespace folivex::test
