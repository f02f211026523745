#include "file_io.h"

#include <windows.h>

#include "error.h"
#include "win1252.h"

namespace folivex {

namespace {

struct Handle {
    HANDLE h;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

// One spare buffer is enough: the program holds at most one read document at a time.
thread_local std::string spareBuffer;
constexpr size_t kMaxSpare = 64u << 20;

}  // namespace

void RecycleReadBuffer(std::string&& buffer) {
    if (buffer.capacity() > spareBuffer.capacity() && buffer.capacity() <= kMaxSpare) spareBuffer = std::move(buffer);
}

std::wstring LongPath(const std::wstring& path) {
    if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\?\\", 0) == 0) return path;
    if (path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + path.substr(2);
    if (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) return L"\\\\?\\" + path;
    return path;
}

std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool ReadIniBytes(const std::wstring& path, std::string& bytes) {
    Handle file{CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return false;
        throw Error(FormatMessageText(L"Unable to open file \"%s\": %s", {path, SystemErrorText(code)}));
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.h, &size))
        throw Error(FormatMessageText(L"Unable to open file \"%s\": %s", {path, SystemErrorText(GetLastError())}));
    if (bytes.capacity() < static_cast<size_t>(size.QuadPart) && spareBuffer.capacity() >= static_cast<size_t>(size.QuadPart))
        bytes.swap(spareBuffer);
    bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file.h, bytes.data() + done, chunk, &got, nullptr))
            throw Error(FormatMessageText(L"Unable to open file \"%s\": %s", {path, SystemErrorText(GetLastError())}));
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);

    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        bytes = ToWindows1252(FromCodePage(bytes.substr(3), CP_UTF8));
    } else if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0) {
        std::wstring wide((bytes.size() - 2) / 2, L'\0');
        memcpy(wide.data(), bytes.data() + 2, wide.size() * 2);
        bytes = ToWindows1252(wide);
    }
    return true;
}

bool CreateFolderTree(const std::wstring& folder) {
    if (folder.empty()) return true;
    DWORD attrs = GetFileAttributesW(LongPath(folder).c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES) return (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0;
    std::wstring parent = FolderOf(folder);
    // Stop at a drive root ("C:") or a UNC share, which cannot be created.
    if (!parent.empty() && parent != folder && !(parent.size() == 2 && parent[1] == L':'))
        if (!CreateFolderTree(parent)) return false;
    if (CreateDirectoryW(LongPath(folder).c_str(), nullptr)) return true;
    return GetLastError() == ERROR_ALREADY_EXISTS &&
           (GetFileAttributesW(LongPath(folder).c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

FileWriter::FileWriter(const std::wstring& path) : path_(path) {
    std::wstring folder = FolderOf(path);
    if (!CreateFolderTree(folder)) throw Error(FormatMessageText(L"Could not create directory \"%s\"", {folder}));
    handle_ = CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE)
        throw Error(FormatMessageText(L"Unable to create file \"%s\": %s", {path, SystemErrorText(GetLastError())}));
}

FileWriter::~FileWriter() { CloseHandle(handle_); }

void FileWriter::Write(std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle_, bytes.data() + done, chunk, &written, nullptr))
            throw Error(FormatMessageText(L"Unable to create file \"%s\": %s", {path_, SystemErrorText(GetLastError())}));
        done += written;
    }
}

void WriteFileBytes(const std::wstring& path, std::string_view bytes) { FileWriter(path).Write(bytes); }

}  // namespace folivex
