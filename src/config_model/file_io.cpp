#include "file_io.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "error.h"
#include "owned_handle.h"
#include "paths.h"
#include "ini_verbatim.h"
#include "save_guard.h"
#include "text_decoding.h"

namespace folivex {

namespace {

// One spare buffer is enough: the program holds at most one read document at a time. Large
// files keep theirs too: every save reads its file whole, and fresh pages for 100 MB cost a
// third of such a save under Wine; only beyond this the disk's own time outweighs them.
thread_local std::string spareBuffer;
constexpr size_t kMaxSpare = 256u << 20;

bool SomethingExistsAt(const std::wstring& path) {
    if (GetFileAttributesW(LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    // Not allowed to look is not the same as nothing there.
    DWORD code = GetLastError();
    return code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION;
}

thread_local std::function<void(unsigned)> pauseForHolds;

bool IsFolderAt(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool IsHeldByAnother(unsigned long code) {
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION || code == ERROR_ACCESS_DENIED ||
           code == ERROR_UNABLE_TO_REMOVE_REPLACED;  // a replacement's way of saying so
}

unsigned long RetryWhileHeld(const std::wstring& path, const std::function<unsigned long()>& attempt) {
    unsigned long code = attempt();
    for (unsigned pause : kHoldPausesMs) {
        // A folder denies every open for good; waiting would not change that.
        if (!IsHeldByAnother(code) || IsFolderAt(path)) break;
        PauseForAWhile(pause);
        code = attempt();
    }
    return code;
}

// The earlier function is moved into this object and put back by the destructor, so nested ones
// must end in reverse order and on the thread that made them.
PauseForHolds::PauseForHolds(std::function<void(unsigned)> pause) : previous_(std::move(pauseForHolds)) {
    pauseForHolds = std::move(pause);
}

PauseForHolds::~PauseForHolds() { pauseForHolds = std::move(previous_); }

void PauseForAWhile(unsigned milliseconds) {
    if (pauseForHolds)
        pauseForHolds(milliseconds);
    else
        Sleep(milliseconds);
}

void RecycleReadBuffer(std::string&& buffer) {
    // Only a roomier buffer replaces the spare one, and none above 64 MiB is kept, which bounds
    // the memory a thread holds on to. A buffer that is turned down stays with the caller.
    if (buffer.capacity() > spareBuffer.capacity() && buffer.capacity() <= kMaxSpare) spareBuffer = std::move(buffer);
}

std::wstring LongPath(const std::wstring& path) {
    // 260 - 12 = 248 is the length at which CreateDirectoryW stops taking a plain path, so the
    // prefix starts there for files as well. "\\srv\share\x" becomes "\\?\UNC\srv\share\x"; a long
    // relative path is returned unchanged.
    if (path.size() < MAX_PATH - 12 || path.rfind(L"\\\\?\\", 0) == 0) return path;
    if (path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + path.substr(2);
    if (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) return L"\\\\?\\" + path;
    return path;
}

std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

namespace {

// Opens a file to read it as ReadIniBytes says and checks its size; false when nothing is there.
bool OpenToRead(const std::wstring& path, bool held, KernelHandle& file, LARGE_INTEGER& size) {
    RefuseUnusablePath(path);
    const DWORD code = RetryWhileHeld(path, [&]() -> unsigned long {
        auto open = [&](DWORD share) {
            file.Reset(CreateFileW(LongPath(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
            return file.Valid() ? 0ul : GetLastError();
        };
        // A file that another program keeps open for writing is read all the same; that it was
        // not changed since is then known from its stamp alone.
        const unsigned long denied = held ? open(FILE_SHARE_READ | FILE_SHARE_DELETE) : ERROR_SHARING_VIOLATION;
        return denied == ERROR_SHARING_VIOLATION ? open(FILE_SHARE_READ | FILE_SHARE_WRITE | (held ? FILE_SHARE_DELETE : 0))
                                                 : denied;
    });
    if (!file.Valid()) {
        // Missing means nothing is there: besides "not found" that covers a name the system
        // calls invalid, an empty drive and a share that cannot be reached. Something that is
        // there but cannot be read (a folder, a file held without sharing) is an error.
        if (!SomethingExistsAt(path)) return false;
        throw CannotReadError(path, code);
    }
    if (!GetFileSizeEx(file.Get(), &size))
        throw CannotReadError(path, GetLastError());
    if (static_cast<unsigned long long>(size.QuadPart) > kMaxReadBytes) {
        Error tooLarge(ErrorKind::TooLarge,
                       L"Die Datei \u201E" + path + L"\u201C ist zu gro\u00DF (" + std::to_wstring(size.QuadPart) +
                           L" Bytes, h\u00F6chstens " + std::to_wstring(kMaxReadBytes) + L").",
                       path);
        tooLarge.SetCount(static_cast<unsigned long long>(size.QuadPart));
        throw tooLarge;
    }
    return true;
}

}  // namespace

bool ReadIniBytes(const std::wstring& path, std::string& bytes, FileTextForm* form, HeldFile* held, ScannedLayout* layout) {
    KernelHandle file;
    LARGE_INTEGER size{};
    if (!OpenToRead(path, held != nullptr, file, size)) return false;
    if (bytes.capacity() < static_cast<size_t>(size.QuadPart) && spareBuffer.capacity() >= static_cast<size_t>(size.QuadPart))
        bytes.swap(spareBuffer);
    // Every byte up to the count read is read over, and the rest cut off: a recycled buffer
    // is not cleared first.
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    VerbatimScanner scanner;
    while (done < bytes.size()) {
        if (layout) scanner.Scan(bytes.data(), done);
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, layout ? 512u << 10 : 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file.Get(), bytes.data() + done, chunk, &got, nullptr))
            throw CannotReadError(path, GetLastError());
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    if (held) *held = HeldFile(file.Release());

    FileTextForm decoded = DecodeFileText(bytes);
    if (layout) {
        layout->known = !decoded.Decoded() && decoded.keptMark == 0;
        layout->asWritten = layout->known && scanner.Finish(bytes, layout->layout);
    }
    if (form) *form = std::move(decoded);
    return true;
}

namespace {

// Reads until size bytes are in or the file ends; the count read.
size_t ReadUpTo(const std::wstring& path, HANDLE file, char* into, size_t size) {
    size_t done = 0;
    while (done < size) {
        DWORD got = 0;
        if (!ReadFile(file, into + done, static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30)), &got, nullptr))
            throw CannotReadError(path, GetLastError());
        if (got == 0) break;
        done += got;
    }
    return done;
}

}  // namespace

bool ReadIniPieces(const std::wstring& path, size_t pieceBytes, FileStamp& stamp,
                   const std::function<bool(std::string_view piece, unsigned long long at)>& f) {
    KernelHandle file;
    LARGE_INTEGER size{};
    if (!OpenToRead(path, false, file, size)) return false;
    stamp = StampOf(file.Get());
    std::string piece;
    unsigned long long at = 0;
    for (;;) {
        const size_t kept = piece.size();
        piece.resize(kept + pieceBytes);
        const size_t got = ReadUpTo(path, file.Get(), piece.data() + kept, pieceBytes);
        piece.resize(kept + got);
        // A line is never cut: what follows the last line break waits for the next piece.
        size_t cut = piece.size();
        if (got > 0) {
            cut = piece.find_last_of("\r\n");
            cut = cut == std::string::npos ? 0 : cut + 1;
        }
        if (cut > 0 && !f(std::string_view(piece.data(), cut), at)) return true;
        if (got == 0) return true;
        at += cut;
        piece.erase(0, cut);
    }
}

bool ReadIniRange(const std::wstring& path, const FileStamp& stamp, unsigned long long at, size_t size, std::string& bytes) {
    KernelHandle file;
    LARGE_INTEGER fileSize{};
    if (!OpenToRead(path, false, file, fileSize) || StampOf(file.Get()) != stamp) return false;
    LARGE_INTEGER offset{};
    offset.QuadPart = static_cast<LONGLONG>(at);
    if (!SetFilePointerEx(file.Get(), offset, nullptr, FILE_BEGIN)) throw CannotReadError(path, GetLastError());
    bytes.resize(size);
    bytes.resize(ReadUpTo(path, file.Get(), bytes.data(), size));
    return bytes.size() == size;
}

bool CreateFolderTree(const std::wstring& folder) {
    if (folder.empty()) return true;
    // One buffer, cut at each level with a zero: a path may be thousands of folders deep, so
    // neither recursion nor a copy of the path per level.
    std::wstring buffer = LongPath(folder);
    // Length of the prefix LongPath added: 0 for a short path, 4 for a drive path, 6 for a share,
    // where "\\?\UNC\" replaces two characters. It maps positions in folder to positions in
    // buffer.
    const size_t offset = buffer.size() - folder.size();
    auto attributesAt = [&](size_t end) {
        wchar_t kept = buffer[offset + end];
        buffer[offset + end] = L'\0';
        DWORD attrs = GetFileAttributesW(buffer.c_str());
        buffer[offset + end] = kept;
        return attrs;
    };
    // Up to the deepest folder that exists (a drive root "C:" or a share is never created).
    std::vector<size_t> missing;
    // For "C:\a\b\c" with only "C:\a" present, the ends 8 and 6 are noted as missing and 4 stops
    // the search; the loop below then creates 6 before 8, parents first.
    for (size_t end = folder.size();;) {
        DWORD attrs = attributesAt(end);
        if (attrs != INVALID_FILE_ATTRIBUTES) {
            if (!(attrs & FILE_ATTRIBUTE_DIRECTORY)) return false;
            break;
        }
        missing.push_back(end);
        size_t slash = folder.find_last_of(L"\\/", end - 1);
        if (slash == std::wstring::npos || slash == 0 || (slash == 2 && folder[1] == L':')) break;
        // In "\\srv\share\dir" the separator after the share is at 11, the same as slash, so the
        // climb stops before the share itself.
        if (folder.compare(0, 2, L"\\\\") == 0 && folder.find_first_of(L"\\/", folder.find_first_of(L"\\/", 2) + 1) >= slash)
            break;
        end = slash;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        wchar_t kept = buffer[offset + *it];
        buffer[offset + *it] = L'\0';
        // Another process may have made the folder meanwhile, and a trailing separator names the
        // same folder twice. A file of that name also answers "already exists", which the final
        // check catches.
        bool made = CreateDirectoryW(buffer.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
        buffer[offset + *it] = kept;
        if (!made) return false;
    }
    DWORD attrs = attributesAt(folder.size());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
}

FileWriter::FileWriter(const std::wstring& path) : path_(path) {
    std::wstring folder = FolderOf(path);
    if (!CreateFolderTree(folder)) throw CannotCreateFolderError(folder);
    // Existing content is gone once this succeeds, before the first Write, and nobody else can
    // open the file until the writer is destroyed.
    handle_ = CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE)
        throw CannotWriteError(path, GetLastError());
}

FileWriter::FileWriter(const std::wstring& path, void* handle) : path_(path), handle_(handle) {}

FileWriter::~FileWriter() {
    if (handle_) CloseHandle(handle_);
}

void* FileWriter::Release() {
    void* h = handle_;
    handle_ = nullptr;
    return h;
}

void FileWriter::Flush() {
    if (!FlushFileBuffers(handle_))
        throw CannotWriteError(path_, GetLastError());
}

void FileWriter::Write(std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile counts in a DWORD, so longer data goes out in steps of at most 1 GiB.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle_, bytes.data() + done, chunk, &written, nullptr))
            throw CannotWriteError(path_, GetLastError());
        done += written;
    }
}

void WriteFileBytes(const std::wstring& path, std::string_view bytes) { FileWriter(path).Write(bytes); }

}  // namespace folivex
