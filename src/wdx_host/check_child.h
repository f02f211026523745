#pragma once

namespace folivex {

// True once ServePluginCheckChild found this process to be the window's, not a child: only then
// may it start children (a child would otherwise be a second copy of the whole program).
bool ChildEntryServed();

}  // namespace folivex
