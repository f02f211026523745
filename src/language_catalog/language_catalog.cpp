/*
 * Serves window texts from one selected language file held in memory. Look-ups go through Look,
 * which compares path, write time and size with the held state and parses the file again only on a
 * difference. That state, and the flag that skips the check, are mutable members shared by the
 * const methods.
 */
#include "language_catalog.h"

#include <windows.h>

#include "config_model/file_io.h"
#include "config_model/ini_access.h"
#include "config_model/paths.h"

namespace folivex {

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// An empty folder gives a lone backslash, the root of the current drive, hence the emptiness test
// on settingsFolder below.
std::wstring WithSeparator(const std::wstring& folder) {
    if (!folder.empty() && IsSeparator(folder.back())) return folder;
    return folder + L'\\';
}

}  // namespace

struct TLanguageCatalog::ReadFile {
    std::wstring path;
    FILETIME written;
    ULONGLONG size;
    IniDocument document;
};

void TLanguageCatalog::SelectFile(const std::wstring& path) {
    FileName = !path.empty() && IsExistingFile(path) ? FullPath(path) : std::wstring();
    // Forces a fresh check even while a OneLook lives; otherwise look-ups would go on using the
    // previous selection's state.
    looked_ = false;
}

void TLanguageCatalog::Look() const {
    if (looked_) return;
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (FileName.empty() || !GetFileAttributesExW(LongPath(FileName).c_str(), GetFileExInfoStandard, &info)) {
        read_.reset();
    } else {
        // The cast must precede the shift, since shifting a 32-bit value by 32 is undefined. High
        // 1 and low 5 give 4294967301.
        const ULONGLONG size = (static_cast<ULONGLONG>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        if (!read_ || read_->path != FileName || CompareFileTime(&read_->written, &info.ftLastWriteTime) != 0 ||
            read_->size != size)
            read_ = std::make_shared<const ReadFile>(
                ReadFile{FileName, info.ftLastWriteTime, size, IniDocument::Open(FileName)});
    }
    // Stays false without a live OneLook, so the next look-up checks the disk again.
    looked_ = holding_ > 0;
}

std::shared_ptr<const void> TLanguageCatalog::Reading() const {
    Look();
    return read_;
}

std::wstring TLanguageCatalog::LookupText(const std::wstring& section, const std::wstring& key,
                                          const std::wstring& def) const {
    if (FileName.empty()) return def;
    Look();
    if (!read_) return def;
    // Windows-1252 text holds no surrogate pair that a cut could split.
    std::wstring text = ReadText(read_->document, section, key, def);
    if (text.size() > kMaxFileText) text.resize(kMaxFileText);
    return text;
}

std::wstring TLanguageCatalog::LanguageFolder(const std::wstring& programFolder, const std::wstring& settingsFile) {
    std::wstring own = WithSeparator(programFolder) + L"lng";
    if (IsExistingFolder(own)) return own;

    // A settings path without a folder part has no folder to look in.
    std::wstring settingsFolder = FolderOf(settingsFile);
    if (!settingsFolder.empty()) {
        std::wstring besideSettings = WithSeparator(settingsFolder) + L"lng";
        if (IsExistingFolder(besideSettings)) return besideSettings;
    }

    // For C:\Tools\App this yields C:\Tools\lng.
    return WithSeparator(FullPath(WithSeparator(programFolder) + L"..")) + L"lng";
}

}  // namespace folivex
