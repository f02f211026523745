/*
 * Plays back a queue of scripted prompts in place of real dialogs. The Expect methods append steps
 * to script_, and each prompt method describes what it was asked, takes the front step through
 * Next, compares the two and returns the scripted result. Steps must therefore be queued before
 * the prompt comes up, in the order the prompts appear. A mismatch is reported as a test failure
 * without stopping the caller, and a prompt with no matching step gets a fallback such as Cancel,
 * so the code under test runs on.
 */
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace folivex::test {
namespace {

const wchar_t* KindName(ui::MessageKind kind) {
    switch (kind) {
    case ui::MessageKind::Information: return L"information";
    case ui::MessageKind::Warning: return L"warning";
    case ui::MessageKind::Confirmation: return L"confirmation";
    case ui::MessageKind::Error: return L"error";
    }
    return L"?";
}

}  // namespace

// Steps left over also fail the test, so the object has to be destroyed while its test is still
// running.
ScriptedDialogs::~ScriptedDialogs() {
    EXPECT_TRUE(script_.empty()) << script_.size() << " scripted prompt(s) never came";
}

void ScriptedDialogs::ExpectMessage(ui::MessageKind kind, std::optional<std::wstring> text, ui::Answer answer) {
    // The values are positional and follow the field order of Step; whileOpen and drive, the last
    // two, stay empty. A field inserted before them shifts every list of this form.
    script_.push_back({Type::Message, kind, std::move(text), {}, {}, answer, {}});
}

void ScriptedDialogs::ExpectInput(std::wstring title, std::wstring prompt, std::wstring initial,
                                  std::optional<std::wstring> typed) {
    script_.push_back({Type::Input, {}, std::move(title), std::move(prompt), std::move(initial), {}, std::move(typed)});
}

void ScriptedDialogs::ExpectFieldBox(std::function<void(ui::FieldBox& box)> drive) {
    Step step{Type::FieldBox};
    step.drive = std::move(drive);
    script_.push_back(std::move(step));
}

void ScriptedDialogs::ExpectOpenFile(std::wstring filter, std::wstring initialFile, std::optional<std::wstring> chosen) {
    script_.push_back({Type::OpenFile, {}, std::move(filter), {}, std::move(initialFile), {}, std::move(chosen)});
}

void ScriptedDialogs::ExpectFolder(std::wstring initialFolder, std::optional<std::wstring> chosen) {
    // The text stays nullopt, as a folder prompt has only its initial folder to compare.
    script_.push_back({Type::Folder, {}, {}, {}, std::move(initialFolder), {}, std::move(chosen)});
}

// Attaches to the step queued last, so it belongs directly after that step's Expect call. On an
// empty script the assertion returns before back() is reached.
void ScriptedDialogs::WhileOpen(std::function<void()> action) {
    ASSERT_FALSE(script_.empty());
    script_.back().whileOpen = std::move(action);
}

std::optional<ScriptedDialogs::Step> ScriptedDialogs::Next(Type type, const std::wstring& description) {
    // Recorded before any check, so Shown also lists prompts that nobody expected.
    shown_.push_back(description);
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected prompt: " << Narrow(description);
        return std::nullopt;
    }
    // Copied, because pop_front destroys the element. A step of the wrong type is used up as well:
    // with a message and then an input scripted, an early input prompt consumes the message step,
    // and the next input prompt matches.
    Step step = script_.front();
    script_.pop_front();
    if (step.type != type) {
        ADD_FAILURE() << "prompt of another kind than scripted: " << Narrow(description);
        return std::nullopt;
    }
    // The step is already off the queue, so a prompt raised by this action takes the following
    // step.
    if (step.whileOpen) step.whileOpen();
    return step;
}

