#include "safe_write.h"

#include <objbase.h>
#include <windows.h>

#include "error.h"
#include "file_io.h"
#include "paths.h"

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

SafeWrite BeginSafeWrite(const std::wstring& fileName) {
    CreateFolderTree(FolderOf(fileName));  // a failure shows when the document is written
    SafeWrite w{MakeTempFileName(fileName), {}};
    if (FileIsPresent(fileName) && !CopyFileW(LongPath(fileName).c_str(), LongPath(w.tempName).c_str(), FALSE))
        ThrowSystemError(GetLastError());
    w.document = IniDocument::Open(w.tempName, IniMode::Writing);
    return w;
}

void CommitSafeWrite(SafeWrite& write, const std::wstring& fileName) {
    write.document.WriteToFile();
    write.document = IniDocument{};
    if (!MoveFileExW(LongPath(write.tempName).c_str(), LongPath(fileName).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ThrowSystemError(GetLastError());
}

}  // namespace folivex
