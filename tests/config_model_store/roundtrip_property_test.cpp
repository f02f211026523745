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

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

class RecordGenerator {
public:
    explicit RecordGenerator(unsigned seed) : rng_(seed) {
        // Starts at 1 to leave out NUL. CR and LF are included, which is why Expected has to
        // replace line breaks.
        for (int b = 1; b < 256; ++b) alphabet_ += FromWindows1252(std::string(1, static_cast<char>(b)));
    }

    // Every stored field at random, so that a field added to the record is covered too.
    TSchemeConfig Next() {
        TSchemeConfig r;
        ForEachStoredField(r, Overloaded{
                                  [&](StoredAs, const wchar_t*, std::wstring& t) { t = Text(); },
                                  [&](StoredAs, const wchar_t*, bool& b) { b = Pick(2) == 1; },
                                  [&](StoredAs, const wchar_t*, std::int32_t& n) { n = Number(); },
                              });
        r.ExtendedStorage = Pick(2) == 1;
        return r;
    }

private:
    // Gives 0 to n - 1. n must not be 0, because n - 1 would wrap round to the largest size_t.
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    // One quarter are small values from -100 to 99, one quarter are the two limits, and the rest
    // are arbitrary 32-bit patterns.
    std::int32_t Number() {
        switch (Pick(4)) {
            case 0: return static_cast<std::int32_t>(Pick(200)) - 100;
            case 1: return Pick(2) ? INT32_MAX : INT32_MIN;
            default: return static_cast<std::int32_t>(static_cast<std::uint32_t>(rng_()));
        }
    }

    std::wstring Text() {
        // The bounds give empty, short, up to unsplit-limit and multi-part texts: 3000 characters
        // need four parts of at most 900. The + 1 lets the bound itself occur and keeps Pick from
        // getting 0. The insertions below can still push a text past its bound.
        static const std::array<size_t, 4> maxLength = {0, 12, 900, 3000};
        size_t length = Pick(maxLength[Pick(4)] + 1);
        std::wstring t;
        for (size_t i = 0; i < length; ++i) t += alphabet_[Pick(alphabet_.size())];
        // Never at the start: a line that begins with the marker is multi-part on purpose.
        for (const wchar_t* inside : {L"|", L"%extended%|", L"\r\n", L"\"", L"="})
            if (!t.empty() && Pick(3) == 0) t.insert(1 + Pick(t.size()), inside);
        // Ends that a reader of ini files may trim or strip. Both sides are drawn separately, so a
        // text can also end up fully enclosed in quotes.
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
    ForEachStoredField(r, Overloaded{
                              [&](StoredAs form, const wchar_t*, std::wstring& t) {
                                  t = LineBreaksAsBlanks(t);
                                  if (form == StoredAs::InParts && t.size() > 900) r.ExtendedStorage = true;
                              },
                              [](StoredAs, const wchar_t*, auto&) {},
                          });
    return r;
}

std::string Describe(const TSchemeConfig& r) {
    std::string out;
    ForEachStoredField(r, Overloaded{
                              [&](StoredAs, const wchar_t* key, const std::wstring& t) {
                                  out.append(test::Narrow(key)).append("=[").append(test::Narrow(t)).append("]\n");
                              },
                              [&](StoredAs, const wchar_t* key, const auto& value) {
                                  out.append(test::Narrow(key)).append("=").append(std::to_string(value)).append("\n");
                              },
                          });
    return out + "ExtendedStorage=" + (r.ExtendedStorage ? "1" : "0");
}

TEST(SchemeRoundTrip, RandomRecordsComeBackUnchanged) {
    test::TempDir dir;
    TSchemeStore store(dir / L"Scheme.ini");
    const unsigned seed = 20261214;
    RecordGenerator gen(seed);
    // Three schemes share the file, so each save also rewrites two other sections.
    const std::array<std::wstring, 3> names = {L"Alpha", L"Bäta", L"RunTemp"};
    // The expected state of each scheme after its latest save, kept for the comparison at the end.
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
    // The last saves are records 1997, 1998 and 1999, in slots 2, 0 and 1. Reading all slots again
    // shows that saving one scheme did not change its neighbours.
    for (size_t slot = 0; slot < names.size(); ++slot) {
        TSchemeConfig back;
        ASSERT_TRUE(store.LoadScheme(names[slot], back));
        EXPECT_EQ(back, last[slot]) << test::Narrow(names[slot]);
    }
}

}  // namespace
}  // namespace folivex
