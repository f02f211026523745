/*
 * Fills a plugin list from one folder. A listing of "*.wdx*" first drops directories and the files
 * whose names cannot be stored or used in a token; the paths that remain go in one batch to a
 * child process, whose verdicts sort them into the scan's counts and name lists. Accepted files
 * are appended to the caller's list unless their name was there before. The vectors names and
 * paths grow together and the verdicts are read by the same index, so a change that fills one of
 * them must fill the other.
 */
#include "wdx_host/wdx_folder_scan.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "config_model/file_io.h"
#include "config_model/error.h"
#include "config_model/owned_handle.h"
#include "config_model/stored_name.h"
#include "wdx_host/token_name.h"
#include "wdx_host/pe_image.h"

namespace folivex {
namespace {

// Equal by the user's locale, case aside: as the system matches file names shown to the user.
bool SameTextByLocale(const std::wstring& a, const std::wstring& b) {
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

}  // namespace

WdxFolderScan AppendWdxPluginsOfFolder(const std::wstring& folder, const std::wstring& iniFileName,
                                       TPluginEntryArray& list, const WaitStep& wait,
                                       std::unique_ptr<PluginCheckChild> child, const StillWanted& wanted) {
    // The names as they stood before the scan: a file is never compared with one this scan added.
    std::vector<std::wstring> known;
    known.reserve(list.size());
    for (const TPluginEntry& entry : list) known.push_back(entry.Name);

    // "C:\p" and "C:\p\" both become "C:\p\", so the mask and each plugin's path get exactly one
    // separator.
    std::wstring base = folder;
    if (base.empty() || base.back() != L'\\') base += L'\\';

    WdxFolderScan scan;
    std::vector<std::wstring> names, paths;
    // Unless one was started ahead, started at the first plugin found: its start overlaps the
    // rest of the listing.
    {
        WIN32_FIND_DATAW found{};
        FindHandle listing(FindFirstFileExW(LongPath(base + L"*.wdx*").c_str(), FindExInfoBasic, &found,
                                            FindExSearchNameMatch, nullptr, 0));
        // A missing folder and one without a match end here alike, with an empty scan and no
        // error; a child started ahead goes unused.
        if (!listing.Valid()) return scan;
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            // Both name checks come before the file is queued, so such a file is never loaded. A
            // name that fails both is reported as unstorable only.
            if (!CheckName(found.cFileName, NameRole::Key).Ok()) {
                ++scan.unstorable;
                scan.unstorableNames.push_back(found.cFileName);
                continue;
            }
            if (!CheckTokenName(found.cFileName).Ok()) {
                scan.untokenable.push_back(found.cFileName);
                continue;
            }
            if (!child) child = std::make_unique<PluginCheckChild>();
            names.push_back(found.cFileName);
            paths.push_back(base + found.cFileName);
        } while (FindNextFileW(listing.Get(), &found));
    }

    const PluginCheckResult checked = CheckPluginsInChild(iniFileName, paths, wait, wanted, child.get());
    scan.abandoned = checked.abandoned;
    // Bounded by the verdicts, not by the names: after a check that was given up, files without a
    // verdict get no entry.
    for (size_t i = 0; i < checked.verdicts.size(); ++i) {
        const std::wstring& name = names[i];
        switch (checked.verdicts[i]) {
            case PluginVerdict::Rejected:
                // Built for the other processor, the file tells; any other refusal is the loader's.
                if (FileIsImageFor(paths[i], kBuildMachine == kMachineX64 ? kMachineX86 : kMachineX64)) {
                    ++scan.foreign;
                    scan.foreignNames.push_back(name);
                } else {
                    ++scan.notLoadable;
                    scan.notLoadableNames.push_back(name);
                }
                break;
            case PluginVerdict::Hung: scan.hung.push_back(name); break;
            case PluginVerdict::Crashed: scan.crashed.push_back(name); break;
            case PluginVerdict::OverMemory: scan.overMemory.push_back(name); break;
            case PluginVerdict::Accepted:
                // Only the file name counts: an entry of the same name from another folder keeps
                // this one out.
                if (std::none_of(known.begin(), known.end(),
                                 [&](const std::wstring& k) { return SameTextByLocale(k, name); })) {
                    list.push_back({name, paths[i]});
                    ++scan.added;
                }
                break;
        }
    }
    // Raised only after the verdicts are handled, so plugins accepted before the failure are
    // already in the caller's list, while the scan itself is lost to the caller.
    if (checked.error)
        throw Error(ErrorKind::PluginCannotOpen, *checked.error, checked.errorPath, checked.errorCode);
    return scan;
}

}  // namespace folivex
