#pragma once
#include <array>
#include <string>
#include <vector>

namespace folivex {

// The five middle lines of a scheme that one column-set import produces:
// 0 before, 1 file name, 2 between, 3 file information, 4 after.
using TImportPreview = std::array<std::wstring, 5>;

// Reads the custom column sets of the file manager's INI file and turns one set into
// scheme lines. The conversion is mechanical: text it cannot turn into field reference
// tokens stays in the lines for the user to clean up.
class TTCColumnImport {
public:
    // Absolute path of the host INI file loaded last; empty before the first load.
    std::wstring FileName;
    // One title per column set, in file order, blanks replaced by "_".
    std::vector<std::wstring> Titles;
    // The definition of each set, column separators already replaced by "@".
    std::vector<std::wstring> Contents;
    // The file the sets were read from: FileName, or the file its "RedirectSection=" names.
    std::wstring SectionFile;
    // The named file was not there, so there are no sets.
    bool SectionFileMissing = false;

    // Replaces the whole state with the column sets of that file (none when it is missing).
    // Where its section holds "RedirectSection=", the sets are read from the file named there
    // (resolved like a stored path, relative parts against this file's folder), one step only.
    void Load(const std::wstring& fileName);

    // The five lines of the set at that 0-based position; five empty lines when out of range.
    void BuildPreview(int index, TImportPreview& preview) const;

    // One column's text as scheme text: each "[=plugin.field]" reference becomes a token.
    static std::wstring ConvertColumn(const std::wstring& column);

    // Clears the list and fills it with the pieces between delimiters; empty pieces count,
    // so n delimiters give n + 1 entries and an empty text gives one empty entry.
    static void SplitText(const std::wstring& text, wchar_t delimiter, std::vector<std::wstring>& list);
};

}  // namespace folivex
