#pragma once
#include <string>

#include "ini_document.h"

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
    TempFile temp;
    unsigned long attributes = 0;  // the target's, 0 when it did not exist
    IniDocument document;          // the target's current content, written to the temporary file
};

// Every change to a file goes: BeginSafeWrite, changes on the document, CommitSafeWrite.
// A failure anywhere leaves the target as it was and no temporary file behind. The target
// keeps its hidden, system and archive attributes; a read-only target is refused (with a
// German message) before anything is written, since a user sets that to protect a file.
// Errors name the target, and the temporary file only where that file itself failed.
// A file that writing would change beyond the edit (see write_consent.h) is refused with
// ConversionRefused before anything is written, unless the user agreed to that change.
SafeWrite BeginSafeWrite(const std::wstring& fileName);
void CommitSafeWrite(SafeWrite& write, const std::wstring& fileName);

}  // namespace folivex
