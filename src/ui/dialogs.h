#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace folivex::ui {

enum class MessageKind { Information, Warning, Confirmation, Error };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// The captions of a question's buttons, each naming its action in the user's language, with
// its access key marked by "&". Escape answers with `cancel` where the question offers Cancel,
// and with `no` where it does not.
struct AnswerWords {
    std::wstring yes;
    std::wstring no;
    std::wstring cancel;
};

// A question: its text, its buttons (YesNo or YesNoCancel) and what they say.
struct Question {
    MessageKind kind = MessageKind::Confirmation;
    MessageButtons buttons = MessageButtons::YesNo;
    std::wstring text;
    AnswerWords words;
};

// What a one-line input box shows, its two buttons' captions included.
struct InputRequest {
    std::wstring title;
    std::wstring prompt;
    std::wstring initial;
    std::wstring ok = L"OK";
    std::wstring cancel = L"Abbrechen";
};

// What the field dialog offers for one plugin name: fields to pick, or a hint why there are none.
struct FieldOffer {
    std::vector<std::wstring> fields;
    std::wstring hint;
};

// The field dialog: a plugin name and a field name, each typed or picked from a list.
struct FieldRequest {
    std::wstring title;
    std::wstring pluginPrompt;
    std::wstring fieldPrompt;
    std::vector<std::wstring> plugins;  // the plugin list; entry 0 is chosen at the start
    std::vector<std::wstring> pluginItems;  // how each is listed, where not by its name (a mark)
    std::wstring fieldCue;    // the grey text of the empty field box
    std::wstring askingHint;  // shown while the fields are asked for
    std::wstring ok = L"OK";
    std::wstring cancel = L"Abbrechen";
    // The offer for the plugin name as it stands. May take a while, handling messages
    // meanwhile; stillWanted turns false once the answer is of no use.
    std::function<FieldOffer(const std::wstring& plugin, const std::function<bool()>& stillWanted)> offerFor;
    // Why OK cannot take these two texts, or empty when it can; the box then stays open and
    // shows the reason.
    std::function<std::wstring(const std::wstring& plugin, const std::wstring& field)> refusal;
};

struct FieldChoice {
    std::wstring plugin;
    std::wstring field;
};

// Every modal dialog of the program goes through this interface: the program uses the Win32
// one, tests pass a scripted one that answers in order.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer ShowMessage(HWND owner, MessageKind kind, MessageButtons buttons, const std::wstring& text) = 0;
    // A question whose buttons say what they do; unless overridden, it is shown as the message
    // box of its kind and buttons, and answered the same way.
    virtual Answer Ask(HWND owner, const Question& question) {
        return ShowMessage(owner, question.kind, question.buttons, question.text);
    }
    // The words of Yes, No and Cancel in the user's language, asked for when a box with those
    // buttons is shown (a change of language is then heard at once).
    virtual void SetAnswerWords(std::function<AnswerWords()> words) { (void)words; }
    // A one-line input box: the typed text after OK, nothing after Cancel.
    virtual std::optional<std::wstring> InputBox(HWND owner, const InputRequest& request) = 0;
    std::optional<std::wstring> InputBox(HWND owner, const std::wstring& title, const std::wstring& prompt,
                          const std::wstring& initial) {
        return InputBox(owner, InputRequest{title, prompt, initial});
    }
    // The two names after OK or Enter; nothing after Cancel, Escape or closing. The layer's
    // own field box unless overridden.
    virtual std::optional<FieldChoice> FieldBox(HWND owner, const FieldRequest& request);
    // The chosen file's full path, or nothing when cancelled. The filter is written
    // "Name|*.ext|Name|*.*".
    virtual std::optional<std::wstring> OpenFile(HWND owner, const std::wstring& filter,
                                                 const std::wstring& initialFile) = 0;
    // The chosen folder's full path, or nothing when cancelled.
    virtual std::optional<std::wstring> SelectFolder(HWND owner, const std::wstring& initialFolder) = 0;
};

// The real dialogs of the system; message boxes carry the given title. Questions are task
// dialogs whose buttons carry their words, or message boxes where the common controls have no
// task dialogs.
class Win32Dialogs final : public Dialogs {
public:
    explicit Win32Dialogs(std::wstring title) : title_(std::move(title)) {}
    using Dialogs::InputBox;
    Answer ShowMessage(HWND owner, MessageKind kind, MessageButtons buttons, const std::wstring& text) override;
    Answer Ask(HWND owner, const Question& question) override;
    void SetAnswerWords(std::function<AnswerWords()> words) override { words_ = std::move(words); }
    std::optional<std::wstring> InputBox(HWND owner, const InputRequest& request) override;
    std::optional<std::wstring> OpenFile(HWND owner, const std::wstring& filter,
                                         const std::wstring& initialFile) override;
    std::optional<std::wstring> SelectFolder(HWND owner, const std::wstring& initialFolder) override;

private:
    Answer MessageBoxAnswer(HWND owner, MessageKind kind, MessageButtons buttons, const std::wstring& text);

    std::wstring title_;
    std::function<AnswerWords()> words_;
};

}  // namespace folivex::ui
