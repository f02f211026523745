// Random records saved and loaded come back as they were: every text keeps its ends and its
// quotes, "|" and the marker inside a line are just text, numbers cover the 32-bit range.
// Only line breaks change (each becomes one blank), and a line over 900 characters marks
// the loaded record as multi-part.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "config_model/scheme_store.h"
#include "config_model/win1252.h"
#include "test_support.h"

namespace folivex {
namespace {

class RecordGenerator {
public:
    explicit RecordGenerator(unsigned seed) : rng_(seed) {
        for (int b = 1; b < 256; ++b) alphabet_ += FromWindows1252(std::string(1, static_cast<char>(b)));
    }

    TSchemeConfig Next() {
        TSchemeConfig r;
        for (std::wstring* t : {&r.Use, &r.Extension, &r.Divider, &r.Header, &r.Before, &r.Name, &r.Between,
                                &r.WdxInfo, &r.After, &r.Footer, &r.DirectoryText, &r.ExtensionList,
                                &r.AdditionalText, &r.DisplayComment, &r.StrReplaceValue})
            *t = Text();
        for (bool* b : {&r.AddCounter, &r.DoNotWriteEmpty, &r.SaveErrorLog, &r.StrReplace, &r.ExtendedStorage})
            *b = Pick(2) == 1;
        for (std::int32_t* n : {&r.MaxRight, &r.IntervalNbr, &r.CounterLength, &r.CounterPos, &r.RecursionDepth})
            *n = Number();
        return r;
    }

private:
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    std::int32_t Number() {
        switch (Pick(4)) {
            case 0: return static_cast<std::int32_t>(Pick(200)) - 100;
            case 1: return Pick(2) ? INT32_MAX : INT32_MIN;
            default: return static_cast<std::int32_t>(static_cast<std::uint32_t>(rng_()));
        }
    }

    std::wstring Text() {
        static const std::array<size_t, 4> maxLength = {0, 12, 900, 3000};
        size_t length = Pick(maxLength[Pick(4)] + 1);
        std::wstring t;
        for (size_t i = 0; i < length; ++i) t += alphabet_[Pick(alphabet_.size())];
        // Never at the start: a line that begins with the marker is multi-part on purpose.
        for (const wchar_t* inside : {L"|", L"%extended%|", L"\r\n", L"\"", L"="})
            if (!t.empty() && Pick(3) == 0) t.insert(1 + Pick(t.size()), inside);
        static const std::array<const wchar_t*, 6> ends = {L" ", L"\"", L"'", L"\t", L"  ", L"\n"};
        if (Pick(3) == 0) t = ends[Pick(ends.size())] + t;
        if (Pick(3) == 0) t += ends[Pick(ends.size())];
        return t;
    }

    std::mt19937 rng_;
    std::wstring alphabet_;  // every Windows-1252 character but NUL
};

std::wstring LineBreaksAsBlanks(std::wstring t) {
    for (size_t at; (at = t.find(L"\r\n")) != std::wstring::npos;) t.replace(at, 2, L" ");
    // So does every other control character but the tab: stored, it would make the file no text.
    for (wchar_t& c : t)
        if ((c < 0x20 && c != L'\t') || c == 0x7F) c = L' ';
    return t;
}

TSchemeConfig Expected(TSchemeConfig r) {
    for (std::wstring* t : {&r.Use, &r.Extension, &r.Divider, &r.Header, &r.Before, &r.Name, &r.Between,
                            &r.WdxInfo, &r.After, &r.Footer, &r.DirectoryText, &r.ExtensionList,
                            &r.AdditionalText, &r.DisplayComment, &r.StrReplaceValue})
        *t = LineBreaksAsBlanks(*t);
    for (const std::wstring* t : {&r.Header, &r.Before, &r.Between, &r.WdxInfo, &r.After, &r.Footer, &r.DirectoryText})
        if (t->size() > 900) r.ExtendedStorage = true;
    return r;
}

std::string Describe(const TSchemeConfig& r) {
    std::string out;
    for (const std::wstring* t : {&r.Use, &r.Extension, &r.Divider, &r.Header, &r.Before, &r.Name, &r.Between,
                                  &r.WdxInfo, &r.After, &r.Footer, &r.DirectoryText, &r.ExtensionList,
                                  &r.AdditionalText, &r.DisplayComment, &r.StrReplaceValue})
        out.append("[").append(test::Narrow(*t)).append("]\n");
    for (std::int32_t n : {r.MaxRight, r.IntervalNbr, r.CounterLength, r.CounterPos, r.RecursionDepth})
        out += std::to_string(n) + " ";
    for (bool b : {r.AddCounter, r.DoNotWriteEmpty, r.SaveErrorLog, r.StrReplace, r.ExtendedStorage})
        out += b ? "1" : "0";
    return out;
}

TEST(SchemeRoundTrip, RandomRecordsComeBackUnchanged) {
    test::TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    const unsigned seed = 20261214;
    RecordGenerator gen(seed);
    // Three schemes share the file, so each save also rewrites two other sections.
    const std::array<std::wstring, 3> names = {L"Alpha", L"Bäta", L"RunTemp"};
    std::array<TSchemeConfig, 3> last;
    int failures = 0;
    for (int i = 0; i < 2000 && failures < 5; ++i) {
        TSchemeConfig r = gen.Next();
        const size_t slot = static_cast<size_t>(i) % names.size();
        store.SaveScheme(names[slot], r);
        last[slot] = Expected(r);
        TSchemeConfig back;
        ASSERT_TRUE(store.LoadScheme(names[slot], back));
        if (back != last[slot]) {
            ++failures;
            ADD_FAILURE() << "record " << i << " (seed " << seed << ")\nsaved:\n" << Describe(last[slot])
                          << "\nloaded:\n" << Describe(back);
        }
    }
    for (size_t slot = 0; slot < names.size(); ++slot) {
        TSchemeConfig back;
        ASSERT_TRUE(store.LoadScheme(names[slot], back));
        EXPECT_EQ(back, last[slot]) << test::Narrow(names[slot]);
    }
}

}  // namespace
}  // namespace folivex
