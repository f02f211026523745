/*
 * Builds a folder name from the process id and a counter, so that parallel processes and
 * successive instances don't collide, and deletes the whole tree on destruction.
 */
#pragma once
#include <windows.h>

#include <filesystem>
#include <string>

// A fresh folder under the temporary path for one test, removed with its content afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        static int counter = 0;
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + L"folivex_wdx_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                std::to_wstring(++counter);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // Taking the error code keeps remove_all from throwing out of the destructor when a file
        // is still in use.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};
