// Renaming a scheme: only its header line changes, where it stands; every refusal leaves the
// file as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "config_model/ascii_case.h"
#include "config_model/error.h"
#include "config_model/scheme_store.h"
#include "config_model/win1252.h"
#include "test_support.h"

namespace folivex {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Written as the store writes a file, so that the bytes can be compared whole: a comment, a
// multi-part line, a line without "=", a quoted value, a section without entries, a name
// outside ASCII.
const std::string kFile =
    "[Erste]\r\nUse=a\r\nDisplayComment=eins\r\n"
    "\r\n[Zweite]\r\n; Kommentar der Vorlage\r\nUse=abc\r\nheader1=Kopf\r\nHeader=%extended%|header1\r\n"
    "Zeile ohne Gleichheitszeichen\r\nDisplayComment=\"  mit Blanks  \"\r\n"
    "\r\n[Leer]\r\n"
    "\r\n[Gr\xf6\xdf\x65]\r\nUse=k\r\n";

std::wstring ProfileSection(const std::wstring& file, const std::wstring& section) {
    std::vector<wchar_t> buf(1 << 14);
    const DWORD n = GetPrivateProfileSectionW(section.c_str(), buf.data(), static_cast<DWORD>(buf.size()), file.c_str());
    return std::wstring(buf.data(), n);
}

std::wstring ProfileString(const std::wstring& file, const std::wstring& section, const wchar_t* key) {
    wchar_t buf[256];
    const DWORD n = GetPrivateProfileStringW(section.c_str(), key, L"<missing>", buf, 256, file.c_str());
    return std::wstring(buf, n);
}

TEST(SchemeRename, OnlyTheHeaderChangesWhereItStands) {
    struct Case {
        const wchar_t* from;
        const wchar_t* to;
        std::string oldHeader, newHeader;
    };
    const Case cases[] = {
        {L"Zweite", L"Umbenannt", "[Zweite]", "[Umbenannt]"},
        {L"zweite", L"Neu und l\u00e4nger", "[Zweite]", "[Neu und l\xe4nger]"},  // found in any letter case
        {L"Zweite", L"ZWEITE", "[Zweite]", "[ZWEITE]"},                             // its own name, other case
        {L"gr\u00f6\u00dfe", L"Klein", "[Gr\xf6\xdf\x65]", "[Klein]"},              // the last one
        {L"Erste", L"Leer2", "[Erste]", "[Leer2]"},                                 // the first one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::Narrow(c.to));
        TempDir dir;
        const std::wstring file = dir / L"Scheme.ini", before = dir / L"Before.ini";
        WriteBytes(file, kFile);
        WriteBytes(before, kFile);
        TSchemeStore store(file);
        const std::vector<std::wstring> listed = store.ListSchemes();
        store.RenameScheme(c.from, c.to);

        std::string expected = kFile;
        expected.replace(expected.find(c.oldHeader), c.oldHeader.size(), c.newHeader);
        EXPECT_EQ(ReadBytes(file), expected);

        // The same place in the list, and the profile functions read the section as before.
        const std::wstring oldName = FromWindows1252(c.oldHeader.substr(1, c.oldHeader.size() - 2));
        std::vector<std::wstring> renamed = listed;
        for (std::wstring& name : renamed)
            if (name == oldName) name = c.to;
        EXPECT_EQ(store.ListSchemes(), renamed);
        EXPECT_EQ(ProfileSection(file, c.to), ProfileSection(before, oldName));
        EXPECT_NE(ProfileSection(file, c.to), L"");
        for (const wchar_t* key : {L"Use", L"Header", L"header1", L"DisplayComment"})
            EXPECT_EQ(ProfileString(file, c.to, key), ProfileString(before, oldName, key)) << test::Narrow(key);
        if (!SameTextAscii(std::wstring_view(c.to), std::wstring_view(oldName))) {
            EXPECT_EQ(ProfileString(file, oldName, L"Use"), L"<missing>");
        }
        TSchemeConfig loaded, old;
        EXPECT_EQ(store.LoadScheme(c.to, loaded), TSchemeStore(before).LoadScheme(oldName, old));
        EXPECT_EQ(loaded, old);
    }
}

TEST(SchemeRename, RefusalsWriteNothing) {
    struct Case {
        const wchar_t* from;
        const wchar_t* to;
    };
    const Case cases[] = {
        {L"Zweite", L""},                   // empty
        {L"Zweite", L"erste"},              // another scheme, other letter case
        {L"Zweite", L"LEER"},               // another section, even one without entries
        {L"Zweite", L"gr\u00f6\u00dfe"},    // another scheme, non-ASCII name
        {L"Zweite", L";Kommentar"},         // reads as a comment
        {L"Zweite", L"a\r\nb"},             // would end the line
        {L"Zweite", L"Name \u4e00"},        // no Windows-1252 form
        {L"Fehlt", L"Neu"},                 // no such scheme
        {L"Leer", L"Erste"},                // an empty section onto a scheme
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::Narrow(c.from) + " -> " + test::Narrow(c.to));
        TempDir dir;
        const std::wstring file = dir / L"Scheme.ini";
        WriteBytes(file, kFile);
        TSchemeStore store(file);
        EXPECT_THROW(store.RenameScheme(c.from, c.to), Error);
        EXPECT_EQ(ReadBytes(file), kFile);
        EXPECT_EQ(test::CountEntries(dir.Path()), 1);  // no temporary file left behind
    }
}

}  // namespace
}  // namespace folivex
