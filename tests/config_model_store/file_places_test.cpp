// Where the files are: missing ones, places that cannot be used, attributes, odd encodings.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>

#include "config_model/error.h"
#include "config_model/main_config.h"
#include "config_model/scheme_store.h"
#include "config_model/write_consent.h"
#include "test_support.h"

namespace folivex {
namespace {

using test::CountEntries;
using test::Narrow;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

std::optional<std::wstring> ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.Message();
    }
    return std::nullopt;
}

struct Place {
    const char* what;
    std::wstring file;   // relative to the test's folder
    bool missing;        // reads as an empty file; otherwise an error naming the file
    std::wstring named;  // what a failing save names (relative), "" when the save succeeds
};

// Each place at start (LoadFromFile, the scheme list) and at save.
TEST(FilePlaces, MissingReadsAsEmptyAndEveryOtherFailureNamesTheFile) {
    const Place places[] = {
        {"missing file", L"Folivex.ini", true, L""},
        {"missing folder", L"no\\such\\Folivex.ini", true, L""},
        // A stored path with one quote, resolved as a relative one.
        {"invalid folder name", L"\"C:\\My Files\\Folivex.ini", true, L"\"C:\\My Files"},
        {"invalid file name", L"My\"Folivex.ini", true, L"My\"Folivex.ini"},
        {"folder in place of the file", L"folder.ini", false, L"folder.ini"},
        {"file held without sharing", L"held.ini", false, L"held.ini"},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        TempDir dir;
        CreateDirectoryW((dir / L"folder.ini").c_str(), nullptr);
        WriteBytes(dir / L"held.ini", "[Main]\r\nLastScheme=x\r\n");
        HANDLE held = CreateFileW((dir / L"held.ini").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const std::wstring file = dir / p.file;
        const int entries = CountEntries(dir.Path());

        TMainConfig config;
        std::optional<std::wstring> atStart = ErrorOf([&] { config.LoadFromFile(file); });
        TSchemeStore store(file);
        std::optional<std::wstring> listing = ErrorOf([&] { store.ListSchemes(); });
        if (p.missing) {
            EXPECT_EQ(atStart, std::nullopt);
            EXPECT_EQ(listing, std::nullopt);
            EXPECT_EQ(config.Language, L"English.lng");
        } else {
            for (const auto& e : {atStart, listing}) {
                ASSERT_TRUE(e.has_value());
                EXPECT_EQ(e->rfind(L"Unable to open file \"" + file + L"\": ", 0), 0u) << Narrow(*e);
            }
        }

        std::optional<std::wstring> atSave = ErrorOf([&] { store.SaveScheme(L"S", TSchemeConfig{}); });
        if (atSave) {
            // Never the temporary file: it was not what failed here.
            EXPECT_NE(atSave->find(L"\"" + (dir / p.named) + L"\""), std::wstring::npos) << Narrow(*atSave);
            EXPECT_EQ(atSave->find(L".tmp"), std::wstring::npos) << Narrow(*atSave);
        } else {
            TSchemeConfig back;
            EXPECT_TRUE(store.LoadScheme(L"S", back));
        }
        EXPECT_EQ(atSave.has_value(), !p.named.empty());
        CloseHandle(held);
        EXPECT_EQ(ReadBytes(dir / L"held.ini"), "[Main]\r\nLastScheme=x\r\n");
        if (atSave) {
            EXPECT_EQ(CountEntries(dir.Path()), entries);
        }
    }
}

DWORD Attributes(const std::wstring& file) { return GetFileAttributesW(file.c_str()); }

// Wine does not enforce these attributes, so the tests check what the save does with them.
TEST(FilePlaces, HiddenAndSystemTargetsAreReplacedAndKeepTheirAttributes) {
    for (DWORD kept : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM},
                       DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}}) {
        SCOPED_TRACE(kept);
        TempDir dir;
        TSchemeStore store(dir / L"Scheme.ini");
        store.SaveScheme(L"Old", TSchemeConfig{});
        ASSERT_TRUE(SetFileAttributesW(store.FileName.c_str(), kept));
        ASSERT_EQ(Attributes(store.FileName) & kept, kept) << "this file system keeps no such attribute";
        TSchemeConfig r;
        r.Header = L"new";
        store.SaveScheme(L"New", r);
        EXPECT_EQ(Attributes(store.FileName) & kept, kept);
        EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"Old", L"New"}));
        store.DeleteScheme(L"Old");
        EXPECT_EQ(Attributes(store.FileName) & kept, kept);
        EXPECT_EQ(CountEntries(dir.Path()), 1);
    }
}

