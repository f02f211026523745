#pragma once
#include <memory>
#include <string>

namespace folivex {

// Knows the selected language file and looks texts up in it, the German text always
// supplied by the caller as the default. The file is read once and kept while its time and
// size stay the same: every look-up checks them, so an edited file is seen at once and a
// vanished one falls back to German, without reading the file again for every caption.
class TLanguageCatalog {
public:
    // Absolute path of the selected language file; empty means German.
    std::wstring FileName;

    // Selects the file when one exists at the path, else clears the selection.
    void SelectFile(const std::wstring& path);

    // The text under section and key of the selected file; the default when no file is
    // selected (returned unchanged) or when the file, section or key is missing.
    std::wstring LookupText(const std::wstring& section, const std::wstring& key,
                            const std::wstring& def) const;

    // The folder of the language files, without a trailing delimiter: "lng" in the
    // program's folder if it exists, else "lng" beside the settings file if it exists,
    // else "lng" beside the program's folder (unchecked).
    static std::wstring LanguageFolder(const std::wstring& programFolder, const std::wstring& settingsFile);

private:
    struct ReadFile;
    mutable std::shared_ptr<const ReadFile> read_;
};

}  // namespace folivex
