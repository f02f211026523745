/*
 * Gives the tests scratch folders, raw file access, scoped environment variables, paths into the
 * build folder and window lookup. TempDir and ScopedEnv do their work in the constructor and undo
 * it in the destructor, so a test that returns early still cleans up. The window searches pass a
 * small struct through the enumeration call to a callback, which fills in the match and stops.
 */
#include "test_support.h"

#include <objbase.h>

#include "config_model/win1252.h"

#include <stdexcept>
#include <vector>

namespace folivex::test {

namespace {
// Works depth first, because RemoveDirectoryW removes only empty folders. Failures are not
// reported.
void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            // Following "." would recurse into the same folder without end. The continue jumps to
            // the loop's condition, so the search still advances.
            if (name == L"." || name == L"..") continue;
            std::wstring child = path + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                // DeleteFileW refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(h, &fd));
        // Closed before the folder is removed, as an open search handle keeps it in use.
        FindClose(h);
    }
    RemoveDirectoryW(path.c_str());
}
}  // namespace

TempDir::TempDir() {
    wchar_t base[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, base);
    GUID g;
    CoCreateGuid(&g);
    wchar_t name[64];
    swprintf(name, 64, L"folivex-%08lX%04X%04X", static_cast<unsigned long>(g.Data1), g.Data2, g.Data3);
    // GetTempPathW ends its result with a backslash, so the name follows directly.
    path_ = std::wstring(base, n) + name;
    // Creation fails if the name already exists, so two tests cannot end up sharing a folder.
    if (!CreateDirectoryW(path_.c_str(), nullptr)) throw std::runtime_error("cannot create temp dir");
}

// The long form reaches files a test put deeper than the plain form's limit.
TempDir::~TempDir() { RemoveTree(L"\\\\?\\" + path_); }

std::string ReadBytes(const std::wstring& path) {
    // The wide sharing flags allow reading while another process still has the file open for
    // writing.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot read " + Narrow(path));
    std::string out;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got) out.append(buf, got);
    CloseHandle(h);
    return out;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + Narrow(path));
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

int CountEntries(const std::wstring& folder) {
    int count = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    // A folder that cannot be searched counts as 0, the same as an empty one.
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        std::wstring name = fd.cFileName;
        if (name != L"." && name != L"..") ++count;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return count;
}

std::string Narrow(const std::wstring& text) { return ToCodePage(text, CP_UTF8); }

ScopedEnv::ScopedEnv(const wchar_t* name, const wchar_t* value) : name_(name) {
    // Without a buffer the call returns the size needed, terminating null included. A variable set
    // to an empty value therefore gives 1 and counts as present; 0 means there was none.
    DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
    hadOld_ = n > 0;
    if (hadOld_) {
        std::vector<wchar_t> buf(n);
        GetEnvironmentVariableW(name, buf.data(), n);
        old_ = buf.data();
    }
    SetEnvironmentVariableW(name, value);
}

// A null value removes the variable, which restores the state of one that did not exist before.
ScopedEnv::~ScopedEnv() { SetEnvironmentVariableW(name_.c_str(), hadOld_ ? old_.c_str() : nullptr); }

std::wstring BuildPath(const std::wstring& what) {
    wchar_t self[MAX_PATH];
    std::wstring path(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
    // Two cuts: C:\build\tests\x.exe becomes C:\build\tests here and C:\build in the next line, to
    // which the wanted path is added.
    path = path.substr(0, path.find_last_of(L'\\'));
    return path.substr(0, path.find_last_of(L'\\')) + L"\\" + what;
}

std::wstring ShippedPath(const std::wstring& what) { return BuildPath(L"bin\\" + what); }

namespace {
struct WindowSearch {
    DWORD process;
    HWND window = nullptr;
};

BOOL CALLBACK VisitWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    // TRUE continues the enumeration and FALSE ends it, so the first visible window of the process
    // wins.
    if (owner != search->process || !IsWindowVisible(hwnd)) return TRUE;
    search->window = hwnd;
    return FALSE;
}
}  // namespace

// Sleeps only after a look that found nothing; with tries at 0 it returns null without looking.
HWND WaitForProcessWindow(DWORD process, int tries) {
    WindowSearch search{process};
    for (int i = 0; i < tries && !search.window; ++i) {
        EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.window) Sleep(100);
    }
    return search.window;
}

namespace {

struct CaptionSearch {
    // Borrowed from the caller; EnumChildWindows returns only after its last callback, so the
    // string outlives the search.
    const std::wstring* caption;
    HWND found = nullptr;
};

// stdcall in the x86 build, as the system calls it.
BOOL CALLBACK VisitChild(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<CaptionSearch*>(data);
    wchar_t text[256]{};
    // Holds 255 characters and the null; a longer caption is cut and cannot match in full.
    GetWindowTextW(child, text, 256);
    std::wstring shown(text);
    // Removes every mark: "&Save" becomes "Save", and a doubled "&&" disappears entirely.
    std::erase(shown, L'&');
    if (shown != *search->caption) return TRUE;
    search->found = child;
    return FALSE;
}

}  // namespace

HWND FindChildByCaption(HWND parent, const std::wstring& caption) {
    CaptionSearch search{&caption};
    EnumChildWindows(parent, VisitChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace folivex::test
