/*
 * Loads small test plugins through TWdxPlugin and TWdxHost and checks what each plugin was called
 * with, in which order, and whether it was kept. The plugins append a line per call to a log file
 * whose path they take from an environment variable, which the fixture sets before a test body
 * runs. Each test loads plugins, reads the log back as lines and compares it with the expected
 * sequence. The helpers at the top build the one expected line that carries data, a 272-byte
 * record holding the ini name.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "config_model/error.h"
#include "test_support.h"
#include "wdx_host/wdx_host.h"
#include "wdx_test_plugins.h"

using namespace folivex;
using Lines = std::vector<std::string>;

namespace {

// With -1 as the input length the conversion counts the terminating null too, so n is the text
// length plus one and an empty string gives n = 1. The terminator lands in the string's last
// element, and pop_back removes it.
std::string ToAcp(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.pop_back();
    return out;
}

// The 272 bytes a plugin should receive, in hex as the test plugins log them.
std::string RecordHex(const std::string& ansiName) {
    unsigned char record[272] = {};
    // Writes three 32-bit integers with the low byte first. 272 is 0x110, so the record starts 10
    // 01 00 00, followed by 0c 00 00 00 and 02 00 00 00.
    for (int i = 0; i < 4; ++i) {
        record[0 + i] = static_cast<unsigned char>(272 >> (8 * i));
        record[4 + i] = static_cast<unsigned char>(12 >> (8 * i));
        record[8 + i] = static_cast<unsigned char>(2 >> (8 * i));
    }
    // The name begins at offset 12 and takes at most 259 bytes, so the last one it can fill is
    // 270. Byte 271 stays zero, which keeps even a cut name null-terminated.
    for (size_t i = 0; i < ansiName.size() && i < 259; ++i) record[12 + i] = static_cast<unsigned char>(ansiName[i]);
    std::string hex;
    for (unsigned char b : record) {
        hex += "0123456789abcdef"[b >> 4];
        hex += "0123456789abcdef"[b & 15];
    }
    return hex;
}

// A test plugin built for this test program's own processor.
std::wstring Own(const wchar_t* variant) { return test::TestPluginPath(test::kThisProcessor, variant); }

}  // namespace

class WdxHostTest : public ::testing::Test {
protected:

    // Reads the log anew on each call, so a test can look at it both while a plugin is loaded and
    // after its release. A final line without a newline still counts, and a trailing newline adds
    // no empty line.
    Lines Log() const {
        Lines lines;
        std::string text = test::ReadPluginLog(log_);
        for (size_t start = 0, end; start < text.size(); start = end + 1) {
            end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }
    // Holds only for plugins constructed with ini_; a test passing another ini name has to build
    // the line itself.
    std::string SetDefaults(const std::string& variant) const {
        return variant + " ContentSetDefaultParams " + RecordHex(ToAcp(ini_));
    }

    // Declaration order matters: log_ and ini_ are built from folder_, and logVariable_ reads
    // log_. Destruction runs in reverse, so the variable's guard goes before the folder does.
    test::TempDir folder_;
    std::wstring log_ = folder_ / L"calls.log";
    std::wstring ini_ = folder_ / L"Folivex.ini";
    test::ScopedEnv logVariable_{test::kPluginLogVariable, log_.c_str()};
};

TEST_F(WdxHostTest, EachExportVariantIsAcceptedOrRejectedWithTheCallsItShouldGet) {
    struct Case {
        std::string variant;
        bool loaded;
        bool supportedField, value, valueW, unloading;
        Lines afterLoad, afterRelease;
    } cases[] = {
        {"all_exports", true, true, true, true, true,
         {"all_exports attach", SetDefaults("all_exports")},
         {"all_exports ContentPluginUnloading", "all_exports detach"}},
        {"value_only", true, true, true, false, false, {"value_only attach"}, {"value_only detach"}},
        {"value_w_only", true, true, false, true, false, {"value_w_only attach"}, {"value_w_only detach"}},
        // No ContentSetDefaultParams: nothing is called while checking; release still unloads.
        {"no_default_params", true, true, true, true, true,
         {"no_default_params attach"},
         {"no_default_params ContentPluginUnloading", "no_default_params detach"}},
        // Missing required exports: released at once, neither set up nor told of unloading.
        {"no_supported_field", false, false, false, false, false,
         {"no_supported_field attach", "no_supported_field detach"}, {}},
        {"no_value", false, false, false, false, false, {"no_value attach", "no_value detach"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        // All cases share one log file, so it is removed first; otherwise the lines of the
        // previous variant would show up in this comparison.
        DeleteFileW(log_.c_str());
        std::wstring path = Own(std::wstring(c.variant.begin(), c.variant.end()).c_str());
        {
            TWdxPlugin plugin(L"Shown Name", path, ini_);
            EXPECT_EQ(plugin.Name(), L"Shown Name");
            EXPECT_EQ(plugin.FileName(), path);
            EXPECT_EQ(plugin.Loaded(), c.loaded);
            // GetModuleHandleW takes no reference, so asking does not keep the module loaded. For
            // a rejected variant both sides are null, which shows that it was already unloaded by
            // the constructor's end.
            EXPECT_EQ(plugin.Handle(), GetModuleHandleW(path.c_str()));
            EXPECT_EQ(plugin.Handle() != nullptr, c.loaded);
            EXPECT_EQ(plugin.ContentGetSupportedField() != nullptr, c.supportedField);
            EXPECT_EQ(plugin.ContentGetValue() != nullptr, c.value);
            EXPECT_EQ(plugin.ContentGetValueW() != nullptr, c.valueW);
            EXPECT_EQ(plugin.ContentPluginUnloading() != nullptr, c.unloading);
            EXPECT_EQ(Log(), c.afterLoad);
        }
        // The log is cumulative, so the full expectation is the load lines followed by the release
        // lines. For the rejected variants the second part is empty: destroying the plugin object
        // must add nothing.
        Lines all = c.afterLoad;
        all.insert(all.end(), c.afterRelease.begin(), c.afterRelease.end());
        EXPECT_EQ(Log(), all);
        EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
    }
}

// The lengths sit around the limit: 3 + 252 + 4 = 259 characters fit whole, 260 lose the final
// "i", and 300 lose their last 41.
TEST_F(WdxHostTest, TheIniNameReachesThePluginInTheAnsiCodePageCutTo259Bytes) {
    struct Case {
        const char* what;
        std::wstring name;
    } cases[] = {
        {"plain", L"C:\\Folivex\\Folivex.ini"},
        {"outside the ANSI code page", L"C:\\\u00DCbersicht\\\u03A9\u20AC\u6F22\u0416.ini"},
        {"259 characters", L"C:\\" + std::wstring(252, L'a') + L".ini"},
        {"260 characters", L"C:\\" + std::wstring(253, L'b') + L".ini"},
        {"300 characters", L"C:\\" + std::wstring(293, L'c') + L".ini"},
        {"empty", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileW(log_.c_str());
        { TWdxPlugin plugin(L"p", Own(L"all_exports"), c.name); }
        Lines log = Log();
        // Attach, set defaults, unloading and detach make four lines. The check is an ASSERT
        // because log[1] below must exist.
        ASSERT_EQ(log.size(), 4u);
        EXPECT_EQ(log[1], "all_exports ContentSetDefaultParams " + RecordHex(ToAcp(c.name)));
    }
    if (GetACP() == 1252) {
        // The system's conversion: characters of the code page map to their byte, others to "?".
        EXPECT_EQ(ToAcp(L"\u00DC\u20AC\u6F22"), "\xDC\x80?");
    }
}

TEST_F(WdxHostTest, ARelativePathWithSlashesIsMadeAbsolute) {
    // The current directory belongs to the whole process, so it is saved here and put back at the
    // end for the tests that follow.
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(test::TestProgramFolder().c_str()));
    {
        const std::wstring own = test::kThisProcessor;
        const std::wstring name = L"value_only" + test::PluginExtension(own);
        TWdxPlugin plugin(name, L"wdx_plugins/" + own + L"/" + name, ini_);
        EXPECT_EQ(plugin.FileName(), Own(L"value_only"));
        EXPECT_TRUE(plugin.Loaded());
    }
    SetCurrentDirectoryW(previous);
}

TEST_F(WdxHostTest, PluginsOfTheOtherProcessorNeverReachTheLoader) {
    TWdxHost host(ini_);
    for (const wchar_t* variant : {L"all_exports", L"value_only", L"value_w_only", L"no_supported_field",
                                   L"no_value", L"no_default_params"}) {
        host.Load(variant, test::TestPluginPath(test::kOtherProcessor, variant));
        // A refused plugin still takes an index, so the newest entry is at Count() - 1.
        EXPECT_FALSE(host.IsLoaded(host.Count() - 1)) << variant;
    }
    EXPECT_EQ(host.Count(), 6);
    // An empty log shows that not even an attach call ran in these plugins, unlike variants
    // refused for missing exports, which log attach and detach.
    EXPECT_EQ(Log(), Lines{});
}

TEST_F(WdxHostTest, CountsEveryLoadAndReleasesAcceptedPluginsInLoadOrder) {
    std::wstring short63 = folder_ / L"short.wdx64";
    // One byte short of the 64-byte DOS header that opens a Windows executable. The file can be
    // opened, so the load is refused quietly and counted, not reported as an error.
    test::WriteBytes(short63, std::string(63, 'M'));
    {
        TWdxHost host(ini_);
        EXPECT_EQ(host.Count(), 0);
        EXPECT_FALSE(host.IsLoaded(0));
        // The names are deliberately out of alphabetical order, so a release sorted by name would
        // not pass for load order.
        host.Load(L"b", Own(L"value_only"));
        host.Load(L"d", Own(L"no_supported_field"));
        host.Load(L"s", short63);
        host.Load(L"e", Own(L"no_default_params"));
        host.Load(L"a", Own(L"all_exports"));
        EXPECT_EQ(host.Count(), 5);
        // Indexes outside the list, -1 and 5 here, answer false like a rejected entry.
        EXPECT_FALSE(host.IsLoaded(-1));
        EXPECT_TRUE(host.IsLoaded(0));
        EXPECT_FALSE(host.IsLoaded(1));
        EXPECT_FALSE(host.IsLoaded(2));
        EXPECT_TRUE(host.IsLoaded(3));
        EXPECT_TRUE(host.IsLoaded(4));
        EXPECT_FALSE(host.IsLoaded(5));
        // Accepted plugins stay loaded while the host lives.
        EXPECT_EQ(Log(), (Lines{"value_only attach", "no_supported_field attach", "no_supported_field detach",
                                "no_default_params attach", "all_exports attach", SetDefaults("all_exports")}));
    }
    // Release runs forward through indexes 0, 3 and 4, and each plugin finishes its unloading call
    // and detach before the next one starts. The rejected entries 1 and 2 add no lines.
    EXPECT_EQ(Log(), (Lines{"value_only attach", "no_supported_field attach", "no_supported_field detach",
                            "no_default_params attach", "all_exports attach", SetDefaults("all_exports"),
                            "value_only detach", "no_default_params ContentPluginUnloading",
                            "no_default_params detach", "all_exports ContentPluginUnloading", "all_exports detach"}));
}

TEST_F(WdxHostTest, AFileThatCannotBeOpenedLeavesLoadAsAnErrorAndAddsNothing) {
    TWdxHost host(ini_);
    host.Load(L"a", Own(L"value_only"));
    std::wstring missing = folder_ / L"missing.wdx64";
    try {
        host.Load(L"missing", missing);
        // Reached only if Load returns normally, which would otherwise let the test pass without
        // checking the error.
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(e.Message().find(missing), std::wstring::npos) << e.what();
        EXPECT_NE(e.Message().find(SystemErrorText(ERROR_FILE_NOT_FOUND)), std::wstring::npos) << e.what();
    }
    // The failed call leaves the host usable: the earlier plugin keeps index 0, and index 1 was
    // not taken.
    EXPECT_EQ(host.Count(), 1);
    EXPECT_TRUE(host.IsLoaded(0));
    EXPECT_FALSE(host.IsLoaded(1));
}
