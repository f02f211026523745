#pragma once
#include <cstdint>
#include <string>

namespace folivex {

// What tells one state of a file from another without reading it: the file itself (its index
// on the volume: a file moved into its place is another file), its size and its last write.
struct FileStamp {
    bool exists = false;
    std::uint64_t index = 0, size = 0, written = 0;
    bool operator==(const FileStamp&) const = default;
};
// The file now at path; exists is false when nothing is there.
FileStamp StampAt(const std::wstring& path);
FileStamp StampOf(void* handle);

// The file that handle, opened at path, is: through symbolic links the file they name (a link
// is written through, never replaced); path itself when it names no link or cannot be resolved.
std::wstring FinalPathOf(void* handle, const std::wstring& path);

// A file held open from a save's read to just before its move: others may read it and move it
// away, but not write into it in the meantime.
class HeldFile {
public:
    HeldFile() = default;
    explicit HeldFile(void* handle) : handle_(handle) {}
    HeldFile(HeldFile&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    HeldFile& operator=(HeldFile&& other) noexcept;
    ~HeldFile() { Close(); }
    void* Get() const noexcept { return handle_; }
    void Close();

private:
    void* handle_ = nullptr;
};

// Saves of one file by windows of this program take turns: a mutex of the session, named after
// the file's full path (as the settings name it), is held from the read to the move. A turn another window holds is
// waited for (in the pauses of PauseForHolds, the window answering meanwhile) up to about 10 s;
// then the save is refused with ErrorKind::SaveBusy, naming shownPath.
class SaveTurn {
public:
    SaveTurn() = default;
    SaveTurn(const std::wstring& path, const std::wstring& shownPath);
    SaveTurn(SaveTurn&& other) noexcept : mutex_(other.mutex_) { other.mutex_ = nullptr; }
    SaveTurn& operator=(SaveTurn&& other) noexcept;
    ~SaveTurn() { Release(); }

private:
    void Release();
    void* mutex_ = nullptr;
};

}  // namespace folivex
