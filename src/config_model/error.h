#pragma once
#include <exception>
#include <string>
#include <utility>

namespace folivex {

// What went wrong, for the window to word in the user's language.
enum class ErrorKind : unsigned char {
    Other,               // only the message says it
    CannotRead,          // a file that is there cannot be read (path, code)
    CannotWrite,         // a file cannot be written or replaced (path, code)
    CannotCreateFolder,  // (path)
    IsFolder,            // a folder stands where a file belongs (path)
    ReadOnly,            // a write-protected file is not overwritten (path)
    PathTooLong,         // (path, count: its length)
    NoSettingsFile,      // no settings file is selected
    System,              // the system refused a call (code)
    PluginCannotOpen,    // a plugin file cannot be opened (path, code)
    CheckCannotStart,    // the plugin check's process cannot be started (code)
    CheckTimeLimit,      // the plugin check ran over its own time limit
    CheckEnded,          // the plugin check's process ended unexpectedly
    UnstorableSection,   // a section name the file cannot hold (path: the name)
    UnstorableKey,       // a key the file cannot hold (path: the name)
    NotConverted,        // a save that would have converted the file was refused (path)
    Device,              // a path names a device or a pipe, not a file (path)
    TooLarge,            // a file too large to read whole (path, count: its size)
    Stream,              // a path names a stream of a file, not a file (path)
    ChangedMeanwhile,    // another program changed the file during the save, again and again (path)
    SaveBusy,            // another window of this program kept saving the file (path)
};

// The one error type of the model: what happened (a kind, the file, the setting that named
// it, the system's code) and a message in the model's own words for logs and test output.
// what() gives the message in UTF-8.
class Error : public std::exception {
public:
    explicit Error(std::wstring message);
    Error(ErrorKind kind, std::wstring message, std::wstring path = {}, unsigned long code = 0);
    const std::wstring& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

    ErrorKind Kind() const noexcept { return kind_; }
    const std::wstring& Path() const noexcept { return path_; }
    unsigned long SystemCode() const noexcept { return code_; }
    // The settings key whose value named the file ("SchemeFile"); empty when none did.
    const std::wstring& Setting() const noexcept { return setting_; }
    void NameSetting(std::wstring key) {
        if (setting_.empty()) setting_ = std::move(key);
    }
    unsigned long long Count() const noexcept { return count_; }
    void SetCount(unsigned long long count) noexcept { count_ = count; }

private:
    std::wstring message_;
    std::string utf8_;
    ErrorKind kind_ = ErrorKind::Other;
    std::wstring path_;
    unsigned long code_ = 0;
    std::wstring setting_;
    unsigned long long count_ = 0;
};

// The system's text for an OS error code, without a trailing line break.
std::wstring SystemErrorText(unsigned long code);

// "System error, (OS Code %d):" CR LF and the system's text.
[[noreturn]] void ThrowSystemError(unsigned long code);

// Replaces each %s in order by the arguments (the file layer's message patterns).
std::wstring FormatMessageText(std::wstring pattern, std::initializer_list<std::wstring> args);

// A file that is there but cannot be read: "Unable to open file "%s": %s", of kind IsFolder
// when the path names a folder.
Error CannotReadError(const std::wstring& path, unsigned long code);
// A file that cannot be written: "Unable to create file "%s": %s", IsFolder as above.
Error CannotWriteError(const std::wstring& path, unsigned long code);
// "Could not create directory "%s"".
Error CannotCreateFolderError(const std::wstring& folder);

// Runs an operation on the file a setting names; an Error it raises names that setting.
template <typename Operation>
decltype(auto) ForSetting(const wchar_t* key, Operation&& operation) {
    try {
        return operation();
    } catch (Error& e) {
        if (!e.Path().empty()) e.NameSetting(key);
        throw;
    }
}

}  // namespace folivex
