#pragma once
#include <string>

#include "config_model/main_config.h"

namespace folivex {

// Appends to the list the WDX plugins of one folder (mask "*.wdx*", hidden and system files
// included, subfolders not searched) that this build accepts and whose file name the list
// did not hold before the call (compared without regard to case, as the user's locale does).
// Each gets its file name as Name and folder + "\" + file name as Path. One host, handed
// iniFileName, checks them all and releases them before the call returns. Returns how many
// were appended. A file that cannot be opened raises the host's error; entries appended
// before it stay in the list.
int AppendWdxPluginsOfFolder(const std::wstring& folder, const std::wstring& iniFileName, TPluginEntryArray& list);

}  // namespace folivex
