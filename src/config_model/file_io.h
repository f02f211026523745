#pragma once
#include <string>
#include <string_view>

#include "text_decoding.h"

namespace folivex {

// The few OS file calls of the model. Paths are full UTF-16 paths of any length.

// Reads a whole INI file as Windows-1252 bytes; false when nothing exists at the path (an
// invalid name and an unreachable location included). A UTF-8 or UTF-16 text is decoded and
// converted as DecodeFileText says; form (when given) tells what the bytes were read as.
// Something there that cannot be read raises "Unable to open file "%s": %s".
bool ReadIniBytes(const std::wstring& path, std::string& bytes, FileTextForm* form = nullptr);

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
