#pragma once
#include <string>

namespace folivex {

// Expands %NAME% references to defined variables; undefined ones stay as written.
std::wstring ExpandEnvironment(const std::wstring& text);
// Trims characters below code 33, then removes one pair of surrounding double quotes.
std::wstring TrimAndUnquote(const std::wstring& text);
// A stored path made a full path (an error when too long, see FullPath): quotes, %COMMANDER_PATH% (the settings file's folder
// when unset), other variables, relative parts against baseFile's folder.
std::wstring ResolvePath(const std::wstring& path, const std::wstring& baseFile);
// What stands at a path of any length; an empty path holds nothing.
// True when the path's attributes can be read (a folder counts too).
bool FileIsPresent(const std::wstring& path);
// A file is there (a folder does not count).
bool IsExistingFile(const std::wstring& path);
// A folder is there.
bool IsExistingFolder(const std::wstring& path);
// The full, normalised form of a path (".", "..", doubled separators, drive-relative). A path
// longer than the file functions take comes back as it is, never cut; using it is refused.
std::wstring FullPath(const std::wstring& path);
// Raises an error for a path no file can be read from or written to, before anything is: one
// longer than the file functions take (with its real length), a device (NUL, CON, COM1, LPT1,
// "\\.\…"), a pipe, or a stream of a file (a ":" after the drive part).
void RefuseUnusablePath(const std::wstring& path);

}  // namespace folivex
