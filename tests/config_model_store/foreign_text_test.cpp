// Scheme files that are not what we write: byte-order marks over text of another encoding,
// real UTF-8 and UTF-16, and the lines the profile functions read differently from us. Each
// shows what it holds, and a save of another scheme changes nothing else: the other sections
// keep their bytes, or, where the user agreed to a conversion, the profile functions (the
// packer's reader) read them back as the text we showed.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <vector>

#include "config_model/scheme_store.h"
#include "config_model/win1252.h"
#include "config_model/write_consent.h"
#include "test_support.h"

namespace folivex {
namespace {

using test::Narrow;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Four schemes in Windows-1252, umlauts in names and values, as an old scheme file holds them.
const std::wstring kSchemes =
    L"[CSV mit Gr\u00f6\u00dfe und Datum]\r\nUse=abcdef\r\nHeader=Name;Gr\u00f6\u00dfe (KB);Ge\u00e4ndert\r\n"
    L"Name=%N\r\n\r\n"
    L"[Liste]\r\nUse=c\r\nName=%P%N\r\nDisplayComment=Nur Namen\r\n\r\n"
    L"[HTML]\r\nUse=abcfg\r\nHeader=<table>\r\nBefore=<tr><td>\r\nAfter=</td></tr>\r\nFooter=</table>\r\n\r\n"
    L"[\u00dcbersicht]\r\nUse=ce\r\nWdxInfo=@Mod=size@plug.wdx\r\n";
const std::vector<std::wstring> kNames = {L"CSV mit Gr\u00f6\u00dfe und Datum", L"Liste", L"HTML", L"\u00dcbersicht"};

std::string Utf16(const std::wstring& text, bool bigEndian) {
    std::string out;
    for (wchar_t c : text) {
        const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>((c >> 8) & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

std::string Utf32(const std::wstring& text, bool bigEndian) {
    std::string out;
    for (wchar_t c : text) {
        const std::string le = {static_cast<char>(c & 0xFF), static_cast<char>((c >> 8) & 0xFF), '\0', '\0'};
        out += bigEndian ? std::string(le.rbegin(), le.rend()) : le;
    }
    return out;
}

std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t w : text) {
        const auto c = static_cast<unsigned>(w);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A section's lines as the file holds them, from its header to the next section.
std::string SectionBytes(const std::string& file, const std::string& name) {
    const size_t start = file.find("[" + name + "]\r\n");
    if (start == std::string::npos) return "<missing>";
    const size_t end = file.find("\r\n[", start);
    std::string lines = file.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!lines.empty() && static_cast<unsigned char>(lines.back()) < 33) lines.pop_back();
    return lines;
}

// Every key and value of a section as GetPrivateProfileStringW reads them.
std::wstring ProfileSection(const std::wstring& file, const std::wstring& section) {
    std::vector<wchar_t> keys(65536);
    DWORD n = GetPrivateProfileStringW(section.c_str(), nullptr, L"", keys.data(), 65536, file.c_str());
    std::wstring out;
    for (const wchar_t* k = keys.data(); k < keys.data() + n && *k; k += wcslen(k) + 1) {
        wchar_t value[4096];
        GetPrivateProfileStringW(section.c_str(), k, L"<missing>", value, 4096, file.c_str());
        out += std::wstring(k) + L"=" + value + L"\n";
    }
    return out;
}

std::wstring OurSection(const TSchemeStore& store, const std::wstring& name) {
    TSchemeConfig r;
    if (!store.LoadScheme(name, r)) return L"<missing>";
    return r.Use + L"|" + r.Header + L"|" + r.Before + L"|" + r.Name + L"|" + r.WdxInfo + L"|" + r.After + L"|" +
           r.Footer + L"|" + r.DisplayComment;
}

struct FileCase {
    const char* what;
    std::string bytes;
    std::vector<std::wstring> listed;  // what the scheme list shows
    FileChange change;                  // what saving another scheme would do beyond the save
    std::string markKept;               // for Windows-1252 text behind a mark: the mark, kept
};

TEST(ForeignText, EachFileShowsWhatItHoldsAndASaveChangesNothingElse) {
    const std::string cp1252 = ToWindows1252(kSchemes);
    ASSERT_EQ(cp1252.size() % 2, 0u);
    const std::string odd = cp1252 + " ";  // a last line of one blank reads as nothing
    const std::wstring outside = L"[\u041a\u0438\u0440\u0438\u043b\u043b\u0438\u0446\u0430]\r\nUse=c\r\n"
                                 L"Header=\u2192 \u00e4\r\n\r\n" +
                                 kSchemes;
    const std::vector<std::wstring> outsideNames = {L"?????????", kNames[0], kNames[1], kNames[2], kNames[3]};
    const FileCase cases[] = {
        {"FF FE + Windows-1252, odd", "\xFF\xFE" + odd, kNames, FileChange::None, "\xFF\xFE"},
        // Even and without a byte in D8..DF at an odd place: UTF-16 LE as the mark says (so the
        // profile functions read it too), of CJK letters and no section.
        {"FF FE + Windows-1252, even", "\xFF\xFE" + cp1252, {}, FileChange::NothingRead, ""},
        {"FE FF + Windows-1252, odd", "\xFE\xFF" + odd, kNames, FileChange::None, "\xFE\xFF"},
        // Even, but "\xF6\xDF" (\u00f6\u00df) is an unpaired surrogate in UTF-16 BE.
        {"FE FF + Windows-1252, even", "\xFE\xFF" + cp1252, kNames, FileChange::None, "\xFE\xFF"},
        {"UTF-8 mark + Windows-1252", "\xEF\xBB\xBF" + cp1252, kNames, FileChange::None, "\xEF\xBB\xBF"},
        {"UTF-8 mark + UTF-8 outside 1252", "\xEF\xBB\xBF" + Utf8(outside), outsideNames, FileChange::LostCharacters, ""},
        {"UTF-16 LE", "\xFF\xFE" + Utf16(kSchemes, false), kNames, FileChange::Encoding, ""},
        {"UTF-16 BE", "\xFE\xFF" + Utf16(kSchemes, true), kNames, FileChange::Encoding, ""},
        {"UTF-8", "\xEF\xBB\xBF" + Utf8(kSchemes), kNames, FileChange::Encoding, ""},
        // Begun like UTF-16 LE, but UTF-32 as its whole mark says: read as UTF-16 every name was empty.
        {"UTF-32 LE", std::string("\xFF\xFE\0\0", 4) + Utf32(kSchemes, false), kNames, FileChange::Encoding, ""},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF", 4) + Utf32(kSchemes, true), kNames, FileChange::Encoding, ""},
        // The start of a mark alone hid the first scheme; it is held apart, and a save asks.
        {"a lone FF", "\xFF" + cp1252, kNames, FileChange::NotText, ""},
    };
    TSchemeConfig added;
    ResetSchemeConfig(added);
    added.Use = L"c";
    added.Name = L"%N";
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        TSchemeStore store(dir / L"Scheme.ini");
        WriteBytes(store.FileName, c.bytes);
        EXPECT_EQ(store.ListSchemes(), c.listed);
        std::vector<std::wstring> shown;
        for (const std::wstring& name : c.listed) shown.push_back(OurSection(store, name));

        if (c.change == FileChange::None) {
            store.SaveScheme(L"Neu", added);
            const std::string saved = ReadBytes(store.FileName);
            if (saved.rfind(c.markKept, 0) != 0) {
                // Dropped only where the text after it would now decode as UTF-16 (it reads
                // the same without the mark, as Windows-1252).
                EXPECT_NE(c.markKept, "\xEF\xBB\xBF");
                EXPECT_EQ((saved.size() + c.markKept.size()) % 2, 0u);
            }
            const std::string original = c.bytes.substr(c.markKept.size());
            for (const std::wstring& name : c.listed)
                EXPECT_EQ(SectionBytes(saved, ToWindows1252(name)), SectionBytes(original, ToWindows1252(name)))
                    << Narrow(name);
        } else {
            std::optional<ConversionRefused> refused;
            try {
                store.SaveScheme(L"Neu", added);
            } catch (const ConversionRefused& e) {
                refused = e;
            }
            ASSERT_TRUE(refused) << "saved without asking";
            EXPECT_EQ(refused->What().change, c.change);
            EXPECT_EQ(refused->File(), store.FileName);
            EXPECT_NE(refused->Message().find(store.FileName), std::wstring::npos);
            EXPECT_EQ(ReadBytes(store.FileName), c.bytes) << "written although refused";
            {
                ConversionConsent agreed(*refused);
                store.SaveScheme(L"Neu", added);
            }
            const std::string converted = ReadBytes(store.FileName);
            for (const char* mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"})
                EXPECT_NE(converted.rfind(mark, 0), 0u) << "a mark is left";
            EXPECT_EQ(converted.find('\0'), std::string::npos) << "not Windows-1252";
            // A consent lives for the one retried save only.
            EXPECT_NO_THROW(store.SaveScheme(L"Neu2", added));  // the file is Windows-1252 now
        }
        // What the list showed is still there, read by us and by the packer's reader alike.
        EXPECT_EQ(store.ListSchemes().size(), c.listed.size() + (c.change == FileChange::None ? 1 : 2));
        for (size_t i = 0; i < c.listed.size(); ++i) {
            EXPECT_EQ(OurSection(store, c.listed[i]), shown[i]) << Narrow(c.listed[i]);
            if (c.markKept.empty()) {
                const IniDocument doc = IniDocument::Open(store.FileName);
                std::wstring ours;
                for (const std::string& key : doc.ReadSectionKeys(ToWindows1252(c.listed[i])))
                    ours += FromWindows1252(key) + L"=" +
                            FromWindows1252(doc.ReadString(ToWindows1252(c.listed[i]), key, "")) + L"\n";
                EXPECT_EQ(ProfileSection(store.FileName, c.listed[i]), ours) << Narrow(c.listed[i]);
            }
        }
    }
}

// The same file, changed by someone else between the question and the answer: asked again.
TEST(ForeignText, AConsentCoversOnlyTheChangeAgreedTo) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    WriteBytes(store.FileName, "\xEF\xBB\xBF" + Utf8(kSchemes));
    TSchemeConfig r;
    ResetSchemeConfig(r);
    try {
        store.SaveScheme(L"Neu", r);
        FAIL() << "saved without asking";
    } catch (const ConversionRefused& refusal) {
        ConversionConsent agreed(refusal);
        WriteBytes(store.FileName, "\xEF\xBB\xBF" + Utf8(L"[\u2192]\r\nUse=c\r\n"));
        EXPECT_THROW(store.SaveScheme(L"Neu", r), ConversionRefused);
        TSchemeStore other(dir / L"Other.ini");
        WriteBytes(other.FileName, "\xEF\xBB\xBF" + Utf8(kSchemes));
        EXPECT_THROW(other.SaveScheme(L"Neu", r), ConversionRefused);
    }
}

// The profile functions cut a value at a NUL and skip a "[" line without "]" (the lines after
// it count for the section above). We read the NUL alike; the "[" line and the lines after it
// are kept apart, so that a save of the section above leaves them in the file.
TEST(ForeignText, LinesTheProfileFunctionsReadDifferentlyAreKept) {
    TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    std::string file = "junk before any section\r\n[A]\r\nUse=c\r\nName=ab";
    file += '\0';
    file += "cd\r\n[CSV mit Gr\xF6\xDF" "e\r\nUse=abc\r\nHeader=kept\r\n[B]\r\nUse=d\r\n";
    WriteBytes(store.FileName, file);

    wchar_t value[64];
    GetPrivateProfileStringW(L"A", L"Name", L"", value, 64, store.FileName.c_str());
    EXPECT_EQ(std::wstring(value), L"ab");
    TSchemeConfig a;
    ASSERT_TRUE(store.LoadScheme(L"A", a));
    EXPECT_EQ(a.Name, L"ab");
    EXPECT_EQ(a.Use, L"c");  // the first Use, for both readers
    EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"A", L"B"}));

    a.Footer = L"changed";
    // The NUL makes the file no text: the save asks first.
    try {
        store.SaveScheme(L"A", a);
        ADD_FAILURE() << "saved without asking";
    } catch (const ConversionRefused& refusal) {
        EXPECT_EQ(refusal.What().change, FileChange::NotText);
        EXPECT_EQ(refusal.What().controls, 1u);
        EXPECT_EQ(ReadBytes(store.FileName), file);
        ConversionConsent agreed(refusal);
        store.SaveScheme(L"A", a);
    }
    const std::string saved = ReadBytes(store.FileName);
    EXPECT_EQ(saved.rfind("junk before any section\r\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("[CSV mit Gr\xF6\xDF" "e\r\nUse=abc\r\nHeader=kept\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[B]\r\nUse=d\r\n"), std::string::npos) << saved;
    TSchemeConfig back;
    ASSERT_TRUE(store.LoadScheme(L"A", back));
    EXPECT_EQ(back.Footer, L"changed");
}

}  // namespace
}  // namespace folivex
