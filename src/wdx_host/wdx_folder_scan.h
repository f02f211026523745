#pragma once
#include <memory>
#include <string>
#include <vector>

#include "config_model/main_config.h"
#include "wdx_host/isolated_check.h"

namespace folivex {

struct WdxFolderScan {
    int added = 0;
    int unstorable = 0;                 // files skipped: the settings file cannot hold their name
    std::vector<std::wstring> untokenable;  // file names skipped: a field token cannot hold them
    int foreign = 0;                    // files skipped: images for the other processor
    int notLoadable = 0;                // files skipped: refused for any other reason
    std::vector<std::wstring> hung;     // file names of plugins that did not answer in time
    std::vector<std::wstring> crashed;  // file names of plugins that ended the check
    std::vector<std::wstring> overMemory;  // file names of plugins that went over the memory limit
    // The file names behind the three counts above, in the order found.
    std::vector<std::wstring> unstorableNames, foreignNames, notLoadableNames;
    bool abandoned = false;             // given up before every file was checked
};

// Appends to the list the WDX plugins of one folder (mask "*.wdx*", hidden and system files
// included, subfolders not searched) that this build accepts and whose file name the list
// did not hold before the call (compared without regard to case, as the user's locale does).
// Each gets its file name as Name and folder + "\" + file name as Path. A file whose name the
// settings file cannot hold is counted and never loaded, and so is one a field token cannot
// hold (CheckTokenName), by its name. One host in a child process, handed
// iniFileName, checks the others and releases them before the call returns; `wait` runs while
// it works; `child`, when given, is a child started ahead for it; `wanted` false after a wait
// gives the check up (the scan then says so and adds only what was checked). A file that cannot
// be opened raises the host's error; entries appended before it stay in the list.
WdxFolderScan AppendWdxPluginsOfFolder(const std::wstring& folder, const std::wstring& iniFileName,
                                       TPluginEntryArray& list, const WaitStep& wait = {},
                                       std::unique_ptr<PluginCheckChild> child = {}, const StillWanted& wanted = {});

}  // namespace folivex
