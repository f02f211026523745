// A plugin's own field list, asked in the plugin-check child: the entries offered, the bounds
// on what a plugin may answer, the time limit, and the caller answering its messages meanwhile.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"
#include "wdx_host/field_cache.h"
#include "wdx_host/isolated_check.h"
#include "wdx_host/pe_image.h"
#include "wdx_test_plugins.h"

using namespace folivex;

namespace {

const std::wstring kOwn = kBuildMachine == kMachineX64 ? L"x64" : L"x86";
const std::wstring kForeign = kBuildMachine == kMachineX64 ? L"x86" : L"x64";

const char* OutcomeName(FieldListOutcome outcome) {
    switch (outcome) {
        case FieldListOutcome::Listed: return "listed";
        case FieldListOutcome::Missing: return "missing";
        case FieldListOutcome::Foreign: return "foreign";
        case FieldListOutcome::NotLoadable: return "not loadable";
        case FieldListOutcome::Hung: return "hung";
        case FieldListOutcome::Crashed: return "crashed";
        case FieldListOutcome::OverMemory: return "over memory";
        case FieldListOutcome::Abandoned: return "abandoned";
    }
    return "?";
}

std::string Joined(const std::vector<std::wstring>& entries) {
    std::string text;
    for (const std::wstring& entry : entries) text += (text.empty() ? "" : ",") + test::Narrow(entry);
    return text;
}

// A window of this thread that a second thread sends messages to while the plugin is asked:
// every message must be answered within the send's time-out.
class Prober {
public:
    Prober() {
        window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        thread_ = std::thread([this] {
            while (!stop_) {
                DWORD_PTR ignored = 0;
                if (SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &ignored))
                    ++answered_;
                else
                    ++missed_;
                Sleep(20);
            }
            finished_ = true;
        });
    }
    ~Prober() {
        Stop();
        DestroyWindow(window_);
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) {
            // The last send may still wait for this thread's answer.
            while (!finished_) {
                MSG msg;
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
                Sleep(10);
            }
            thread_.join();
        }
    }
    int Answered() const { return answered_; }
    int Missed() const { return missed_; }
    // The wait a window would use: its messages are handled while the child works.
    static void Wait(HANDLE process, DWORD milliseconds) {
        MsgWaitForMultipleObjectsEx(1, &process, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }

private:
    HWND window_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false}, finished_{false};
    std::atomic<int> answered_{0}, missed_{0};
};

// The types as the plugin reported them, by the interface's numbers.
std::string Types(const std::vector<PluginField>& fields) {
    std::string text;
    for (const PluginField& field : fields) text += (text.empty() ? "" : ",") + std::to_string(static_cast<int>(field.type));
    return text;
}

std::string EndlessTypes() {
    std::string text = "8";
    for (int i = 1; i < kMaxPluginFields; ++i) text += ",8";
    return text;
}

std::string EndlessEntries() {
    std::vector<std::wstring> entries;
    for (int i = 0; i < kMaxPluginFields; ++i) entries.push_back(L"F" + std::to_wstring(i));
    return Joined(entries);
}

TEST(PluginFields, EachPluginGivesItsListOrAnOutcomeWithinTheTimeLimitWhileTheCallerAnswers) {
    test::TempDir folder;
    const std::wstring ini = folder / L"Folivex.ini";
    const std::wstring longName(kFieldTextLength - 1, L'L');  // fills the buffer to its last byte
    SetPluginTimeLimit(3000);
    struct Case {
        std::wstring path;
        FieldListOutcome outcome;
        std::string entries;
        std::string types;
    } cases[] = {
        {test::TestPluginPath(kOwn, L"all_exports"), FieldListOutcome::Listed,
         // Units on the number types (1-3) only; the multiple choice (7) and the others alone.
         "Count,Count.pcs,Count.dozen,Size,Size.B,Size.KB,Size.MB,Ratio,Ratio.%,Ratio.permille,Day,Clock,Hidden,"
         "Kind,Name,Text,Stamp,Wide," + test::Narrow(longName),
         "1,2,3,4,5,6,7,8,9,10,11,8"},
        {test::TestPluginPath(kOwn, L"endless_fields"), FieldListOutcome::Listed, EndlessEntries(), EndlessTypes()},
        {test::TestPluginPath(kOwn, L"crash_in_fields"), FieldListOutcome::Crashed, ""},
        {test::TestPluginPath(kOwn, L"hang_in_fields"), FieldListOutcome::Hung, ""},
        {test::TestPluginPath(kOwn, L"hang_in_attach"), FieldListOutcome::Hung, ""},
        {test::TestPluginPath(kOwn, L"no_supported_field"), FieldListOutcome::NotLoadable, ""},
        {test::TestPluginPath(kForeign, L"all_exports"), FieldListOutcome::Foreign, ""},
        {folder / L"missing.wdx64", FieldListOutcome::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::Narrow(c.path));
        Prober prober;
        const DWORD start = GetTickCount();
        const PluginFieldList list = ListPluginFieldsInChild(ini, c.path, Prober::Wait);
        const DWORD took = GetTickCount() - start;
        prober.Stop();
        EXPECT_STREQ(OutcomeName(list.outcome), OutcomeName(c.outcome));
        EXPECT_EQ(Joined(FieldEntries(list.fields)), c.entries);
        EXPECT_EQ(Types(list.fields), c.types);
        // Bounded by the plugin's time limit, far below the child's own one (60 s).
        EXPECT_LT(took, 30000u);
        EXPECT_EQ(prober.Missed(), 0) << "answered " << prober.Answered();
    }
    SetPluginTimeLimit(10000);
}

TEST(PluginFields, AFileIsAskedOncePerWriteTimeAndAnAbandonedQuestionIsNotKept) {
    test::TempDir folder;
    const std::wstring ini = folder / L"Folivex.ini";
    const std::wstring plugin = folder / L"p.wdx64";
    ASSERT_TRUE(CopyFileW(test::TestPluginPath(kOwn, L"all_exports").c_str(), plugin.c_str(), FALSE));
    PluginFieldCache cache;

    PluginFieldList abandoned = cache.Fields(ini, plugin, {}, [] { return false; });
    EXPECT_STREQ(OutcomeName(abandoned.outcome), "abandoned");
    EXPECT_EQ(cache.Questions(), 1);

    EXPECT_EQ(cache.Fields(ini, plugin).fields.size(), 12u);
    EXPECT_EQ(cache.Fields(ini, folder / L".\\P.WDX64").fields.size(), 12u);  // the same file
    EXPECT_EQ(cache.Questions(), 2);

    // Replaced on disk: asked anew.
    HANDLE file = CreateFileW(plugin.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME later{};
    GetFileTime(file, nullptr, nullptr, &later);
    later.dwHighDateTime += 1;
    SetFileTime(file, nullptr, nullptr, &later);
    CloseHandle(file);
    EXPECT_EQ(cache.Fields(ini, plugin).fields.size(), 12u);
    EXPECT_EQ(cache.Questions(), 3);
}

}  // namespace
