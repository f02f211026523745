#include "safe_write.h"

#include <objbase.h>
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "ascii_case.h"
#include "error.h"
#include "owned_handle.h"
#include "file_io.h"
#include "ini_verbatim.h"
#include "paths.h"
#include "write_consent.h"

namespace folivex {

std::wstring MakeTempFileName(const std::wstring& fileName) {
    GUID g{};
    if (FAILED(CoCreateGuid(&g))) ThrowSystemError(GetLastError());
    // Data4 as bytes, Data1..3 as numbers: the GUID's usual text form without braces.
    static const wchar_t hex[] = L"0123456789ABCDEF";
    std::wstring text;
    auto put = [&](unsigned long long v, int digits) {
        for (int i = digits - 1; i >= 0; --i) text += hex[(v >> (4 * i)) & 0xF];
    };
    put(g.Data1, 8);
    text += L'-';
    put(g.Data2, 4);
    text += L'-';
    put(g.Data3, 4);
    text += L'-';
    for (int i = 0; i < 8; ++i) {
        if (i == 2) text += L'-';
        put(g.Data4[i], 2);
    }
    return fileName + L"." + text + L".tmp";
}

TempFile::~TempFile() {
    if (!path_.empty()) DeleteFileW(LongPath(path_).c_str());
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    if (this != &other) {
        if (!path_.empty()) DeleteFileW(LongPath(path_).c_str());
        path_ = std::move(other.path_);
        other.path_.clear();
    }
    return *this;
}

namespace {

// Failures that lie in the target's name or place rather than in the temporary file beside it.
bool IsAboutTheLocation(DWORD code) {
    switch (code) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_READY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return true;
    default: return false;
    }
}

// "<target name>.<GUID>.tmp", the GUID as MakeTempFileName writes it.
bool IsOwnTempName(const std::wstring& target, const std::wstring& name) {
    constexpr size_t kGuid = 36;
    if (name.size() != target.size() + 1 + kGuid + 4 || !SameTextAscii(std::wstring_view(name).substr(0, target.size()), target))
        return false;
    const std::wstring_view rest = std::wstring_view(name).substr(target.size());
    if (rest[0] != L'.' || !SameTextAscii(rest.substr(1 + kGuid), std::wstring_view(L".tmp"))) return false;
    for (size_t i = 0; i < kGuid; ++i) {
        const wchar_t c = rest[1 + i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != L'-' : !((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F'))) return false;
    }
    return true;
}

// A save that was cut short (the process killed between the temporary file and the move)
// leaves its temporary file. Ours, older than this and held by no process, go at the next save
// of the same target; nothing else is ever removed.
constexpr unsigned long long kLeftoverAge = 10ull * 60 * 10'000'000;  // in 100 ns

void RemoveOwnLeftovers(const std::wstring& fileName) {
    // A listing of the folder at every save costs more than the save of a small file; one that
    // found nothing old enough needs no repeating until what it found could have come of age.
    // (Kept for the process, not per thread: an object of a thread's own is not freed safely by
    // this toolchain.)
    static SRWLOCK lastLock = SRWLOCK_INIT;
    static std::wstring lastTarget;
    static unsigned long long lastLook = 0;
    FILETIME lookTime{};
    GetSystemTimeAsFileTime(&lookTime);
    const unsigned long long look = (static_cast<unsigned long long>(lookTime.dwHighDateTime) << 32) | lookTime.dwLowDateTime;
    AcquireSRWLockExclusive(&lastLock);
    const bool recent = lastTarget == fileName && look >= lastLook && look - lastLook < kLeftoverAge;
    if (!recent) {
        lastTarget = fileName;
        lastLook = look;
    }
    ReleaseSRWLockExclusive(&lastLock);
    if (recent) return;
    const std::wstring folder = FolderOf(fileName);
    const std::wstring target = fileName.substr(folder.empty() ? 0 : folder.size() + 1);
    WIN32_FIND_DATAW found{};
    FindHandle find{FindFirstFileW(LongPath(fileName + L".*.tmp").c_str(), &found)};
    if (!find.Valid()) return;
    FILETIME nowTime{};
    GetSystemTimeAsFileTime(&nowTime);
    const auto ticks = [](const FILETIME& t) { return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    const unsigned long long now = ticks(nowTime);
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !IsOwnTempName(target, found.cFileName)) continue;
        const unsigned long long written = ticks(found.ftLastWriteTime);
        if (written > now || now - written < kLeftoverAge) continue;
        // Opened without sharing: a file another process holds is left alone.
        const std::wstring path = folder + L"\\" + found.cFileName;
        const HANDLE h = CreateFileW(LongPath(path).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    } while (FindNextFileW(find.Get(), &found));
}

constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Replaces target by temp, keeping what the system keeps of the replaced file; a file system
// that cannot replace so gets a plain move.
unsigned long Replace(const std::wstring& temp, const std::wstring& target, bool exists) {
    if (exists) {
        // The data is on the disk already (flushed before); the replacement, like the move, is
        // one step: a reader finds the old file or the new one.
        if (ReplaceFileW(LongPath(target).c_str(), LongPath(temp).c_str(), nullptr,
                         REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr))
            return 0;
        const DWORD code = GetLastError();
        if (IsHeldByAnother(code)) return code;
    }
    return MoveFileExW(LongPath(temp).c_str(), LongPath(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : GetLastError();
}

// The path in the system's own form ("\??\C:\...", "\??\UNC\server\..."), which a move by
// handle takes; empty for a path of another form.
std::wstring SystemName(const std::wstring& path) {
    if (path.rfind(L"\\\\?\\", 0) == 0) return L"\\??\\" + path.substr(4);
    if (path.rfind(L"\\\\.\\", 0) == 0) return {};
    if (path.rfind(L"\\\\", 0) == 0) return L"\\??\\UNC\\" + path.substr(2);
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') return L"\\??\\" + path;
    return {};
}

// Moves the file open at file (with DELETE access) to target, replacing what is there: the
// same step as the move by name, without opening the file again.
DWORD MoveOver(HANDLE file, const std::wstring& target) {
    const std::wstring name = SystemName(target);
    if (name.empty()) return ERROR_INVALID_NAME;
    const size_t bytes = name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(offsetof(FILE_RENAME_INFO, FileName) + bytes + sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(bytes);
    std::memcpy(info->FileName, name.c_str(), bytes + sizeof(wchar_t));
    return SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) ? 0 : GetLastError();
}

constexpr int kChangeAttempts = 3;

}  // namespace

SafeWrite BeginSafeWrite(const std::wstring& fileName) {
    // Before anything is written: no other place may be written instead.
    RefuseUnusablePath(fileName);
    SafeWrite w;
    w.turn = SaveTurn(fileName, fileName);
    const DWORD attrs = GetFileAttributesW(LongPath(fileName).c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && !(attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        if (attrs & FILE_ATTRIBUTE_READONLY)
            throw Error(ErrorKind::ReadOnly, L"Die Datei \u201E" + fileName +
                        L"\u201C ist schreibgeschützt und wird nicht überschrieben. Bitte den Schreibschutz in "
                        L"den Eigenschaften der Datei aufheben und erneut speichern.",
                        fileName);
        w.attributes = attrs & kKeptAttributes;
    }
    // The target is read directly: the temporary file is written whole at the commit, so a
    // copy of the target would only be read back and then overwritten. Errors name the target.
    std::string bytes;
    FileTextForm form;
    w.target = fileName;
    ScannedLayout layout;
    if (ReadIniBytes(fileName, bytes, &form, &w.held, &layout)) {
        w.stamp = StampOf(w.held.Get());
        w.identity = IdentityOf(w.held.Get());
        w.target = FinalPathOf(w.held.Get(), fileName);
        w.document = IniDocument::OfFile(w.target, std::move(bytes), std::move(form), &layout);
    }
    CheckWriteChanges(w.document, fileName);
    w.temp = TempFile(MakeTempFileName(w.target));
    return w;
}

void CommitSafeWrite(SafeWrite& w, const std::wstring& fileName) {
    const std::wstring& temp = w.temp.Path();
    // Moved into place by its own handle where that keeps the target's identity (see
    // file_identity.h), else (and when that move fails) closed and replaced by its name.
    KernelHandle made;
    {
        RemoveOwnLeftovers(w.target);
        // A hidden or system target's attributes go onto the temporary file, and with it onto
        // the target when it is moved into place; so does its DACL. Not waited for: no other
        // handle can hold a name just made, so a denial is the folder's own and waiting would
        // not change it.
        SECURITY_ATTRIBUTES access{sizeof access, w.identity.access.empty() ? nullptr : w.identity.access.data(), FALSE};
        auto create = [&](SECURITY_ATTRIBUTES* security) {
            return CreateFileW(LongPath(temp).c_str(), GENERIC_WRITE | DELETE, 0, security, CREATE_NEW,
                               w.attributes ? w.attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
        };
        HANDLE h = create(&access);
        if (h == INVALID_HANDLE_VALUE) {
            // The folder is made only when the file cannot be: one that was read has its own.
            // The second try leaves the DACL to the folder, as the replacement does when it
            // cannot keep it.
            const std::wstring folder = FolderOf(w.target);
            if (!CreateFolderTree(folder)) throw CannotCreateFolderError(folder);
            h = create(nullptr);
        }
        if (h == INVALID_HANDLE_VALUE) {
            const DWORD code = GetLastError();
            throw CannotWriteError(IsAboutTheLocation(code) ? fileName : temp, code);
        }
        FileWriter file(temp, h);
        w.document.WriteTo(file);
        // On the disk before the move: a power loss then leaves the old file or the new one.
        file.Flush();
        made.Reset(file.Release());
    }
    if (w.stamp.exists && !TakeIdentity(made.Get(), w.identity)) made.Reset();
    // Destroyed, not assigned over: its destructor hands the file's buffer on to the next read,
    // which under Wine saves faulting in fresh pages for the whole file on every save.
    { IniDocument finished = std::move(w.document); }
    // The file must still be the one that was read, checked right before each attempt to move
    // (the hold on it ends only then: a move must find no handle of ours on the target).
    bool changed = false;
    const DWORD moved = RetryWhileHeld(w.target, [&]() -> unsigned long {
        // Opened to be deleted: a handle of another program that would block the replacement
        // blocks this open, and it is tried again before anything else happened.
        KernelHandle now{CreateFileW(LongPath(w.target).c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr)};
        const DWORD code = now.Valid() ? 0 : GetLastError();
        if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) return code;
        if ((now.Valid() ? StampOf(now.Get()) : StampAt(w.target)) != w.stamp) {
            changed = true;
            return 0;
        }
        now.Reset();
        w.held.Close();
        if (made.Valid()) {
            if (MoveOver(made.Get(), w.target) == 0) return 0;
            // A target that another program keeps open, even one that lets it be deleted, only
            // the replacement replaces; it opens the temporary file by its name.
            made.Reset();
        }
        return Replace(temp, w.target, w.stamp.exists);
    });
    if (changed)
        throw Error(ErrorKind::ChangedMeanwhile,
                    L"Die Datei \u201E" + fileName +
                        L"\u201C wurde w\u00E4hrend des Speicherns von einem anderen Programm ge\u00E4ndert; "
                        L"diese \u00C4nderung wurde nicht gespeichert.",
                    fileName);
    if (moved) throw CannotWriteError(fileName, moved);
    w.temp.Release();
}

void ChangeFile(const std::wstring& fileName, const std::function<void(IniDocument&)>& change) {
    for (int attempt = 1;; ++attempt) {
        SafeWrite w = BeginSafeWrite(fileName);
        change(w.document);
        try {
            CommitSafeWrite(w, fileName);
            return;
        } catch (const Error& e) {
            if (e.Kind() != ErrorKind::ChangedMeanwhile || attempt == kChangeAttempts) throw;
        }
    }
}

}  // namespace folivex
