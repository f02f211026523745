#pragma once
#include <string>

// The fuzz build's files: a map in memory behind the model's file calls, so the targets
// can run Open and WriteToFile as the program does, without a disk.
namespace fuzz {
void PutFile(const std::wstring& path, std::string bytes);
// The bytes last written to that path; empty when there is none.
std::string GetFile(const std::wstring& path);
void ClearFiles();
}  // namespace fuzz
