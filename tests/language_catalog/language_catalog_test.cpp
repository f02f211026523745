/*
 * Tests the look-up of window texts by section and key in a selected language file, with a default
 * passed in for texts the file lacks. The fixture tests write small files into a temporary folder,
 * select them with SelectFile and then edit, lock or delete them, to pin down when the catalog
 * reads again and when it falls back to the default. LanguageFolder is tested on folders built
 * step by step. The parameterised tests check the shipped files twice: first as raw bytes, then
 * through a catalog, against the tables of translation keys.
 */
#include "language_catalog/language_catalog.h"

#include <gtest/gtest.h>

#include "config_model/error.h"
#include "config_model/win1252.h"
#include "language_catalog/translation_keys.h"
#include "test_support.h"

using folivex::TLanguageCatalog;
using folivex::test::Narrow;
using folivex::test::TempDir;
using folivex::test::WriteBytes;

namespace {

// A default no language file holds, to tell a missing key from a present one.
const std::wstring kMissing = L"\x01missing";

// Gives each test a fresh folder and a catalog with no file selected, so neither a kept reading
// nor a leftover file can carry over from one test to the next.
class LanguageCatalogTest : public ::testing::Test {
protected:
    TempDir dir;
    TLanguageCatalog catalog;

    // Writes the bytes as they stand, so a test decides on encoding and line ends itself. The
    // returned full path is also what FileName is compared with. Two calls without a name write
    // the same Test.lng; a test that needs two files must name one of them.
    std::wstring WriteLanguage(const std::string& bytes, const std::wstring& name = L"Test.lng") {
        std::wstring path = dir / name;
        WriteBytes(path, bytes);
        return path;
    }
};

// With no file selected the default must skip the code page conversion that a selected file
// brings: the three characters at the end of the sample have no place in Windows-1252 and would
// not survive it.
TEST_F(LanguageCatalogTest, WithoutFileTheDefaultComesBackExactly) {
    EXPECT_TRUE(catalog.FileName.empty());
    const std::wstring outside1252 = L"Vorlage \u6F22\u03A9\u2603";
    EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", outside1252), outside1252);
    EXPECT_EQ(catalog.LookupText(L"", L"", L""), L"");
}

TEST_F(LanguageCatalogTest, ReadsTextsWithTheIniReadingRules) {
    // The literal is split after \xE7 because a hex escape takes in every hex digit that follows,
    // and the "a" of "ais" is one. Byte E7 is the c with cedilla, byte 85 the ellipsis U+2026.
    catalog.SelectFile(WriteLanguage(
        "[translation]\r\nlanguage=Fran\xE7" "ais\r\nAuthor=\"  Quoted Name  \"\r\nEmail='x'\r\n"
        "[Button]\r\nButton1=\r\nBUTTON2 =  Cancel  \r\nButton3=\x85\r\n"));
    struct Case { const wchar_t* section; const wchar_t* key; const wchar_t* expected; };
    const Case cases[] = {
        {L"Translation", L"Language", L"Fran\u00E7ais"},  // lower-case names, Windows-1252 text
        {L"Translation", L"Author", L"  Quoted Name  "},  // one pair of quotes removed, inside kept
        {L"Translation", L"Email", L"x"},
        {L"Button", L"Button1", L""},                    // present but empty: not the default
        {L"Button", L"Button2", L"Cancel"},
        {L"Button", L"Button3", L"\u2026"},
        {L"Button", L"Button4", kMissing.c_str()},        // missing key
        {L"Other", L"EmptyScheme", kMissing.c_str()},     // missing section
    };
    // kMissing can be compared directly although defaults pass through the code page once a file
    // is selected: its characters all exist in Windows-1252, so it comes back unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(catalog.LookupText(c.section, c.key, kMissing), c.expected) << Narrow(c.key);
}

TEST_F(LanguageCatalogTest, WithAFileTheDefaultPassesThroughCodePage1252) {
    // The section is there but holds no key, so the look-up has to use the default while a file is
    // selected.
    catalog.SelectFile(WriteLanguage("[Other]\r\n"));
    const std::wstring def = L"Leere Vorlage \u6F22";
    std::wstring got = catalog.LookupText(L"Other", L"EmptyScheme", def);
    EXPECT_NE(got, def);
    EXPECT_EQ(got, folivex::FromWindows1252(folivex::ToWindows1252(def)));
    // "Leere Vorlage " is 5 + 1 + 7 + 1 = 14 characters; only the one after them, outside the code
    // page, may change.
    EXPECT_EQ(got.substr(0, 14), L"Leere Vorlage ");
}

TEST_F(LanguageCatalogTest, SelectFileTakesOnlyExistingFilesAndMakesThePathAbsolute) {
    std::wstring path = WriteLanguage("[Button]\r\nButton1=Okay\r\n", L"A.lng");
    CreateDirectoryW((dir / L"sub").c_str(), nullptr);
    // The detour through sub\.. must be resolved: FileName has to equal the plain path, not merely
    // lead to the same file.
    catalog.SelectFile(dir / L"sub\\..\\A.lng");
    EXPECT_EQ(catalog.FileName, path);

    // A selection that fails clears the earlier one; the catalog does not stay with A.lng.
    catalog.SelectFile(dir / L"Missing.lng");
    EXPECT_EQ(catalog.FileName, L"");
    // Selected again so that the folder case starts from a filled FileName; otherwise the empty
    // result would prove nothing.
    catalog.SelectFile(path);
    catalog.SelectFile(dir / L"sub");  // a folder is no language file
    EXPECT_EQ(catalog.FileName, L"");
    catalog.SelectFile(L"");
    EXPECT_EQ(catalog.FileName, L"");
}

TEST_F(LanguageCatalogTest, AnEditedOrVanishedFileIsSeenAtTheNextLookup) {
    std::wstring path = WriteLanguage("[Button]\r\nButton1=Okay\r\n");
    catalog.SelectFile(path);
    EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", L"OK"), L"Okay");

    // "Fine" is as long as "Okay", so the file keeps its size and a check of the size alone would
    // miss this edit.
    WriteBytes(path, "[Button]\r\nButton1=Fine\r\n");
    EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", L"OK"), L"Fine");

    // A file that vanished after its selection gives the defaults.
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", L"OK"), L"OK");
    // The selection outlives the file: only the texts fall back to defaults, and the path stays
    // selected.
    EXPECT_EQ(catalog.FileName, path);
}

// Texts taken from one reading still hold while the reading is the same: it changes with an
// edited file and with another selection, and there is none for German.
TEST_F(LanguageCatalogTest, TheReadingStaysTheSameUntilTheFileOrTheSelectionChanges) {
    EXPECT_EQ(catalog.Reading(), nullptr);
    std::wstring path = WriteLanguage("[Button]\r\nButton1=Okay\r\n");
    std::wstring other = WriteLanguage("[Button]\r\nButton1=Gut\r\n", L"Other.lng");
    catalog.SelectFile(path);
    // Holding the pointer keeps the first reading alive, so a later reading cannot be given the
    // same address and compare equal by accident.
    const std::shared_ptr<const void> first = catalog.Reading();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", L"OK"), L"Okay");
    EXPECT_EQ(catalog.Reading(), first);
    WriteBytes(path, "[Button]\r\nButton1=Fine, longer\r\n");
    const std::shared_ptr<const void> edited = catalog.Reading();
    EXPECT_NE(edited, first);
    catalog.SelectFile(other);
    EXPECT_NE(catalog.Reading(), edited);
    catalog.SelectFile(L"");
    EXPECT_EQ(catalog.Reading(), nullptr);
}

// Inside one look the file is checked once: a whole window's captions come from one state of
// it. A vanished file gives the defaults for the rest of the look; a new selection is checked
// anew; after the look every look-up checks again.
TEST_F(LanguageCatalogTest, OneLookChecksTheFileOnce) {
    std::wstring path = WriteLanguage("[Button]\r\nButton1=Okay\r\nButton2=Cancel\r\n");
    std::wstring other = WriteLanguage("[Button]\r\nButton1=Gut\r\n", L"Other.lng");
    catalog.SelectFile(path);
    {
        const TLanguageCatalog::OneLook look(catalog);
        EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", L"OK"), L"Okay");
        // Both texts change, but only Button2 is asked for next: "Cancel" shows that it comes from
        // the state Button1 was read from, not from the new file.
        WriteBytes(path, "[Button]\r\nButton1=Fine\r\nButton2=Stop and go back\r\n");
        EXPECT_EQ(catalog.LookupText(L"Button", L"Button2", L"Abbrechen"), L"Cancel");
        catalog.SelectFile(other);
        EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", L"OK"), L"Gut");
        // Selecting the first file again within the same look counts as a new selection, so the
        // edit made above now shows.
        catalog.SelectFile(path);
        EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", L"OK"), L"Fine");
    }
    ASSERT_TRUE(DeleteFileW(path.c_str()));
    {
        const TLanguageCatalog::OneLook look(catalog);
        EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", L"OK"), L"OK");
        // The file is back before the look ends, yet the next look-up must still give the default:
        // having found no file holds for the whole look, just as a reading does.
        WriteBytes(path, "[Button]\r\nButton1=Back\r\n");
        EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", L"OK"), L"OK");
    }
    EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", L"OK"), L"Back");
}

// Read once: a look-up per caption must not read the whole file again. The file is held
// without sharing after the first look-up, so a second read would fail.
TEST_F(LanguageCatalogTest, AnUnchangedFileIsReadOnce) {
    std::wstring path = WriteLanguage("[Button]\r\nButton1=Okay\r\nButton2=Cancel\r\n");
    catalog.SelectFile(path);
    EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", L"OK"), L"Okay");
    HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(catalog.LookupText(L"Button", L"Button2", L"Abbrechen"), L"Cancel");
    // A key the file does not hold must not cause another read either; its default comes back
    // while the file is still locked.
    EXPECT_EQ(catalog.LookupText(L"Button", L"Button3", L"Hilfe"), L"Hilfe");
    CloseHandle(lock);
}

// A file that exists but cannot be opened is an error, unlike a vanished one, which gives
// defaults. The lock is taken after the selection and before the first look-up, so no text from an
// earlier look-up can answer.
TEST_F(LanguageCatalogTest, AFileThatCannotBeOpenedFailsTheLookup) {
    std::wstring path = WriteLanguage("[Button]\r\nButton1=Okay\r\n");
    catalog.SelectFile(path);
    HANDLE lock = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_THROW(catalog.LookupText(L"Button", L"Button1", L"OK"), folivex::Error);
    CloseHandle(lock);
}

// The folders are created in reverse order of preference, so each new one has to displace the
// answer before it: first the "lng" beside the program's folder, then the one next to the settings
// file, last the one inside the program's folder.
TEST_F(LanguageCatalogTest, LanguageFolderTakesTheFirstCandidateThatExists) {
    // dir\prog is the program's folder, dir\settings holds the settings file.
    const std::wstring prog = dir / L"prog", settings = dir / L"settings";
    ASSERT_TRUE(CreateDirectoryW(prog.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(settings.c_str(), nullptr));
    // This file is never written: the settings path serves only to name its folder.
    const std::wstring settingsFile = settings + L"\\Folivex.ini";

    // Neither exists: "lng" beside the program's folder, unchecked.
    EXPECT_EQ(TLanguageCatalog::LanguageFolder(prog + L"\\", settingsFile), dir / L"lng");

    ASSERT_TRUE(CreateDirectoryW((settings + L"\\lng").c_str(), nullptr));
    EXPECT_EQ(TLanguageCatalog::LanguageFolder(prog + L"\\", settingsFile), settings + L"\\lng");

    ASSERT_TRUE(CreateDirectoryW((prog + L"\\lng").c_str(), nullptr));
    EXPECT_EQ(TLanguageCatalog::LanguageFolder(prog + L"\\", settingsFile), prog + L"\\lng");
    // The program's folder may be given with or without its closing backslash.
    EXPECT_EQ(TLanguageCatalog::LanguageFolder(prog, settingsFile), prog + L"\\lng");
}

// A plain file in the preferred place must be passed over, so that the search goes on to the
// settings folder.
TEST_F(LanguageCatalogTest, AFileNamedLngIsNoLanguageFolder) {
    const std::wstring prog = dir / L"prog", settings = dir / L"settings";
    ASSERT_TRUE(CreateDirectoryW(prog.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(settings.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((settings + L"\\lng").c_str(), nullptr));
    WriteBytes(prog + L"\\lng", "not a folder");
    EXPECT_EQ(TLanguageCatalog::LanguageFolder(prog + L"\\", settings + L"\\Folivex.ini"), settings + L"\\lng");
}

struct ShippedFile {
    const wchar_t* name;
    const wchar_t* language;
    bool holdsGermanDefaults;
};
// gtest finds this function through the type's namespace and uses it to print the parameter;
// without it, a failure would show the struct as raw bytes.
void PrintTo(const ShippedFile& file, std::ostream* os) { *os << Narrow(file.name); }

class ShippedLanguageFile : public ::testing::TestWithParam<ShippedFile> {};

TEST_P(ShippedLanguageFile, HoldsEveryKeyAsWindows1252WithCrLf) {
    const ShippedFile& file = GetParam();
    std::wstring path = folivex::test::ShippedPath(std::wstring(L"lng\\") + file.name);
    std::string bytes = folivex::test::ReadBytes(path);
    ASSERT_FALSE(bytes.empty());

    // EF begins the UTF-8 mark and FF the little-endian UTF-16 one; either would stand in front of
    // the first section's bracket.
    EXPECT_NE(static_cast<unsigned char>(bytes[0]), 0xEF) << "no byte-order mark";
    EXPECT_NE(static_cast<unsigned char>(bytes[0]), 0xFF) << "no byte-order mark";
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
        if (c == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
        }
        // The five byte values that code page 1252 leaves undefined.
        EXPECT_TRUE(c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) << "byte " << i;
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    TLanguageCatalog catalog;
    catalog.SelectFile(path);
    ASSERT_FALSE(catalog.FileName.empty());
    EXPECT_EQ(catalog.LookupText(folivex::kTranslationSection, L"Language", kMissing), file.language);
    // These keys only have to be present; an empty value passes here, unlike for the keys checked
    // below.
    for (const wchar_t* key : folivex::kTranslationInfoKeys)
        EXPECT_NE(catalog.LookupText(folivex::kTranslationSection, key, kMissing), kMissing) << Narrow(key);

    // The table is copied into a vector so that EmptyScheme can be added and go through the same
    // checks.
    auto keys = std::vector(folivex::kTranslationKeys.begin(), folivex::kTranslationKeys.end());
    keys.push_back(folivex::keys::EmptyScheme);
    for (const folivex::TranslationKey& k : keys) {
        std::wstring text = catalog.LookupText(k.section, k.key, kMissing);
        EXPECT_NE(text, kMissing) << Narrow(k.key) << " missing";
        EXPECT_FALSE(text.empty()) << Narrow(k.key);
        if (file.holdsGermanDefaults) {
            // The German file marks access keys with "&"; the defaults hold none.
            std::erase(text, L'&');
            EXPECT_EQ(text, k.germanDefault) << Narrow(k.key);
        }
    }
}

// The last argument turns the language into part of the test's name, so a language added here may
// hold only ASCII letters and digits.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguageFile,
                         ::testing::Values(ShippedFile{L"English.lng", L"English", false},
                                           ShippedFile{L"Deutsch.lng", L"Deutsch", true}),
                         [](const auto& info) { return Narrow(info.param.language); });

}  // namespace

namespace {

// Every text a file gives is cut to what a window can show, whatever its section.
TEST_F(LanguageCatalogTest, TextsFromAFileAreCutToWhatAWindowShows) {
    // Tests both sides of the limit: 1,048,576 characters must come back as exactly kMax, and a
    // text of exactly kMax must come back whole.
    constexpr size_t kMax = TLanguageCatalog::kMaxFileText;
    catalog.SelectFile(WriteLanguage("[Button]\r\nButton1=" + std::string(1 << 20, 'x') + "\r\n[Message]\r\nAbout=" +
                                     std::string(kMax, 'y') + "\r\n"));
    EXPECT_EQ(catalog.LookupText(L"Button", L"Button1", L""), std::wstring(kMax, L'x'));
    EXPECT_EQ(catalog.LookupText(L"Message", L"About", L""), std::wstring(kMax, L'y'));  // not cut
}

}  // namespace
