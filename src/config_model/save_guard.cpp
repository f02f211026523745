#include "save_guard.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ascii_case.h"
#include "error.h"
#include "file_io.h"
#include "owned_handle.h"

namespace folivex {

namespace {

std::uint64_t Ticks(const FILETIME& t) { return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// Opening for the attributes alone is subject to no other handle's sharing.
HANDLE OpenForAttributes(const std::wstring& path) {
    return CreateFileW(LongPath(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

constexpr unsigned kTurnWaitMs = 10000;

}  // namespace

// The file's index, size and last write, each from a query of the handle alone: asking for the
// volume's serial number as well (GetFileInformationByHandle, or FileIdInfo) asks the volume
// itself, which under Wine costs more than a small file's save does twice over. The index names
// the file within its volume, and the path stamped at the check is the one that was read (its
// links resolved): another volume there needs a folder of that path mounted anew in between,
// and a file on it with the same index, size and last write to the 100 ns.
FileStamp StampOf(void* handle) {
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    LARGE_INTEGER index{};
    IO_STATUS_BLOCK io{};
    FileStamp s;
    if (!GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) ||
        !NT_SUCCESS(NtQueryInformationFile(handle, &io, &index, sizeof index, FileInternalInformation)))
        return s;
    s.exists = true;
    s.index = static_cast<std::uint64_t>(index.QuadPart);
    s.size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);
    s.written = static_cast<std::uint64_t>(basic.LastWriteTime.QuadPart);
    return s;
}

FileStamp StampAt(const std::wstring& path) {
    KernelHandle h{OpenForAttributes(path)};
    if (h.Valid()) return StampOf(h.Get());
    const DWORD code = GetLastError();
    FileStamp s;
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return s;
    // There but not to be opened: what the folder listing says, which a held stamp never equals.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    s.exists = true;
    if (GetFileAttributesExW(LongPath(path).c_str(), GetFileExInfoStandard, &data)) {
        s.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        s.written = Ticks(data.ftLastWriteTime);
    }
    s.index = ~0ull;
    return s;
}

std::wstring FinalPathOf(void* handle, const std::wstring& path) {
    std::wstring out(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFinalPathNameByHandleW(handle, out.data(), static_cast<DWORD>(out.size()), VOLUME_NAME_DOS);
        if (n == 0) return path;
        if (n < out.size()) {
            out.resize(n);
            break;
        }
        out.assign(n + 1, L'\0');
    }
    if (out.rfind(L"\\\\?\\UNC\\", 0) == 0)
        out = L"\\\\" + out.substr(8);
    else if (out.rfind(L"\\\\?\\", 0) == 0 && out.size() >= 6 && out[5] == L':')
        out = out.substr(4);
    // The same name in another spelling keeps the one given, which the messages then name.
    return SameTextAscii(std::wstring_view(out), std::wstring_view(path)) ? path : out;
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

void HeldFile::Close() {
    if (handle_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = nullptr;
}

SaveTurn::SaveTurn(const std::wstring& path, const std::wstring& shownPath) {
    // One name per file: its path without letter case, hashed (FNV-1a) to fit a name. Two files
    // that share a hash only take turns they did not need; two paths to one file (a link and
    // its target) take none, and the check of the file before the move then stands alone.
    std::wstring folded = path;
    if (!folded.empty()) CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
    std::uint64_t hash = 1469598103934665603ull;
    for (wchar_t c : folded) {
        hash ^= static_cast<std::uint16_t>(c);
        hash *= 1099511628211ull;
    }
    static const wchar_t hex[] = L"0123456789ABCDEF";
    std::wstring name = L"Local\\FolivexConfig.SaveTurn.";
    for (int i = 15; i >= 0; --i) name += hex[(hash >> (4 * i)) & 0xF];
    // Kept open for the next save of the same file: making it again costs a round to the system.
    // A window saves a file or two: each one's stays open as long as the window. (Shared by the
    // process's threads: an object of a thread's own is not freed safely by this toolchain.)
    static SRWLOCK madeLock = SRWLOCK_INIT;
    static std::vector<std::pair<std::wstring, HANDLE>> made;
    HANDLE m = nullptr;
    AcquireSRWLockExclusive(&madeLock);
    for (const auto& [madeName, mutex] : made)
        if (madeName == name) m = mutex;
    if (!m && (m = CreateMutexW(nullptr, FALSE, name.c_str())) != nullptr) made.emplace_back(name, m);
    ReleaseSRWLockExclusive(&madeLock);
    if (!m) return;  // no turns to take: the check of the file before the move still holds
    DWORD got = WaitForSingleObject(m, 0);
    for (unsigned waited = 0, pause = 50; got == WAIT_TIMEOUT && waited < kTurnWaitMs; pause = std::min(pause * 2, 500u)) {
        PauseForAWhile(pause);
        waited += pause;
        got = WaitForSingleObject(m, 0);
    }
    // A window that ended during its save leaves the turn abandoned: it is taken over.
    if (got == WAIT_OBJECT_0 || got == WAIT_ABANDONED) {
        mutex_ = m;
        return;
    }
    throw Error(ErrorKind::SaveBusy,
                L"Die Datei \u201E" + shownPath + L"\u201C wird gerade von einem anderen Fenster gespeichert; bitte erneut speichern.",
                shownPath);
}

SaveTurn& SaveTurn::operator=(SaveTurn&& other) noexcept {
    if (this != &other) {
        Release();
        mutex_ = other.mutex_;
        other.mutex_ = nullptr;
    }
    return *this;
}

void SaveTurn::Release() {
    if (!mutex_) return;
    ReleaseMutex(mutex_);
    mutex_ = nullptr;
}

}  // namespace folivex
