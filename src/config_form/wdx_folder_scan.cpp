#include "config_form/wdx_folder_scan.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "config_model/file_io.h"
#include "wdx_host/wdx_host.h"

namespace folivex {
namespace {

class FindHandle {
public:
    explicit FindHandle(HANDLE h) : h_(h) {}
    ~FindHandle() {
        if (h_ != INVALID_HANDLE_VALUE) FindClose(h_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE Get() const { return h_; }

private:
    HANDLE h_;
};

bool SameTextIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

}  // namespace

int AppendWdxPluginsOfFolder(const std::wstring& folder, const std::wstring& iniFileName, TPluginEntryArray& list) {
    // The names as they stood before the scan: a file is never compared with one this scan added.
    std::vector<std::wstring> known;
    known.reserve(list.size());
    for (const TPluginEntry& entry : list) known.push_back(entry.Name);

    std::wstring base = folder;
    if (base.empty() || base.back() != L'\\') base += L'\\';

    // Declared before the listing so the listing ends first and the host then releases
    // every accepted plugin, in load order, also when a Load throws.
    TWdxHost host(iniFileName);
    WIN32_FIND_DATAW found{};
    FindHandle listing(FindFirstFileExW(LongPath(base + L"*.wdx*").c_str(), FindExInfoBasic, &found,
                                        FindExSearchNameMatch, nullptr, 0));
    if (listing.Get() == INVALID_HANDLE_VALUE) return 0;

    int added = 0;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::wstring name = found.cFileName;
        const std::wstring path = base + name;
        host.Load(name, path);
        if (!host.IsLoaded(host.Count() - 1)) continue;
        if (std::any_of(known.begin(), known.end(), [&](const std::wstring& k) { return SameTextIgnoringCase(k, name); }))
            continue;
        list.push_back({name, path});
        ++added;
    } while (FindNextFileW(listing.Get(), &found));
    return added;
}

}  // namespace folivex
