/*
 * Checks that a file is either changed as asked or left as it was. BeginSafeWrite reads the target
 * into a document, the caller edits that document, and CommitSafeWrite writes it to a temporary
 * file beside the target and moves it into place. ChangeA runs these steps in order, and
 * FailingChange expects one of them to fail. Comparing the target's bytes shows a damaged file,
 * and counting the folder's entries shows a leftover temporary one.
 */
#include "config_model/safe_write.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <regex>

#include "config_model/error.h"
#include "config_model/ini_access.h"
#include "test_support.h"

using namespace folivex;
using folivex::test::CountEntries;
using folivex::test::ReadBytes;
using folivex::test::TempDir;
using folivex::test::WriteBytes;

namespace {
const std::string kOld = "; keep me\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n";

void ChangeA(const std::wstring& file) {
    SafeWrite w = BeginSafeWrite(file);
    w.document.WriteString("A", "x", "new");
    CommitSafeWrite(w, file);
}

// Runs a change that must fail and returns the error's message.
std::wstring FailingChange(const std::wstring& file) {
    try {
        ChangeA(file);
    } catch (const Error& e) {
        return e.Message();
    }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is only
    // recorded and the caller gets an empty message.
    ADD_FAILURE() << "the change did not fail";
    return L"";
}
}  // namespace

TEST(SafeWrite, TempNameIsBesideTheTargetWithAnUpperCaseGuid) {
    std::wstring a = MakeTempFileName(L"C:\\x\\Scheme.ini");
    std::wstring b = MakeTempFileName(L"C:\\x\\Scheme.ini");
    // The suffix is a dot, 36 GUID characters without braces and .tmp, 41 in all. regex_match
    // compares the whole string, so the folder has to match too.
    std::wregex form(L"C:\\\\x\\\\Scheme\\.ini\\.[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.tmp");
    EXPECT_TRUE(std::regex_match(a, form)) << folivex::test::Narrow(a);
    EXPECT_NE(a, b);
}

TEST(SafeWrite, ChangesOnlyWhatTheCallerChanges) {
    TempDir dir;
    WriteBytes(dir / L"s.ini", kOld);
    ChangeA(dir / L"s.ini");
    EXPECT_EQ(ReadBytes(dir / L"s.ini"), "; keep me\r\n[A]\r\nx=new\r\n\r\n[B]\r\ny=2\r\n");
    EXPECT_EQ(CountEntries(dir.Path()), 1);  // no temporary file left behind
}

TEST(SafeWrite, CreatesAMissingTargetAndItsFolders) {
    TempDir dir;
    std::wstring file = dir / L"new\\deeper\\s.ini";
    ChangeA(file);
    EXPECT_EQ(ReadBytes(file), "[A]\r\nx=new\r\n");
}

TEST(SafeWrite, TargetKeepsItsBytesWhenItCannotBeRead) {
    TempDir dir;
    WriteBytes(dir / L"s.ini", kOld);
    // Share mode 0 shuts out every other open, so the change already fails on reading. For the
    // same reason the handle is closed before ReadBytes looks at the file.
    HANDLE lock = CreateFileW((dir / L"s.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // rfind from position 0 tests only how the message starts; the reason after the colon is left
    // open.
    EXPECT_EQ(FailingChange(dir / L"s.ini").rfind(L"Unable to open file \"" + (dir / L"s.ini") + L"\": ", 0), 0u);
    CloseHandle(lock);
    EXPECT_EQ(ReadBytes(dir / L"s.ini"), kOld);
    EXPECT_EQ(CountEntries(dir.Path()), 1);
}

TEST(SafeWrite, TargetKeepsItsBytesWhenTheMoveFails) {
    TempDir dir;
    WriteBytes(dir / L"s.ini", kOld);
    // Readers that allow reading and writing but not deleting block the replacement.
    HANDLE lock = CreateFileW((dir / L"s.ini").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // Reading succeeds here, so the failure comes at the commit. The quote right after the
    // target's name shows that the message does not name the temporary file, whose name would go
    // on with a dot.
    EXPECT_EQ(FailingChange(dir / L"s.ini").rfind(L"Unable to create file \"" + (dir / L"s.ini") + L"\": ", 0), 0u);
    CloseHandle(lock);
    EXPECT_EQ(ReadBytes(dir / L"s.ini"), kOld);
    EXPECT_EQ(CountEntries(dir.Path()), 1);  // the temporary file is removed again
}

TEST(SafeWrite, FailsCleanlyWhenTheFolderCannotBeCreated) {
    TempDir dir;
    WriteBytes(dir / L"plainfile", "x");
    std::wstring message = FailingChange(dir / L"plainfile\\s.ini");
    EXPECT_EQ(message, L"Could not create directory \"" + (dir / L"plainfile") + L"\"");
    EXPECT_EQ(ReadBytes(dir / L"plainfile"), "x");
}

TEST(SafeWrite, FailsCleanlyWhenTheTemporaryFileCannotBeWritten) {
    // The temporary name adds 41 characters: with a target name near the file system's
    // limit for one name, the target fits but its temporary file cannot be created. Then
    // it is the temporary file that failed, and the message names it.
    TempDir dir;
    // 220 + 4 = 224 characters fit the usual limit of 255 for one name, but 224 + 41 = 265 do not.
    std::wstring missing = dir / (std::wstring(220, L'n') + L".ini");
    std::wstring message = FailingChange(missing);
    EXPECT_EQ(message.rfind(L"Unable to create file \"" + missing + L".", 0), 0u) << folivex::test::Narrow(message);
    EXPECT_EQ(CountEntries(dir.Path()), 0);

    std::wstring existing = dir / (std::wstring(220, L'e') + L".ini");
    WriteBytes(existing, kOld);
    message = FailingChange(existing);
    EXPECT_EQ(message.rfind(L"Unable to create file \"" + existing + L".", 0), 0u) << folivex::test::Narrow(message);
    EXPECT_EQ(ReadBytes(existing), kOld);
    EXPECT_EQ(CountEntries(dir.Path()), 1);
}

TEST(SafeWrite, ErasedSectionWrittenAgainMovesToTheEnd) {
    TempDir dir;
    WriteBytes(dir / L"s.ini", kOld);
    SafeWrite w = BeginSafeWrite(dir / L"s.ini");
    // The lower-case name erases [A] and with it the place before [B]. WriteText then finds no
    // such section and appends a new one after a blank line.
    w.document.EraseSection("a");
    WriteText(w.document, L"A", L"x", L"again");
    CommitSafeWrite(w, dir / L"s.ini");
    EXPECT_EQ(ReadBytes(dir / L"s.ini"), "; keep me\r\n[B]\r\ny=2\r\n\r\n[A]\r\nx=again\r\n");
}
