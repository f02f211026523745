// The packer plugin reads our files with the Windows profile functions: what they see must
// be what we read.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "config_model/ini_access.h"
#include "config_model/safe_write.h"
#include "test_support.h"

using namespace folivex;

TEST(Interop, ProfileFunctionsReadWhatWeWrote) {
    folivex::test::TempDir dir;
    std::wstring file = dir / L"interop.ini";
    // The value with the line break has to stay last: the round-trip check below leaves out the
    // last index, and the final check reads it as Key13.
    const std::vector<std::wstring> values = {
        L"", L"plain", L"  blanks at both ends  ", L"\"quoted\"", L"'apos'", L"a=b=c", L"x;y", L";starts",
        L"\u00e4\u00f6\u00fc\u00df \u20ac \u201equote\u201c", L"\"", L"a\"b", L"trailing ", L"%extended%|1|2",
        L"line\r\nbreak"};
    SafeWrite w = BeginSafeWrite(file);
    for (int s = 0; s < 30; ++s)
        for (size_t i = 0; i < values.size(); ++i)
            WriteText(w.document, L"Section " + std::to_wstring(s), L"Key" + std::to_wstring(i), values[i]);
    CommitSafeWrite(w, file);

    IniDocument doc = IniDocument::Open(file);
    for (int s = 0; s < 30; s += 7) {
        std::wstring section = L"Section " + std::to_wstring(s);
        for (size_t i = 0; i < values.size(); ++i) {
            std::wstring key = L"Key" + std::to_wstring(i);
            std::vector<wchar_t> buf(4096);
            // n counts the characters copied, without the closing null. The buffer is far longer
            // than the longest value, so nothing is cut, and the shared default tells a missing
            // key from an empty value.
            DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), L"<missing>", buf.data(),
                                               static_cast<DWORD>(buf.size()), file.c_str());
            std::wstring ours = ReadText(doc, section, key, L"<missing>");
            EXPECT_EQ(std::wstring(buf.data(), n), ours) << "key " << i;
            if (i != values.size() - 1) {
                EXPECT_EQ(ours, values[i]) << "key " << i;
            }
        }
    }
    // A line break cannot stand inside one line of an INI file; the pair \r\n comes back as a
    // single blank.
    EXPECT_EQ(ReadText(doc, L"Section 0", L"Key13", L""), L"line break");
}
