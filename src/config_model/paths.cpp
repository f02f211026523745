#include "paths.h"

#include <windows.h>

#include "ascii_case.h"
#include "error.h"
#include "file_io.h"
#include "ini_document.h"

namespace folivex {

namespace {

bool IsSep(wchar_t c) { return c == L'\\' || c == L'/'; }

bool HasDrivePart(const std::wstring& s) {
    if (s.size() >= 2 && s[1] == L':' && ((s[0] >= L'A' && s[0] <= L'Z') || (s[0] >= L'a' && s[0] <= L'z')))
        return true;
    // UNC: two separators, a server name, a separator and a share name.
    if (s.size() < 5 || !IsSep(s[0]) || !IsSep(s[1]) || IsSep(s[2])) return false;
    size_t sep = 2;
    while (sep < s.size() && !IsSep(s[sep])) ++sep;
    return sep + 1 < s.size() && !IsSep(s[sep + 1]);
}

std::wstring FolderWithSlash(const std::wstring& file) {
    size_t slash = file.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash + 1);
}

// What the file functions take at most, less the longest prefix they need for it ("\\?\UNC\"
// in place of "\\" adds six characters).
constexpr size_t kLongestPath = 32767 - 6;

Error PathTooLong(const std::wstring& path) {
    Error e(ErrorKind::PathTooLong,
            L"Der Pfad ist zu lang (" + std::to_wstring(path.size()) + L" Zeichen, höchstens " +
                std::to_wstring(kLongestPath) + L"): " + path.substr(0, 100) + L"\u2026",
            path.substr(0, 100) + L"\u2026");
    e.SetCount(path.size());
    return e;
}

}  // namespace

std::wstring ExpandEnvironment(const std::wstring& text) {
    if (text.find(L'%') == std::wstring::npos) return text;
    // The system's expansion cuts its result at 32K characters without a word; a longer text
    // is expanded reference by reference.
    if (text.size() >= kLongestPath / 2) {
        std::wstring out;
        for (size_t at = 0; at < text.size();) {
            const size_t open = text.find(L'%', at);
            const size_t close = open == std::wstring::npos ? open : text.find(L'%', open + 1);
            if (close == std::wstring::npos) {
                out.append(text, at);
                break;
            }
            out.append(text, at, open - at);
            const std::wstring name = text.substr(open + 1, close - open - 1);
            const DWORD size = name.empty() ? 0 : GetEnvironmentVariableW(name.c_str(), nullptr, 0);
            if (size == 0) {
                // Undefined: stays as written, and its closing sign may open the next reference.
                out += L'%' + name;
                at = close;
                continue;
            }
            std::wstring value(size, L'\0');
            value.resize(GetEnvironmentVariableW(name.c_str(), value.data(), size));
            out += value;
            at = close + 1;
        }
        return out;
    }
    std::wstring out(text.size() + 64, L'\0');
    for (;;) {
        DWORD n = ExpandEnvironmentStringsW(text.c_str(), out.data(), static_cast<DWORD>(out.size()));
        if (n == 0) return text;
        if (n <= out.size()) {
            out.resize(n - 1);  // n counts the terminating zero
            return out;
        }
        out.assign(n, L'\0');
    }
}

std::wstring TrimAndUnquote(const std::wstring& text) {
    std::wstring s = TrimLow(text);
    if (s.size() >= 2 && s.front() == L'"' && s.back() == L'"') s = s.substr(1, s.size() - 2);
    return s;
}

std::wstring FullPath(const std::wstring& path) {
    // The system cuts a longer path without a word; using the cut one would read or write
    // some other file. Kept whole, it is refused where it is used.
    if (path.size() > kLongestPath) return path;
    std::wstring out(path.size() + MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(out.size()), out.data(), nullptr);
        if (n == 0) return path;
        if (n < out.size()) {
            out.resize(n);
            break;
        }
        out.assign(n + 1, L'\0');
    }
    if (out.size() > kLongestPath) return out;
    // Runs of separators after the start (the UNC prefix keeps its two) collapse to one.
    std::wstring collapsed;
    collapsed.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        if (i >= 2 && out[i] == L'\\' && collapsed.back() == L'\\') continue;
        collapsed += out[i];
    }
    return collapsed;
}

