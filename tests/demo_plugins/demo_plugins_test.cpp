// The demo's sample content plugins, loaded from the demo's plugin folder as a host loads them:
// the fields each one names, and the values it gives for real files and folders.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "test_support.h"
#include "wdx_test_plugins.h"

namespace folivex {
namespace {

// Field types and results as the content-plugin interface numbers them.
enum : int {
    // One return value carries both meanings: a positive number is the type of the value
    // delivered, a negative one says why there is none.
    kInt32 = 1, kInt64 = 2, kFloat = 3, kDate = 4, kTime = 5, kBoolean = 6,
    kMultipleChoice = 7, kString = 8, kDateTime = 10, kWideString = 11,
    kNoSuchField = -1, kFileError = -2, kFieldEmpty = -3,
};

using SupportedFieldFn = int(WINAPI*)(int, char*, char*, int);
using GetValueWFn = int(WINAPI*)(const wchar_t*, int, int, void*, int, int);
using GetValueFn = int(WINAPI*)(const char*, int, int, void*, int, int);

// One sample plugin of this build's processor, loaded from the demo.
class SamplePlugin {
public:
    // A failed load or a missing export leaves pointers null instead of throwing; Usable() is
    // where a test finds out.
    explicit SamplePlugin(const std::wstring& name)
        : module_(LoadLibraryW(
              test::BuildPath(L"demo\\commander\\Plugins\\wdx\\" + name + test::PluginExtension(test::kThisProcessor))
                  .c_str())) {
        if (!module_) return;
        fields_ = Export<SupportedFieldFn>("ContentGetSupportedField");
        valueW_ = Export<GetValueWFn>("ContentGetValueW");
        value_ = Export<GetValueFn>("ContentGetValue");
    }
    ~SamplePlugin() {
        if (module_) FreeLibrary(module_);
    }
    // Must be true before the other methods are called, since they go through the pointers
    // unchecked.
    bool Usable() const { return fields_ && valueW_ && value_; }

    // "name|type|units" of each field, up to "no more fields".
    std::vector<std::string> Fields() const {
        std::vector<std::string> all;
        // The bound ends the loop even if a plugin never reports the end of its list.
        for (int i = 0; i < 100; ++i) {
            char name[256]{}, units[256]{};
            const int type = fields_(i, name, units, sizeof(name));
            if (type <= 0) break;
            // The units text contains "|" itself, so Size gives "Size|2|bytes|KB|MB", and a field
            // without units ends in a bare "|".
            all.push_back(std::string(name) + "|" + std::to_string(type) + "|" + units);
        }
        return all;
    }

    // The type returned, the value in `value` (a buffer of 1024 bytes).
    int Value(const std::wstring& file, int field, int unit, void* value) const {
        // The length passed is fixed, so `value` must have room for 1024 bytes whatever type is
        // expected.
        return valueW_(file.c_str(), field, unit, value, 1024, 0);
    }
    template <typename T>
    T ValueAs(const std::wstring& file, int field, int unit, int expectedType) const {
        // Aligned for the 8-byte types a plugin may store through the pointer. The value is then
        // copied out, which avoids reading the char buffer as another type.
        alignas(8) char buffer[1024]{};
        // A wrong type is recorded as a failure but does not stop the call; the caller still gets
        // whatever the zeroed buffer holds.
        EXPECT_EQ(Value(file, field, unit, buffer), expectedType) << "field " << field << " unit " << unit;
        T value{};
        std::memcpy(&value, buffer, sizeof(T));
        return value;
    }
    std::string Text(const std::wstring& file, int field, int expectedType) const {
        char buffer[1024]{};
        EXPECT_EQ(Value(file, field, 0, buffer), expectedType) << "field " << field;
        return buffer;
    }
    std::wstring WideText(const std::wstring& file, int field) const {
        // 512 characters of two bytes each are exactly the 1024 bytes that Value promises.
        wchar_t buffer[512]{};
        EXPECT_EQ(Value(file, field, 0, buffer), kWideString) << "field " << field;
        return buffer;
    }
    // Points into the loaded module, so it may be called only while this object lives.
    GetValueFn AnsiValue() const { return value_; }

private:
    template <typename Fn>
    Fn Export(const char* name) const {
        // The step through void (*)() keeps compilers from warning about a cast between unlike
        // function types. A missing export stays null.
        return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module_, name)));
    }

    HMODULE module_;
    SupportedFieldFn fields_ = nullptr;
    GetValueWFn valueW_ = nullptr;
    GetValueFn value_ = nullptr;
};

