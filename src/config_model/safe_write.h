#pragma once
#include <string>

#include <functional>

#include "file_identity.h"
#include "ini_document.h"
#include "save_guard.h"

namespace folivex {

// fileName + "." + a new GUID (36 upper-case hex characters and dashes) + ".tmp".
std::wstring MakeTempFileName(const std::wstring& fileName);

// A temporary file that is removed again unless it was moved into place.
class TempFile {
public:
    explicit TempFile(std::wstring path = {}) : path_(std::move(path)) {}
    TempFile(TempFile&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    TempFile& operator=(TempFile&& other) noexcept;
    ~TempFile();
    const std::wstring& Path() const noexcept { return path_; }
    void Release() { path_.clear(); }

private:
    std::wstring path_;
};

struct SafeWrite {
    std::wstring target;           // the file written: through a link, the one it names
    SaveTurn turn;                 // this program's other windows wait meanwhile
    HeldFile held;                 // the target as read, kept from being written into
    FileStamp stamp;               // the target as read
    TempFile temp;
    unsigned long attributes = 0;  // the target's, 0 when it did not exist
    FileIdentity identity;         // what the target keeps of itself when it is replaced
    IniDocument document;          // the target's current content, written to the temporary file
};

// Every change to a file goes: BeginSafeWrite, changes on the document, CommitSafeWrite.
// A failure anywhere leaves the target as it was and no temporary file behind. The target
// keeps its hidden, system and archive attributes; a read-only target is refused (with a
// German message) before anything is written, since a user sets that to protect a file.
// Errors name the target, and the temporary file only where that file itself failed.
// A file that writing would change beyond the edit (see write_consent.h) is refused with
// ConversionRefused before anything is written, unless the user agreed to that change.
// A target that is no longer the file that was read when it is to be replaced (another program
// wrote it or put another file in its place) is left as it is: the commit raises
// ErrorKind::ChangedMeanwhile, and nothing of this change is written.
// The replaced file keeps its identity where the system keeps it (see file_identity.h: its
// DACL, creation time, streams); a link to it stays a link.
SafeWrite BeginSafeWrite(const std::wstring& fileName);
void CommitSafeWrite(SafeWrite& write, const std::wstring& fileName);

// BeginSafeWrite, the change, CommitSafeWrite; when the target changed meanwhile, the change is
// made again on its new content, a few times, before ChangedMeanwhile is let pass.
void ChangeFile(const std::wstring& fileName, const std::function<void(IniDocument&)>& change);

}  // namespace folivex