namespace {

// A name the system takes for a device in any folder, with any extension.
bool IsDeviceName(std::wstring name) {
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && (name.back() == L' ' || name.back() == L'.')) name.pop_back();
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (SameTextAscii(name, std::wstring(device))) return true;
    return name.size() == 4 && (HasAsciiPrefixAt(name, 0, L"COM") || HasAsciiPrefixAt(name, 0, L"LPT")) &&
           name[3] >= L'0' && name[3] <= L'9';
}

bool IsDevicePath(const std::wstring& path) {
    // "\\.\" names devices and pipes; "\\?\" is a file path only before a drive or "UNC\".
    if (path.size() >= 4 && IsSep(path[0]) && IsSep(path[1]) && (path[2] == L'.' || path[2] == L'?') && IsSep(path[3])) {
        if (path[2] == L'.') return true;
        const std::wstring rest = path.substr(4);
        const bool drive = rest.size() >= 2 && rest[1] == L':';
        if (!drive && !HasAsciiPrefixAt(rest, 0, L"UNC\\")) return true;
    }
    const size_t slash = path.find_last_of(L"\\/");
    return IsDeviceName(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

// A ":" after the drive part names a stream of a file (on NTFS hidden inside it, elsewhere a
// file of that odd name), never the file itself.
// A name that also holds a character no name may hold is no stream but an invalid name.
bool IsStreamPath(const std::wstring& path) {
    size_t from = 0;
    if (path.size() >= 4 && IsSep(path[0]) && IsSep(path[1]) && path[2] == L'?' && IsSep(path[3])) from = 4;
    if (path.size() >= from + 2 && path[from + 1] == L':') from += 2;
    const size_t slash = path.find_last_of(L"\\/");
    const std::wstring_view name = std::wstring_view(path).substr(slash == std::wstring::npos || slash < from ? from : slash + 1);
    return name.find(L':') != std::wstring_view::npos && name.find_first_of(L"<>\"|?*") == std::wstring_view::npos;
}

}  // namespace

void RefuseUnusablePath(const std::wstring& path) {
    if (path.size() > kLongestPath) throw PathTooLong(path);
    if (IsDevicePath(path))
        throw Error(ErrorKind::Device, L"Der Pfad \u201E" + path + L"\u201C bezeichnet ein Ger\u00E4t, keine Datei.", path);
    if (IsStreamPath(path))
        throw Error(ErrorKind::Stream, L"Der Pfad \u201E" + path + L"\u201C bezeichnet einen Datenstrom einer Datei, keine Datei.",
                    path);
}

std::wstring ResolvePath(const std::wstring& path, const std::wstring& baseFile) {
    static const std::wstring kCommander = L"%COMMANDER_PATH%";
    std::wstring host = ExpandEnvironment(kCommander);
    if (host.empty() || SameTextAscii(host, kCommander))
        host = FolderWithSlash(baseFile);

    std::wstring s = TrimAndUnquote(path);
    std::wstring replaced;
    for (size_t i = 0; i < s.size();) {
        if (HasAsciiPrefixAt(s, i, kCommander)) {
            replaced += host;
            i += kCommander.size();
        } else {
            replaced += s[i++];
        }
    }
    s = ExpandEnvironment(replaced);
    if (s.empty()) return s;
    if (!HasDrivePart(s)) {
        if (IsSep(s.front())) s.erase(0, 1);  // a single leading "\" is relative too
        s = FolderWithSlash(baseFile) + s;
    }
    return FullPath(s);
}

namespace {
DWORD AttributesAt(const std::wstring& path) {
    return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(LongPath(path).c_str());
}
}  // namespace

bool FileIsPresent(const std::wstring& path) { return AttributesAt(path) != INVALID_FILE_ATTRIBUTES; }

bool IsExistingFile(const std::wstring& path) {
    const DWORD attributes = AttributesAt(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsExistingFolder(const std::wstring& path) {
    const DWORD attributes = AttributesAt(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace folivex
