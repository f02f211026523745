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

    // The text under section and key of the selected file, cut to kMaxFileText characters;
    // the default when no file is selected (returned unchanged) or when the file, section or
    // key is missing.
    std::wstring LookupText(const std::wstring& section, const std::wstring& key,
                            const std::wstring& def) const;

    // The longest text a language file can put on the window. A window shows no more: one line
    // of 1,000 characters is wider than any screen (a 4K screen holds about 600 of the message
    // font), and a message box still fits it wrapped on a small screen; it is ten times the
    // longest German text, so no real translation is cut. Longer texts cost the window memory
    // and time for nothing: a tab caption is drawn as one run of text, which the graphics
    // driver renders at its full width (about 500 bytes per character).
    static constexpr std::size_t kMaxFileText = 1000;

    // The state of the selected file that look-ups read now: the same object as long as
    // neither the selection nor the file changed, so texts taken while it was read still
    // hold; null for German or a file that cannot be read.
    std::shared_ptr<const void> Reading() const;

    // The folder of the language files, without a trailing delimiter: "lng" in the
    // program's folder if it exists, else "lng" beside the settings file if it exists,
    // else "lng" beside the program's folder (unchecked).
    static std::wstring LanguageFolder(const std::wstring& programFolder, const std::wstring& settingsFile);

    // While one lives, look-ups check the file's time and size only once: all the captions of
    // the window come from one state of the file, with one look at the disk, not one each.
    class OneLook {
    public:
        explicit OneLook(const TLanguageCatalog& catalog) : catalog_(catalog) { ++catalog_.holding_; }
        ~OneLook() {
            if (--catalog_.holding_ == 0) catalog_.looked_ = false;
        }
        OneLook(const OneLook&) = delete;
        OneLook& operator=(const OneLook&) = delete;

    private:
        const TLanguageCatalog& catalog_;
    };

private:
    struct ReadFile;
    // Reads the file again if it changed since it was last looked at (once per OneLook).
    void Look() const;
    mutable std::shared_ptr<const ReadFile> read_;
    mutable int holding_ = 0;     // OneLook objects alive
    mutable bool looked_ = false;  // the file was checked while they live
};

}  // namespace folivex
