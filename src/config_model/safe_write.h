#pragma once
#include <string>

#include "ini_document.h"

namespace folivex {

// fileName + "." + a new GUID (36 upper-case hex characters and dashes) + ".tmp".
std::wstring MakeTempFileName(const std::wstring& fileName);

struct SafeWrite {
    std::wstring tempName;
    IniDocument document;  // writing mode, on tempName, holding the target's current content
};

// Every change to a file goes: BeginSafeWrite, changes on the document, CommitSafeWrite.
// A failure in between leaves the target as it was.
SafeWrite BeginSafeWrite(const std::wstring& fileName);
void CommitSafeWrite(SafeWrite& write, const std::wstring& fileName);

}  // namespace folivex
