#pragma once
#include <string>

#include "ini_document.h"

namespace folivex {

// The multi-part form of a long line: parts of at most 900 characters under the keys
// <key in ASCII lower case>1, 2, ..., then the line's own key holding "%extended%|" and the
// part keys joined by "|".
inline constexpr std::size_t kExtendedPartLength = 900;

// Writes the value in multi-part form (an empty value as one empty part).
void WriteExtendedText(IniDocument& doc, const std::wstring& section, const std::wstring& key,
                       const std::wstring& value);

// Reads a line that may be in multi-part form (its text is capped at the size of the text
// the document holds, the file's size for a file just read); sets foundMarker when it was (and leaves
// it alone otherwise).
std::wstring ReadExtendedText(const IniDocument& doc, const std::wstring& section, const std::wstring& key,
                              bool& foundMarker);

}  // namespace folivex
