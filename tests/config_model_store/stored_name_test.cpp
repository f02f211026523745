// Names through save and reload: what the file cannot hold is refused with nothing written,
// what it can hold comes back identical with every entry after it intact.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "config_model/error.h"
#include "config_model/ini_access.h"
#include "config_model/main_config.h"
#include "config_model/scheme_store.h"
#include "config_model/stored_name.h"
#include "test_support.h"

namespace folivex {
namespace {

using test::CountEntries;
using test::Narrow;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Expected: the model's German refusal, nothing when the name is stored.
struct NameCase {
    std::wstring name;
    // Holds the whole message, so a case checks the wording as well as the fact of a refusal.
    std::optional<std::wstring> refusal;
};

// Endings of the messages. `s` and `p` below put the quoted name in front, so section and key
// refusals share this wording.
const std::wstring kBecomesSemicolon =
    L"darf nicht mit einem Zeichen beginnen, das in der Datei zu \u201E;\u201C wird.";
const std::wstring kNot1252 = L"darf nur Zeichen enthalten, die die Datei speichern kann (Windows-1252).";
const std::wstring kLineBreak = L"darf keinen Zeilenumbruch enthalten.";

// Runs `save` and turns a thrown Error into its message, which can then be compared directly with
// a case's `refusal`. No value means nothing was thrown; an exception of another type passes
// through and fails the test.
std::optional<std::wstring> Refusal(const std::function<void()>& save) {
    try {
        save();
    } catch (const Error& e) {
        return e.Message();
    }
    return std::nullopt;
}

// Each case starts from a store that already holds two schemes and tries to save a third. A
// refused name must leave the file byte for byte as it was; an accepted one must be listed, load
// back and vanish completely when deleted.
TEST(StoredNames, SchemeNamesAreRefusedOrComeBackIdentical) {
    const auto s = [](const std::wstring& name, const std::wstring& reason) {
        return L"Der Abschnittsname \u201E" + name + L"\u201C " + reason;
    };
    // A plain "=" is accepted in a section name, yet the fullwidth one is refused: stored as "=",
    // it would no longer be the name that was saved.
    const NameCase cases[] = {
        {L"", s(L"", L"darf nicht leer sein.")},
        {L";x", s(L";x", L"darf nicht mit \u201E;\u201C beginnen.")},
        {L"\uFF1Bx", s(L"\uFF1Bx", kBecomesSemicolon)},  // fullwidth semicolon
        {L"\u037Ex", s(L"\u037Ex", kBecomesSemicolon)},  // Greek question mark
        {L"a\r\nb", s(L"a\r\nb", kLineBreak)},
        {L"a\nb", s(L"a\nb", kLineBreak)},
        {L"a\rb", s(L"a\rb", kLineBreak)},
        {L"a\uFF1Db", s(L"a\uFF1Db", kNot1252)},  // would come back as "a=b"
        {L"\u03A9mega", s(L"\u03A9mega", kNot1252)},
        // A section line is found by its brackets, so these read back as written.
        {L"a=b", std::nullopt},
        {L"[p", std::nullopt},
        {L"x]", std::nullopt},
        {L" lead", std::nullopt},
        {L"trail ", std::nullopt},
        {L"Umlaute \u00e4\u00f6\u00fc \u20ac", std::nullopt},
    };
    TSchemeConfig before, record, after;
    before.Header = L"first";
    record.Header = L"saved";
    record.WdxInfo = std::wstring(2000, L'w');  // multi-part: its part keys follow the name too
    after.Footer = L"last";
    for (const NameCase& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        TempDir dir;
        TSchemeStore store(dir / L"Scheme.ini");
        store.SaveScheme(L"Before", before);
        store.SaveScheme(L"After", after);
        // The state with both neighbours in place, which a refusal and, further down, a deletion
        // must reproduce.
        const std::string bytes = ReadBytes(store.FileName);
        EXPECT_EQ(CheckName(c.name, NameRole::Section).Ok(), !c.refusal);
        // Saved twice: a name that could not be found again would add a section each time.
        std::optional<std::wstring> refused = Refusal([&] {
            store.SaveScheme(c.name, record);
            store.SaveScheme(c.name, record);
        });
        EXPECT_EQ(refused, c.refusal);
        if (refused) {
            EXPECT_EQ(ReadBytes(store.FileName), bytes);
            // The one entry is the store file itself, so a refused save leaves no second file
            // beside it.
            EXPECT_EQ(CountEntries(dir.Path()), 1);
            continue;
        }
        // The list follows the file's order. The new section stands behind After, and the second
        // save found it again instead of adding a fourth entry.
        EXPECT_EQ(store.ListSchemes(), (std::vector<std::wstring>{L"Before", L"After", c.name}));
        TSchemeConfig back;
        ASSERT_TRUE(store.LoadScheme(c.name, back));
        EXPECT_EQ(back.Header, record.Header);
        EXPECT_EQ(back.WdxInfo, record.WdxInfo);
        ASSERT_TRUE(store.LoadScheme(L"After", back));
        // `back` was filled from the tried scheme just before, so equality with `after` also shows
        // that its Header and WdxInfo do not linger after the second load.
        EXPECT_EQ(back, after);
        store.DeleteScheme(c.name);
        // Equal bytes mean the section went together with the part keys of its long WdxInfo.
        EXPECT_EQ(ReadBytes(store.FileName), bytes);
    }
}

// A plugin's name is the key of a "name=path" line, so more is refused than for a section: an "="
// would move the split, and blanks at the ends are not allowed either.
TEST(StoredNames, PluginNamesAreRefusedOrComeBackIdenticalWithTheLaterEntries) {
    const auto p = [](const std::wstring& name, const std::wstring& reason) {
        return L"Der Schlüssel \u201E" + name + L"\u201C " + reason;
    };
    struct PluginCase {
        std::wstring name;
        // The path matters as well: "[p" with "x]" would give the line "[p=x]", which has the
        // brackets of a section line, while "p]" with "x]" gives "p]=x]" and reads back as an
        // entry.
        std::wstring path;
        std::optional<std::wstring> refusal;
    };
    const PluginCase cases[] = {
        {L";x", L"p1", p(L";x", L"darf nicht mit \u201E;\u201C beginnen.")},
        {L"\uFF1Bx", L"p1", p(L"\uFF1Bx", kBecomesSemicolon)},
        {L"\u037Ex", L"p1", p(L"\u037Ex", kBecomesSemicolon)},
        {L"a=b", L"p1", p(L"a=b", L"darf kein \u201E=\u201C enthalten.")},
        {L"a\uFF1Db", L"p1", p(L"a\uFF1Db", L"darf kein Zeichen enthalten, das in der Datei zu \u201E=\u201C wird.")},
        {L"[p", L"x]", p(L"[p", L"darf nicht mit \u201E[\u201C beginnen.")},
        {L"\uFF3Bp", L"x]", p(L"\uFF3Bp", L"darf nicht mit einem Zeichen beginnen, das in der Datei zu \u201E[\u201C wird.")},
        {L" lead", L"p1", p(L" lead", L"darf nicht mit einem Leer- oder Steuerzeichen beginnen oder enden.")},
        {L"trail ", L"p1", p(L"trail ", L"darf nicht mit einem Leer- oder Steuerzeichen beginnen oder enden.")},
        {L"a\r\nb", L"p1", p(L"a\r\nb", kLineBreak)},
        {L"\u03A9", L"p1", p(L"\u03A9", kNot1252)},
        {L"p]", L"x]", std::nullopt},
        {L"in[side", L"C:\\a=b\\p.wdx", std::nullopt},
        {L"Gr\u00f6\u00dfe", L" spaced path ", std::nullopt},
    };
    for (const PluginCase& c : cases) {
        SCOPED_TRACE(Narrow(c.name));
        EXPECT_EQ(CheckName(c.name, NameRole::Key).Ok(), !c.refusal);
        TempDir dir;
        const std::wstring file = dir / L"Folivex.ini";
        TMainConfig config;
        // SaveToFile takes no path, so this load is what ties the config to its file, although
        // nothing has been written there yet.
        config.LoadFromFile(file);
        config.PluginList = {{L"first", L"p0"}};
        config.SaveToFile();
        const std::string bytes = ReadBytes(file);
        // The tried name stands between good entries, so a save that stopped halfway would change
        // the bytes, and a misread line would disturb the entries behind it.
        config.PluginList = {{L"first", L"p0"}, {c.name, c.path}, {L"later", L"p2"}, {L"last", L"p3"}};
        std::optional<std::wstring> refused = Refusal([&] { config.SaveToFile(); });
        EXPECT_EQ(refused, c.refusal);
        if (refused) {
            EXPECT_EQ(ReadBytes(file), bytes);
            EXPECT_EQ(CountEntries(dir.Path()), 1);
            continue;
        }
        TMainConfig back;
        back.LoadFromFile(file);
        ASSERT_EQ(back.PluginList.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(back.PluginList[i].Name, config.PluginList[i].Name);
            EXPECT_EQ(back.PluginList[i].Path, config.PluginList[i].Path);
        }
    }
}

TEST(StoredNames, EveryKeyTheProgramWritesPassesTheRule) {
    // WriteText applies the rule itself and judges section and key each in its own role, so a
    // caller that skipped CheckName still gets an Error.
    IniDocument doc;
    EXPECT_THROW(WriteText(doc, L"S", L"k\uFF1Dv", L"x"), Error);
    EXPECT_THROW(WriteText(doc, L"\uFF1BS", L"k", L"x"), Error);
    EXPECT_THROW(WriteText(doc, L"S", L"[k", L"x]"), Error);
    WriteText(doc, L"S", L"", L"x");  // an empty key is simply not written
    WriteText(doc, L"S=1", L"k]", L"x");
    // The refused calls and the empty key left nothing behind, not even an empty section S.
    EXPECT_EQ(doc.Serialize(), "[S=1]\r\nk]=x\r\n");
}

// The window words its warning from what the rule finds: the fault and the character to blame.
TEST(StoredNames, TheRuleNamesTheOffendingCharacter) {
    struct CharCase {
        std::wstring name;
        NameRole role;
        NameFault fault;
        // Zero when there is no character to blame, as for an empty name.
        wchar_t offending;
        // True when the character is not the reserved one itself but turns into it in the file, as
        // U+FF1D does into "=".
        bool becomes;
    };
    for (const CharCase& c : {CharCase{L"", NameRole::Section, NameFault::Empty, 0, false},
                              CharCase{L";x", NameRole::Section, NameFault::LeadingSemicolon, L';', false},
                              CharCase{L"\uFF1Bx", NameRole::Section, NameFault::LeadingSemicolon, L'\uFF1B', true},
                              CharCase{L"ab=c", NameRole::Key, NameFault::EqualsSign, L'=', false},
                              CharCase{L"a\uFF1Db=", NameRole::Key, NameFault::EqualsSign, L'\uFF1D', true},
                              CharCase{L"\uFF3Bp", NameRole::Key, NameFault::LeadingBracket, L'\uFF3B', true},
                              CharCase{L"a\nb", NameRole::Section, NameFault::LineBreak, L'\n', false},
                              CharCase{L"x ", NameRole::Key, NameFault::BlankEnds, L' ', false},
                              CharCase{L"ab\u03A9c", NameRole::Section, NameFault::NotRepresentable, L'\u03A9', false},
                              CharCase{L"a=b", NameRole::Section, NameFault::None, 0, false}}) {
        SCOPED_TRACE(Narrow(c.name));
        const NameCheck check = CheckName(c.name, c.role);
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(static_cast<int>(check.offending), static_cast<int>(c.offending));
        EXPECT_EQ(check.becomes, c.becomes);
    }
}

TEST(StoredNames, TheRuleLooksAtTheBytes) {
    // The same bytes are judged in both roles: a leading "[", an "=" and blank or control
    // characters at the ends are faults of a key but not of a section.
    struct ByteCase {
        std::string bytes;
        NameFault section;
        NameFault key;
    };
    // The last case guards the bytes above 0x7F: where char is signed they are negative, and a
    // plain comparison with the space would take them for control characters and report BlankEnds.
    for (const ByteCase& c : {ByteCase{"", NameFault::Empty, NameFault::Empty},
                              ByteCase{";", NameFault::LeadingSemicolon, NameFault::LeadingSemicolon},
                              ByteCase{"a;", NameFault::None, NameFault::None},
                              ByteCase{"[", NameFault::None, NameFault::LeadingBracket},
                              ByteCase{"a=", NameFault::None, NameFault::EqualsSign},
                              ByteCase{"\tx", NameFault::None, NameFault::BlankEnds},
                              ByteCase{"x\x01", NameFault::None, NameFault::BlankEnds},
                              ByteCase{"a\rb", NameFault::LineBreak, NameFault::LineBreak},
                              ByteCase{"\xFF\x80", NameFault::None, NameFault::None}}) {
        EXPECT_EQ(StoredNameFault(c.bytes, NameRole::Section), c.section) << c.bytes;
        EXPECT_EQ(StoredNameFault(c.bytes, NameRole::Key), c.key) << c.bytes;
    }
}

}  // namespace
}  // namespace folivex
