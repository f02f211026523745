#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "text_decoding.h"

namespace folivex {

// The few OS file calls of the model. Paths are full UTF-16 paths of any length.

// Another program may hold a file for a moment: a virus scanner right after a write, the packer
// plugin reading it. An open, a create or a move that fails with a sharing violation, a lock
// violation or an access denial is tried again after each of these growing pauses, about 2 s
// in all; a hold that outlasts them fails as it would at once.
inline constexpr unsigned kHoldPausesMs[] = {50, 100, 200, 400, 550, 700};
bool IsHeldByAnother(unsigned long code);
// Runs attempt (0: it succeeded, else the system's code) until it succeeds, fails for another
// reason, or the pauses are spent; returns its last code. A folder at path is no hold.
unsigned long RetryWhileHeld(const std::wstring& path, const std::function<unsigned long()>& attempt);
// While one lives, the pauses are spent in its function (the window keeps its messages
// flowing meanwhile) instead of sleeping; the one made before comes back after it.
class PauseForHolds {
public:
    explicit PauseForHolds(std::function<void(unsigned milliseconds)> pause);
    ~PauseForHolds();
    PauseForHolds(const PauseForHolds&) = delete;
    PauseForHolds& operator=(const PauseForHolds&) = delete;

private:
    std::function<void(unsigned)> previous_;
};

// One pause of the length given, in the function of the PauseForHolds that lives, else asleep.
void PauseForAWhile(unsigned milliseconds);

// The largest file read whole: far beyond any settings or scheme file, and below what the
// x86 build's memory could hold. A larger file is refused, never read in part.
inline constexpr unsigned long long kMaxReadBytes = 1ull << 30;
static_assert(kMaxReadBytes < SIZE_MAX / 2);

// Reads a whole INI file as Windows-1252 bytes; false when nothing exists at the path (an
// invalid name and an unreachable location included). A UTF-8 or UTF-16 text is decoded and
// converted as DecodeFileText says; form (when given) tells what the bytes were read as.
// Something there that cannot be read raises "Unable to open file "%s": %s"; a path no file
// can have (RefuseUnusablePath) and a file over kMaxReadBytes raise their own errors.
// With held given, the file is opened so that others may read it and move it but not write into
// it, and it is kept open in held.
// With layout given, the bytes are read in pieces and each is scanned for it as it arrives.
class HeldFile;
struct ScannedLayout;
struct FileStamp;
bool ReadIniBytes(const std::wstring& path, std::string& bytes, FileTextForm* form = nullptr, HeldFile* held = nullptr,
                  ScannedLayout* layout = nullptr);

// Reads a file's bytes as they stand in pieces of about pieceBytes, each ending with a line
// break (the last with the file), and hands each to f with its offset in the file until f
// returns false; opens, refuses and raises as ReadIniBytes does. Never holds the whole file.
bool ReadIniPieces(const std::wstring& path, size_t pieceBytes, FileStamp& stamp,
                   const std::function<bool(std::string_view piece, unsigned long long at)>& f);
// The size bytes at offset at of a file, read only while its stamp is still the one given:
// false when it changed or is gone.
bool ReadIniRange(const std::wstring& path, const FileStamp& stamp, unsigned long long at, size_t size,
                  std::string& bytes);

// Every operation reads its file anew; handing a finished buffer back lets the next read reuse
// memory that is already mapped instead of faulting in fresh pages for a large file each time.
void RecycleReadBuffer(std::string&& buffer);

// Replaces a file's content piece by piece, creating its folder first.
// Raises "Could not create directory "%s"" or "Unable to create file "%s": %s".
class FileWriter {
public:
    explicit FileWriter(const std::wstring& path);
    // Takes over a handle opened for writing; path names the file in errors.
    FileWriter(const std::wstring& path, void* handle);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    void Write(std::string_view bytes);
    // Puts what was written on the disk before the caller goes on (a power loss after a
    // move must not find the data still in a cache).
    void Flush();
    // Hands the handle on, open; the writer closes nothing then.
    void* Release();

private:
    std::wstring path_;
    void* handle_;
};

void WriteFileBytes(const std::wstring& path, std::string_view bytes);

// Creates a folder and its missing parents (without recursion); true when it exists afterwards.
bool CreateFolderTree(const std::wstring& folder);

// The folder part of a path, without the trailing separator ("" when there is none).
std::wstring FolderOf(const std::wstring& path);

// The path in the form the file functions accept beyond MAX_PATH ("\\?\" prefix when long).
std::wstring LongPath(const std::wstring& path);

}  // namespace folivex