FILETIME ToFileTime(const SYSTEMTIME& local) {
    FILETIME asLocal{}, utc{};
    SystemTimeToFileTime(&local, &asLocal);
    // Applies the UTC offset in force now, not the one of the date given, so a time from the other
    // half of the year can come out an hour off.
    LocalFileTimeToFileTime(&asLocal, &utc);
    return utc;
}

FILETIME HoursAgo(double hours) {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // The two halves are joined into one 64-bit number so that the subtraction can borrow across
    // them. FILETIME counts 100 ns steps, 1e7 to the second: 48 hours are 1,728,000,000,000 steps.
    ULARGE_INTEGER t{};
    t.LowPart = now.dwLowDateTime;
    t.HighPart = now.dwHighDateTime;
    t.QuadPart -= static_cast<ULONGLONG>(hours * 3600.0 * 1e7);
    return FILETIME{t.LowPart, t.HighPart};
}

// A null pointer leaves that time as it is; the last access time is not touched. Backup semantics
// let the same call open a folder too.
void SetTimes(const std::wstring& path, const FILETIME* created, const FILETIME* written) {
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(file, created, nullptr, written));
    CloseHandle(file);
}

TEST(DemoPlugins, EachNamesItsFieldsWithTypesUnitsAndChoices) {
    // A field's position in its list is the number by which the tests below ask for it, so a
    // changed order changes those too.
    const struct {
        const wchar_t* plugin;
        std::vector<std::string> fields;
    } cases[] = {
        {L"fileinfo",
         {"Size|2|bytes|KB|MB", "Modified|4|", "Kind|7|Folder|Text|Image|Program|Archive|Other", "Extension|8|"}},
        {L"textinfo",
         {"Lines|1|", "Words|1|", "Line ends|7|CRLF|LF|CR|Mixed|None", "First line|11|", "Average line length|3|"}},
        {L"fileattr", {"Read-only|6|", "Hidden|6|", "Created|10|", "Modified time|5|", "Age|3|days|hours"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(test::Narrow(c.plugin));
        SamplePlugin plugin(c.plugin);
        ASSERT_TRUE(plugin.Usable());
        EXPECT_EQ(plugin.Fields(), c.fields);
    }
}

TEST(DemoPlugins, FileinfoTellsSizeDateKindAndExtension) {
    test::TempDir dir;
    const std::wstring notes = dir / L"Notes.TXT";
    // The 5000 extra bytes show that units are cut off, not rounded: they are 4.88 KB, so the size
    // in KB is 3072 + 4 and in MB 3.
    test::WriteBytes(notes, std::string(3 * 1024 * 1024 + 5000, 'x'));
    // The third number is the day of the week, which the conversion ignores; the date is 5 March.
    // Half past noon leaves room for an hour's shift without changing the day.
    SYSTEMTIME changed{2024, 3, 0, 5, 12, 30, 0, 0};
    const FILETIME written = ToFileTime(changed);
    SetTimes(notes, nullptr, &written);
    SamplePlugin plugin(L"fileinfo");
    ASSERT_TRUE(plugin.Usable());

    EXPECT_EQ(plugin.ValueAs<long long>(notes, 0, 0, kInt64), 3 * 1024 * 1024 + 5000);
    EXPECT_EQ(plugin.ValueAs<long long>(notes, 0, 1, kInt64), 3 * 1024 + 4);
    EXPECT_EQ(plugin.ValueAs<long long>(notes, 0, 2, kInt64), 3);
    const auto date = plugin.ValueAs<std::array<WORD, 3>>(notes, 1, 0, kDate);
    EXPECT_EQ(date, (std::array<WORD, 3>{2024, 3, 5}));
    EXPECT_EQ(plugin.Text(notes, 2, kMultipleChoice), "Text");
    // The extension comes without its dot and in lower case, although the file is named Notes.TXT.
    EXPECT_EQ(plugin.Text(notes, 3, kString), "txt");
    // The name as the ANSI export is given it reaches the same file.
    long long size = 0;
    EXPECT_EQ(plugin.AnsiValue()(test::Narrow(notes).c_str(), 0, 0, &size, sizeof(size), 0), kInt64);
    EXPECT_EQ(size, 3 * 1024 * 1024 + 5000);

    const struct {
        const wchar_t* name;
        const char* kind;
    } kinds[] = {{L"photo.png", "Image"}, {L"setup.exe", "Program"}, {L"backup.7z", "Archive"},
                 {L"data.bin", "Other"}, {L"README", "Other"}};
    for (const auto& k : kinds) {
        // The content is the same for each name, so the kind can come only from the extension.
        test::WriteBytes(dir / k.name, "abc");
        EXPECT_EQ(plugin.Text(dir / k.name, 2, kMultipleChoice), k.kind) << test::Narrow(k.name);
    }
    char buffer[1024]{};
    // No extension is reported as an empty field, not as a string of length zero.
    EXPECT_EQ(plugin.Value(dir / L"README", 3, 0, buffer), kFieldEmpty);

    // A folder is of kind Folder and has no size; a missing file and a field past the last fail.
    ASSERT_TRUE(CreateDirectoryW((dir / L"sub.txt").c_str(), nullptr));
    EXPECT_EQ(plugin.Text(dir / L"sub.txt", 2, kMultipleChoice), "Folder");
    EXPECT_EQ(plugin.Value(dir / L"sub.txt", 0, 0, buffer), kFieldEmpty);
    EXPECT_EQ(plugin.Value(dir / L"missing.txt", 0, 0, buffer), kFileError);
    EXPECT_EQ(plugin.Value(notes, 4, 0, buffer), kNoSuchField);
}

TEST(DemoPlugins, TextinfoCountsLinesWordsAndLineEnds) {
    // The average counts characters without line ends: "Hallo Welt" and "zweite Zeile" give (10 +
    // 12) / 2 = 11. In the UTF-8 case neither the mark nor the second byte of an umlaut counts: (5
    // + 3) / 2 = 4. Empty lines do count, so "\n\nend" gives 3 / 3 = 1. A line end at the very end
    // opens no further line. The literals are split before "e" because it would otherwise be read
    // as part of the hex escape.
    const struct {
        const char* what;
        std::string bytes;
        int lines, words;
        const char* lineEnds;
        const wchar_t* firstLine;  // null: no first line
        double average;            // below 0: no average
    } cases[] = {
        {"two CRLF lines", "Hallo Welt\r\nzweite Zeile\r\n", 2, 4, "CRLF", L"Hallo Welt", 11.0},
        {"UTF-8 with its mark, last line open", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\nx y", 2, 3, "LF", L"Gr\u00fc\u00dfe", 4.0},
        {"Windows-1252", "Stra\xDF" "e\r", 1, 1, "CR", L"Stra\u00dfe", 6.0},
        {"mixed ends", "a\rb\nc\r\nd", 4, 4, "Mixed", L"a", 1.0},
        {"empty first line", "\n\nend", 3, 1, "LF", nullptr, 1.0},
        {"empty file", "", 0, 0, "None", nullptr, -1},
    };
    test::TempDir dir;
    SamplePlugin plugin(L"textinfo");
    ASSERT_TRUE(plugin.Usable());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring file = dir / L"text.txt";
        test::WriteBytes(file, c.bytes);
        EXPECT_EQ(plugin.ValueAs<int>(file, 0, 0, kInt32), c.lines);
        EXPECT_EQ(plugin.ValueAs<int>(file, 1, 0, kInt32), c.words);
        EXPECT_EQ(plugin.Text(file, 2, kMultipleChoice), c.lineEnds);
        char buffer[1024]{};
        if (c.firstLine)
            EXPECT_EQ(test::Narrow(plugin.WideText(file, 3)), test::Narrow(c.firstLine));
        else
            EXPECT_EQ(plugin.Value(file, 3, 0, buffer), kFieldEmpty);
        // An empty file still has a line count, zero, but no average, as there is nothing to
        // divide by.
        if (c.average >= 0)
            EXPECT_DOUBLE_EQ(plugin.ValueAs<double>(file, 4, 0, kFloat), c.average);
        else
            EXPECT_EQ(plugin.Value(file, 4, 0, buffer), kFieldEmpty);
    }

    // A file with a zero byte is no text: every field is empty.
    const std::wstring binary = dir / L"image.bin";
    // The length is given because the string would otherwise end at the zero byte, leaving just
    // "PK".
    test::WriteBytes(binary, std::string("PK\0\3 data\n", 10));
    for (int field = 0; field < 5; ++field) {
        char buffer[1024]{};
        EXPECT_EQ(plugin.Value(binary, field, 0, buffer), kFieldEmpty) << "field " << field;
    }
}

TEST(DemoPlugins, FileattrTellsAttributesTimesAndAge) {
    test::TempDir dir;
    const std::wstring file = dir / L"old.txt";
    test::WriteBytes(file, "x");
    const FILETIME writtenAt = HoursAgo(48.0);
    SetTimes(file, nullptr, &writtenAt);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // The system's own record of the creation time, against which the plugin's answer is compared
    // below.
    ASSERT_TRUE(GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data));
    SamplePlugin plugin(L"fileattr");
    ASSERT_TRUE(plugin.Usable());

    EXPECT_EQ(plugin.ValueAs<int>(file, 0, 0, kBoolean), 0);
    EXPECT_EQ(plugin.ValueAs<int>(file, 1, 0, kBoolean), 0);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(plugin.ValueAs<int>(file, 0, 0, kBoolean), 1);
    EXPECT_EQ(plugin.ValueAs<int>(file, 1, 0, kBoolean), 1);
    // Windows refuses to delete a read-only file, so the mark is taken off once it has been
    // checked.
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);

    const FILETIME gotCreated = plugin.ValueAs<FILETIME>(file, 2, 0, kDateTime);
    // Created comes back as the unconverted UTC file time, whereas the clock time below is
    // expected in local time.
    EXPECT_EQ(CompareFileTime(&gotCreated, &data.ftCreationTime), 0);
    FILETIME local{};
    SYSTEMTIME expected{};
    FileTimeToLocalFileTime(&writtenAt, &local);
    FileTimeToSystemTime(&local, &expected);
    const auto clock = plugin.ValueAs<std::array<WORD, 3>>(file, 3, 0, kTime);
    EXPECT_EQ(clock, (std::array<WORD, 3>{expected.wHour, expected.wMinute, expected.wSecond}));
    // Changed two days ago: the age, read a moment later, is two days (48 hours) and a bit.
    const double days = plugin.ValueAs<double>(file, 4, 0, kFloat);
    // The write time was set before the plugin was asked, so the age cannot be below two days. The
    // upper limits leave about two hours for a slow run.
    EXPECT_GE(days, 2.0);
    EXPECT_LT(days, 2.1);
    const double hours = plugin.ValueAs<double>(file, 4, 1, kFloat);
    EXPECT_GE(hours, 48.0);
    EXPECT_LT(hours, 50.0);
}

}  // namespace
}  // namespace folivex
