#pragma once
#include <cstdint>
#include <string>

#include "ini_document.h"

namespace folivex {

// UTF-16 accessors: section, key, default and value cross the file boundary as Windows-1252.
std::wstring ReadText(const IniDocument& doc, const std::wstring& section, const std::wstring& key,
                      const std::wstring& def);
bool ReadFlag(const IniDocument& doc, const std::wstring& section, const std::wstring& key, bool def);
std::int32_t ReadNumber(const IniDocument& doc, const std::wstring& section, const std::wstring& key,
                        std::int32_t def);
// Raises the German warning of CheckStoredName for a section name or key the file cannot hold.
void WriteText(IniDocument& doc, const std::wstring& section, const std::wstring& key, const std::wstring& value);

}  // namespace folivex
