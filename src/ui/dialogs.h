#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace folivex::ui {

enum class MessageKind { Information, Warning, Confirmation, Error };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// What a one-line input box shows, its two buttons' captions included.
struct InputRequest {
    std::wstring title;
    std::wstring prompt;
    std::wstring initial;
    std::wstring ok = L"OK";
    std::wstring cancel = L"Abbrechen";
};

// Every modal dialog of the program goes through this interface: the program uses the Win32
// one, tests pass a scripted one that answers in order.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer ShowMessage(HWND owner, MessageKind kind, MessageButtons buttons, const std::wstring& text) = 0;
    // A one-line input box; Cancel gives the initial text back.
    virtual std::wstring InputBox(HWND owner, const InputRequest& request) = 0;
    std::wstring InputBox(HWND owner, const std::wstring& title, const std::wstring& prompt,
                          const std::wstring& initial) {
        return InputBox(owner, InputRequest{title, prompt, initial});
    }
    // The chosen file's full path, or nothing when cancelled. The filter is written
    // "Name|*.ext|Name|*.*".
    virtual std::optional<std::wstring> OpenFile(HWND owner, const std::wstring& filter,
                                                 const std::wstring& initialFile) = 0;
    // The chosen folder's full path, or nothing when cancelled.
    virtual std::optional<std::wstring> SelectFolder(HWND owner, const std::wstring& initialFolder) = 0;
};

// The real dialogs of the system; message boxes carry the given title.
class Win32Dialogs final : public Dialogs {
public:
    explicit Win32Dialogs(std::wstring title) : title_(std::move(title)) {}
    using Dialogs::InputBox;
    Answer ShowMessage(HWND owner, MessageKind kind, MessageButtons buttons, const std::wstring& text) override;
    std::wstring InputBox(HWND owner, const InputRequest& request) override;
    std::optional<std::wstring> OpenFile(HWND owner, const std::wstring& filter,
                                         const std::wstring& initialFile) override;
    std::optional<std::wstring> SelectFolder(HWND owner, const std::wstring& initialFolder) override;

private:
    std::wstring title_;
};

}  // namespace folivex::ui
