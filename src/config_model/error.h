#pragma once
#include <exception>
#include <string>

namespace folivex {

// The one error type of the model: a UTF-16 message for the window's error display.
// what() gives the same text in UTF-8 for logs and test output.
class Error : public std::exception {
public:
    explicit Error(std::wstring message);
    const std::wstring& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::wstring message_;
    std::string utf8_;
};

// The system's text for an OS error code, without a trailing line break.
std::wstring SystemErrorText(unsigned long code);

// "System error, (OS Code %d):" CR LF and the system's text.
[[noreturn]] void ThrowSystemError(unsigned long code);

// Replaces each %s in order by the arguments (the file layer's message patterns).
std::wstring FormatMessageText(std::wstring pattern, std::initializer_list<std::wstring> args);

}  // namespace folivex
