/*
 * Converts names and values between the program's UTF-16 and the document's Windows-1252 bytes,
 * leaving lookup and parsing to IniDocument.
 */
#include "ini_access.h"

#include "stored_name.h"
#include "win1252.h"

namespace folivex {

std::wstring ReadText(const IniDocument& doc, const std::wstring& section, const std::wstring& key,
                      const std::wstring& def) {
    return FromWindows1252(doc.ReadString(ToWindows1252(section), ToWindows1252(key), ToWindows1252(def)));
}

// A stored value counts as true when it begins with "1", so "10" is true and "yes" false; an empty
// one gives def.
bool ReadFlag(const IniDocument& doc, const std::wstring& section, const std::wstring& key, bool def) {
    return doc.ReadBool(ToWindows1252(section), ToWindows1252(key), def);
}

std::int32_t ReadNumber(const IniDocument& doc, const std::wstring& section, const std::wstring& key,
                        std::int32_t def) {
    // The whole value must be a 32-bit decimal number: "+5" gives 5, "12px" gives def.
    return doc.ReadInteger(ToWindows1252(section), ToWindows1252(key), def);
}

void WriteText(IniDocument& doc, const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    // Every name the program writes passes the one rule; an empty one is not written at all.
    if (section.empty() || key.empty()) return;
    // Both names are checked before the write, so a refused key does not leave a new section
    // behind.
    CheckStoredName(section, NameRole::Section);
    CheckStoredName(key, NameRole::Key);
    doc.WriteString(ToWindows1252(section), ToWindows1252(key), ToWindows1252(value));
}

}  // namespace folivex
