#pragma once
// Small helpers shared by the test programs: a scratch folder per test and raw file access.
#include <windows.h>

#include <string>

namespace folivex::test {

// A fresh, empty folder under the system's temporary folder, removed with its content.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::wstring& Path() const { return path_; }
    // Path() + "\" + name
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

std::string ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);
// The number of directory entries in a folder (without "." and "..").
int CountEntries(const std::wstring& folder);
// UTF-8 for gtest messages.
std::string Narrow(const std::wstring& text);

// A path in this build's folder, from the test program's place (build\tests\x.exe):
// BuildPath(L"bin\\FolivexConfig.exe").
std::wstring BuildPath(const std::wstring& what);
// A file or folder that ships beside the program (copied there by the build):
// ShippedPath(L"lng\\English.lng").
std::wstring ShippedPath(const std::wstring& what);
// The first visible top-level window of a process, looked for every 100 ms up to `tries`
// times; null when none appeared.
HWND WaitForProcessWindow(DWORD process, int tries);
// A child window (at any depth) whose caption is `caption` once its access-key marks ("&")
// are taken out; null when there is none.
HWND FindChildByCaption(HWND parent, const std::wstring& caption);

// Sets (or with nullptr removes) an environment variable for the test's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const wchar_t* name, const wchar_t* value);
    ~ScopedEnv();

private:
    std::wstring name_;
    std::wstring old_;
    bool hadOld_;
};

}  // namespace folivex::test
