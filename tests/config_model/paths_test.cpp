/*
 * Checks how a stored path becomes a usable one: environment references are expanded, outer blanks
 * and one pair of quotes go, and a relative result is joined to the folder of a base file. The two
 * helpers are tested alone, then ResolvePath with and without COMMANDER_PATH. Environment and
 * current directory belong to the whole process, so the tests that depend on them set them first.
 */
#include "config_model/paths.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "test_support.h"

using namespace folivex;
using folivex::test::ScopedEnv;

TEST(Paths, ExpandAndUnquote) {
    ScopedEnv var(L"FOLIVEX_TEST_VAR", L"value");
    EXPECT_EQ(ExpandEnvironment(L""), L"");
    EXPECT_EQ(ExpandEnvironment(L"a%folivex_test_var%b"), L"avalueb");
    EXPECT_EQ(ExpandEnvironment(L"%FOLIVEX_UNDEFINED_VAR%\\x"), L"%FOLIVEX_UNDEFINED_VAR%\\x");
    // The result has 5005 characters, so one cut to a buffer of MAX_PATH (260) would fail here.
    EXPECT_EQ(ExpandEnvironment(std::wstring(5000, L'x') + L"%FOLIVEX_TEST_VAR%"), std::wstring(5000, L'x') + L"value");
    EXPECT_EQ(TrimAndUnquote(L"  \" a b \"\t"), L" a b ");
    EXPECT_EQ(TrimAndUnquote(L"\"\""), L"");
    EXPECT_EQ(TrimAndUnquote(L"\""), L"\"");
    EXPECT_EQ(TrimAndUnquote(L"'x'"), L"'x'");
}

TEST(Paths, ResolveWithoutCommanderPath) {
    ScopedEnv unset(L"COMMANDER_PATH", nullptr);
    ScopedEnv var(L"FOLIVEX_TEST_VAR", L"sub");
    const std::wstring base = L"D:\\Tools\\x.ini";
    struct Case { const wchar_t* path; const wchar_t* expected; };
    // Without the variable, %Commander_Path% stands for the base file's folder, D:\Tools. A single
    // leading backslash also starts from that folder, not from the drive's root, and an undefined
    // reference stays as text and counts as a relative name.
    const Case cases[] = {
        {L"", L""},
        {L"   ", L""},
        {L"\"\"", L""},
        {L"%Commander_Path%\\Plugins\\wdx", L"D:\\Tools\\Plugins\\wdx"},
        {L"  \"C:\\My Files\\a.ini\"  ", L"C:\\My Files\\a.ini"},
        {L"Scheme.ini", L"D:\\Tools\\Scheme.ini"},
        {L"..\\Scheme.ini", L"D:\\Scheme.ini"},
        {L".\\a\\.\\b\\..\\c.ini", L"D:\\Tools\\a\\c.ini"},
        {L"\\rel\\a.ini", L"D:\\Tools\\rel\\a.ini"},
        {L"\\\\server\\share\\dir\\..\\a.ini", L"\\\\server\\share\\a.ini"},
        {L"E:\\x\\\\\\y", L"E:\\x\\y"},
        {L"%FOLIVEX_TEST_VAR%\\a", L"D:\\Tools\\sub\\a"},
        {L"%FOLIVEX_UNDEFINED_VAR%\\a", L"D:\\Tools\\%FOLIVEX_UNDEFINED_VAR%\\a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(c.path, base), c.expected) << folivex::test::Narrow(c.path);
}

TEST(Paths, ResolveWithCommanderPath) {
    ScopedEnv set(L"COMMANDER_PATH", L"C:\\TC");
    EXPECT_EQ(ResolvePath(L"%Commander_Path%\\Plugins\\wdx", L"D:\\Tools\\x.ini"), L"C:\\TC\\Plugins\\wdx");
    EXPECT_EQ(ResolvePath(L"%COMMANDER_PATH%%commander_path%", L"D:\\Tools\\x.ini"), L"C:\\TCC:\\TC");
}

TEST(Paths, DriveRelativeAndLongPaths) {
    folivex::test::TempDir dir;
    std::wstring oldCwd(32768, L'\0');
    oldCwd.resize(GetCurrentDirectoryW(32768, oldCwd.data()));
    // A name such as C:name.ini resolves against the current directory of its drive, so the test
    // moves there first. The old directory is set again before dir goes out of scope, because
    // Windows does not delete a folder that is a process's current directory.
    ASSERT_TRUE(SetCurrentDirectoryW(dir.Path().c_str()));
    std::wstring drive = dir.Path().substr(0, 2);  // "C:"
    EXPECT_EQ(ResolvePath(drive + L"name.ini", L"D:\\Tools\\x.ini"), dir.Path() + L"\\name.ini");
    SetCurrentDirectoryW(oldCwd.c_str());

    std::wstring longName = L"D:\\" + std::wstring(300, L'a') + L"\\.\\b\\..\\c.ini";
    EXPECT_EQ(ResolvePath(longName, L"D:\\x.ini"), L"D:\\" + std::wstring(300, L'a') + L"\\c.ini");
}

TEST(Paths, FileIsPresentCountsFilesAndFolders) {
    folivex::test::TempDir dir;
    folivex::test::WriteBytes(dir / L"f.txt", "");
    EXPECT_TRUE(FileIsPresent(dir / L"f.txt"));
    EXPECT_TRUE(FileIsPresent(dir.Path()));
    EXPECT_FALSE(FileIsPresent(dir / L"missing.txt"));
}
