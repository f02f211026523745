// The entry point of test programs that check plugins through a window or CheckPluginsInChild:
// like the program's, it serves the plugin-check child before anything else runs.
#include <gtest/gtest.h>

#include "wdx_host/isolated_check.h"
#include "wdx_host/wdx_plugin.h"

int main(int argc, char** argv) {
    folivex::UseSystemFolderForDlls();
    if (const std::optional<int> code = folivex::ServePluginCheckChild()) return *code;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
