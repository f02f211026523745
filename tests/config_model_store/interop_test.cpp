// The packer plugin reads both files with the Windows profile functions: after our saves they
// must see every key with the value we read, and the same sections in the same order.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "config_model/ini_access.h"
#include "config_model/main_config.h"
#include "config_model/scheme_store.h"
#include "config_model/win1252.h"
#include "test_support.h"

namespace folivex {
namespace {

// The API fills the buffer with names that each end in a NUL and puts one more NUL after the last;
// n leaves that final NUL out. "A" and "BC" give n = 5, and p moves from 0 to 2 to 5, where the
// loop ends.
std::vector<std::wstring> ProfileSectionNames(const std::wstring& file) {
    std::vector<wchar_t> buf(1 << 16);
    DWORD n = GetPrivateProfileSectionNamesW(buf.data(), static_cast<DWORD>(buf.size()), file.c_str());
    std::vector<std::wstring> names;
    for (const wchar_t* p = buf.data(); p < buf.data() + n && *p; p += wcslen(p) + 1) names.emplace_back(p);
    return names;
}

// The default text tells an absent key from an empty value, which gives an empty string.
std::wstring ProfileString(const std::wstring& file, const std::wstring& section, const std::wstring& key) {
    std::vector<wchar_t> buf(1 << 16);
    DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), L"<missing>", buf.data(),
                                       static_cast<DWORD>(buf.size()), file.c_str());
    return std::wstring(buf.data(), n);
}

// Compares every section and every key of the file; returns the number of keys compared.
int ExpectProfileAgrees(const std::wstring& file) {
    const IniDocument doc = IniDocument::Open(file);
    std::vector<std::wstring> ours;
    for (const std::string& s : doc.ReadSectionNames()) ours.push_back(FromWindows1252(s));
    // Comparing whole lists checks the order too. A mismatch does not stop the test, so the keys
    // are still compared.
    EXPECT_EQ(ProfileSectionNames(file), ours);
    int keys = 0;
    for (const std::wstring& section : ours) {
        for (const std::string& k : doc.ReadSectionKeys(ToWindows1252(section))) {
            std::wstring key = FromWindows1252(k);
            // The two fallback texts differ on purpose: a key that neither side finds still fails
            // instead of comparing equal.
            EXPECT_EQ(ProfileString(file, section, key), ReadText(doc, section, key, L"<ours missing>"))
                << test::Narrow(section) << " / " << test::Narrow(key);
            ++keys;
        }
    }
    return keys;
}

TEST(Interop, ProfileFunctionsSeeWhatTheStoreAndSettingsWrote) {
    test::TempDir dir;
    TMainConfig settings;
    settings.LoadFromFile(dir / L"Folivex.ini");
    // The profile functions strip outer blanks and one pair of enclosing quotes, so values with
    // such ends show whether the stored form survives both readers.
    settings.LastScheme = L" Ränder \"x\" ";
    settings.Language = L"'Deutsch.lng'";
    settings.PluginPathList = {L"%COMMANDER_PATH%\\Plugins", L"  padded  ", L"\"q\""};
    settings.PluginList = {{L"FileInfo", L"fileinfo.wdx"}, {L"Größe", L" C:\\wdx\\g.wdx "}, {L"x", L""}};
    settings.SaveToFile();

    TSchemeStore store(settings.SchemeFilePath());
    TSchemeConfig r;
    r.Use = L"abcdefkghijl";
    // 1802 characters, cut at 900: a blank and 899 "h", then two blanks and 898 "i", then the last
    // "i" with the quote.
    r.Header = L" " + std::wstring(899, L'h') + L"  " + std::wstring(899, L'i') + L"\"";  // parts with blank ends
    r.Before = L"'quoted'";
    r.WdxInfo = L"@Mod=size@plug.wdx;@Mod=date@plug.wdx";
    r.Footer = L"%extended%|inside|";
    r.DisplayComment = L"äöü €";
    r.StrReplaceValue = L"_| ";
    store.SaveScheme(L"Long", r);
    r.ExtendedStorage = true;
    store.SaveScheme(L"Übersicht", r);
    store.SaveScheme(L"RunTemp", TSchemeConfig{});
    // Saving "Long" again, now with ExtendedStorage set, moves it behind the other two; the order
    // expected at the end relies on this.
    store.SaveScheme(L"Long", r);

    // 15 keys in [Main] and 3 in each list make 21, so losing a single key fails here.
    EXPECT_GT(ExpectProfileAgrees(settings.FileName), 20);
    // A plain scheme has 24 keys; the part keys of the two multi-part schemes lift the total above
    // 72.
    EXPECT_GT(ExpectProfileAgrees(store.FileName), 3 * 24);
    EXPECT_EQ(ProfileSectionNames(store.FileName), (std::vector<std::wstring>{L"Übersicht", L"RunTemp", L"Long"}));
}

}  // namespace
}  // namespace folivex