ui::Answer ScriptedDialogs::ShowMessage(HWND, ui::MessageKind kind, ui::MessageButtons buttons,
                                        const std::wstring& text) {
    lastMessage_ = text;
    const auto step = Next(Type::Message, std::wstring(KindName(kind)) + L": " + text);
    const ui::Answer fallback = buttons == ui::MessageButtons::YesNo         ? ui::Answer::No
                                : buttons == ui::MessageButtons::YesNoCancel ? ui::Answer::Cancel
                                                                             : ui::Answer::Ok;
    if (!step) return fallback;
    EXPECT_EQ(KindName(step->kind), std::wstring(KindName(kind))) << Narrow(text);
    if (step->text) {
        EXPECT_EQ(Narrow(*step->text), Narrow(text));
    }
    // The scripted answer must be one of the box's buttons.
    const bool offered = buttons == ui::MessageButtons::Ok      ? step->answer == ui::Answer::Ok
                         : buttons == ui::MessageButtons::YesNo ? step->answer == ui::Answer::Yes || step->answer == ui::Answer::No
                                                                : step->answer != ui::Answer::Ok;
    // Scripting a YesNo box with the default answer Ok, for example, fails here and returns No.
    EXPECT_TRUE(offered) << "buttons of: " << Narrow(text);
    return offered ? step->answer : fallback;
}

ui::Answer ScriptedDialogs::Ask(HWND owner, const ui::Question& question) {
    const ui::AnswerWords& w = question.words;
    askedWords_.push_back(w.yes + L"|" + w.no + L"|" + w.cancel);
    return ShowMessage(owner, question.kind, question.buttons, question.text);
}

std::wstring ScriptedDialogs::AnswerWordsNow() const {
    if (!answerWords_) return L"||";
    const ui::AnswerWords w = answerWords_();
    return w.yes + L"|" + w.no + L"|" + w.cancel;
}

std::optional<std::wstring> ScriptedDialogs::InputBox(HWND, const ui::InputRequest& request) {
    const std::wstring& title = request.title;
    const std::wstring& prompt = request.prompt;
    const std::wstring& initial = request.initial;
    const auto step = Next(Type::Input, L"input: " + title + L" / " + prompt + L" / " + initial + L" [" + request.ok +
                                            L" | " + request.cancel + L"]");
    if (!step) return std::nullopt;
    // Only ExpectInput queues steps of this type, and it always sets text, so the optional holds a
    // value.
    EXPECT_EQ(Narrow(*step->text), Narrow(title));
    EXPECT_EQ(Narrow(step->prompt), Narrow(prompt));
    EXPECT_EQ(Narrow(step->initial), Narrow(initial));
    return step->result;  // nothing: Cancel
}

std::optional<ui::FieldChoice> ScriptedDialogs::FieldBox(HWND owner, const ui::FieldRequest& request) {
    const auto step = Next(Type::FieldBox, L"field box: " + request.title + L" / " + request.pluginPrompt + L" / " +
                                               request.fieldPrompt + L" [" + request.ok + L" | " + request.cancel + L"]");
    if (!step) return std::nullopt;
    // The request's captions are recorded but not compared; the result comes from what drive does
    // to the box, not from step->result.
    ui::FieldBox box(*this, owner, request);
    // Captures two locals by reference, so onReady must not be called after this function returns.
    box.onReady = [&box, &step] { step->drive(box); };
    return box.Run();
}

std::optional<std::wstring> ScriptedDialogs::OpenFile(HWND, const std::wstring& filter,
                                                      const std::wstring& initialFile) {
    const auto step = Next(Type::OpenFile, L"open file: " + filter + L" / " + initialFile);
    if (!step) return std::nullopt;
    EXPECT_EQ(Narrow(*step->text), Narrow(filter));
    EXPECT_EQ(Narrow(step->initial), Narrow(initialFile));
    return step->result;
}

std::optional<std::wstring> ScriptedDialogs::SelectFolder(HWND, const std::wstring& initialFolder) {
    const auto step = Next(Type::Folder, L"folder: " + initialFolder);
    if (!step) return std::nullopt;
    EXPECT_EQ(Narrow(step->initial), Narrow(initialFolder));
    return step->result;
}

}  // namespace folivex::test