TEST(FilePlaces, AReadOnlyTargetIsRefusedWithNothingWritten) {
    TempDir dir;
    TMainConfig config;
    config.LoadFromFile(dir / L"Folivex.ini");
    config.SaveToFile();
    const std::string bytes = ReadBytes(config.FileName);
    ASSERT_TRUE(SetFileAttributesW(config.FileName.c_str(), FILE_ATTRIBUTE_READONLY));
    config.Language = L"Deutsch.lng";
    std::optional<std::wstring> refused = ErrorOf([&] { config.SaveToFile(); });
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, L"Die Datei \u201E" + config.FileName +
                            L"\u201C ist schreibgeschützt und wird nicht überschrieben. Bitte den Schreibschutz "
                            L"in den Eigenschaften der Datei aufheben und erneut speichern.");
    EXPECT_EQ(ReadBytes(config.FileName), bytes);
    EXPECT_EQ(CountEntries(dir.Path()), 1);
    EXPECT_TRUE(Attributes(config.FileName) & FILE_ATTRIBUTE_READONLY);
    SetFileAttributesW(config.FileName.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FilePlaces, APathTooLongIsAnErrorNeverCut) {
    TempDir dir;
    const std::wstring longPath = dir / (std::wstring(40000, L'a') + L".ini");
    for (const auto& action : std::initializer_list<std::function<void()>>{
             [&] { TMainConfig().LoadFromFile(longPath); }, [&] { TSchemeStore(longPath).ListSchemes(); },
             [&] { TSchemeStore(longPath).SaveScheme(L"S", TSchemeConfig{}); }}) {
        std::optional<std::wstring> e = ErrorOf(action);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->rfind(L"Der Pfad ist zu lang (", 0), 0u) << Narrow(*e);
    }
    EXPECT_EQ(CountEntries(dir.Path()), 0);
}

// Folder creation walks the levels in a loop: a path thousands of folders deep ends in a
// file or in an error, never in a stack overflow. (Wine takes time per level that grows with
// the depth, so the path that is created is kept shorter than the one that fails.)
TEST(FilePlaces, DeepFoldersAreCreatedWithoutRecursion) {
    TempDir dir;
    std::wstring deep;
    for (int i = 0; i < 150; ++i) deep += L"d\\";
    TSchemeStore store(dir / (deep + L"Scheme.ini"));
    store.SaveScheme(L"S", TSchemeConfig{});
    EXPECT_TRUE(store.SchemeExists(L"S"));

    // 16,000 levels below a plain file: every level is looked at, none can be made.
    WriteBytes(dir / L"plainfile", "x");
    std::wstring deeper = dir / L"plainfile";
    for (int i = 0; i < 16000; ++i) deeper += L"\\e";
    TSchemeStore farStore(deeper + L"\\s.ini");
    std::optional<std::wstring> e = ErrorOf([&] { farStore.SaveScheme(L"S", TSchemeConfig{}); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->rfind(L"Could not create directory \"" + deeper + L"\"", 0), 0u) << Narrow(e->substr(0, 200));
    EXPECT_EQ(ReadBytes(dir / L"plainfile"), "x");
}

std::string Utf16(const std::wstring& text, bool bigEndian) {
    std::string bytes;
    for (wchar_t c : text) {
        char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

// Read as Windows-1252, such a file held no line the program knew, and a save wrote junk
// sections beside a new "[Main]".
TEST(FilePlaces, Utf16WithoutAByteOrderMarkIsRecognised) {
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        TempDir dir;
        const std::wstring file = dir / L"Folivex.ini";
        WriteBytes(file, Utf16(L"[Main]\r\nLastScheme=Gr\u00fc\u00dfe\r\nRun=1\r\n\r\n[PluginList]\r\nsize=p.wdx\r\n",
                               bigEndian));
        TMainConfig c;
        c.LoadFromFile(file);
        EXPECT_EQ(c.LastScheme, L"Gr\u00fc\u00dfe");
        EXPECT_TRUE(c.Run);
        ASSERT_EQ(c.PluginList.size(), 1u);
        EXPECT_EQ(c.PluginList[0].Path, L"p.wdx");
        // Written as Windows-1252 only when the user agrees to the conversion.
        const std::string before = ReadBytes(file);
        try {
            c.SaveToFile();
            ADD_FAILURE() << "saved without asking";
        } catch (const ConversionRefused& refusal) {
            EXPECT_EQ(refusal.What().change, FileChange::Encoding);
            EXPECT_EQ(ReadBytes(file), before);
            ConversionConsent agreed(refusal);
            c.SaveToFile();
        }
        const std::string saved = ReadBytes(file);
        EXPECT_EQ(saved.find('\0'), std::string::npos);
        EXPECT_EQ(saved.rfind("[Main]\r\nLastScheme=Gr\xFC\xDF" "e\r\n", 0), 0u) << saved.substr(0, 40);
        EXPECT_NE(saved.find("\r\n[PluginList]\r\nsize=p.wdx\r\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace folivex
