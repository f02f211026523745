/*
 * Builds the errors the model throws, joining a message pattern, a path and the system's own text
 * for a code. The makers for read, write and folder failures return an Error for the caller to
 * throw, while ThrowSystemError throws by itself. The read and write makers look at the path once
 * more, so that a folder in the file's place gets its own kind.
 */
#include "error.h"

#include <windows.h>

#include "file_io.h"
#include "win1252.h"

namespace folivex {

// message_ is declared before utf8_, so it is already filled when the conversion reads it;
// swapping the two members would break that.
Error::Error(std::wstring message) : message_(std::move(message)), utf8_(ToCodePage(message_, CP_UTF8)) {}

Error::Error(ErrorKind kind, std::wstring message, std::wstring path, unsigned long code)
    : message_(std::move(message)), utf8_(ToCodePage(message_, CP_UTF8)), kind_(kind), path_(std::move(path)), code_(code) {}

std::wstring SystemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    // The system allocates the buffer, so LocalFree has to release it. Inserts such as %1 stay in
    // the text, since no arguments are passed for them.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n && buffer ? std::wstring(buffer, n) : L"Unknown error " + std::to_wstring(code);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    return text;
}

void ThrowSystemError(unsigned long code) {
    throw Error(ErrorKind::System, L"System error, (OS Code " + std::to_wstring(code) + L"):\r\n" + SystemErrorText(code),
                {}, code);
}

std::wstring FormatMessageText(std::wstring pattern, std::initializer_list<std::wstring> args) {
    std::wstring out;
    auto arg = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Inserted text is not scanned again, so a "%s" inside a path survives. A "%s" beyond the
        // last argument is copied as it stands, and surplus arguments are dropped.
        if (pattern[i] == L'%' && i + 1 < pattern.size() && pattern[i + 1] == L's' && arg != args.end()) {
            out += *arg++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

namespace {

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

Error CannotReadError(const std::wstring& path, unsigned long code) {
    return Error(IsFolder(path) ? ErrorKind::IsFolder : ErrorKind::CannotRead,
                 FormatMessageText(L"Unable to open file \"%s\": %s", {path, SystemErrorText(code)}), path, code);
}

Error CannotWriteError(const std::wstring& path, unsigned long code) {
    return Error(IsFolder(path) ? ErrorKind::IsFolder : ErrorKind::CannotWrite,
                 FormatMessageText(L"Unable to create file \"%s\": %s", {path, SystemErrorText(code)}), path, code);
}

Error CannotCreateFolderError(const std::wstring& folder) {
    return Error(ErrorKind::CannotCreateFolder, FormatMessageText(L"Could not create directory \"%s\"", {folder}), folder);
}

}  // namespace folivex
