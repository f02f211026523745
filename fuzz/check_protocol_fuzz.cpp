// What the window reads from a plugin-check child, which plugins can write anything to: random
// board values and pipe bytes, in random pieces, against a request of known size, through the
// reader and then the round-and-retry policy. Checked: every step, report and verdict lies
// within the request, reports that were written whole read back as written however the bytes
// are cut, a request reads back as it was made, and nothing reads outside the bytes given.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "check.h"
#include "config_model/error.h"
#include "wdx_host/check_policy.h"
#include "wdx_host/check_protocol.h"

using namespace folivex;

namespace {

std::wstring Text(FuzzedDataProvider& in, std::size_t most) {
    std::wstring text;
    const std::size_t length = in.ConsumeIntegralInRange<std::size_t>(0, most);
    for (std::size_t i = 0; i < length && in.remaining_bytes(); ++i) text += static_cast<wchar_t>(in.ConsumeIntegral<std::uint16_t>());
    return text;
}

// Feeds bytes to the reader in random pieces; every report handed over is one the request can get.
std::vector<CheckReport> Read(FuzzedDataProvider& in, ReportReader& reader, CheckMode mode, std::size_t count,
                              const std::string& bytes) {
    std::vector<CheckReport> reports;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t piece = in.ConsumeIntegralInRange<std::size_t>(1, bytes.size() - at);
        reader.Take(std::string_view(bytes).substr(at, piece), [&](const CheckReport& report) {
            FUZZ_CHECK(report.index < count, "a report names a plugin outside the request");
            FUZZ_CHECK(report.kind == Event::OpenFailed || report.kind == Event::Done || report.kind == Event::Field ||
                           report.kind == Event::More,
                       "a report of a kind the pipe never carries");
            FUZZ_CHECK(mode == CheckMode::Fields || (report.kind != Event::Field && report.kind != Event::More),
                       "a field report outside field mode");
            FUZZ_CHECK(report.text.size() <= kMaxErrorCharacters && report.more.size() <= kFieldTextLength,
                       "a text longer than the child sends");
            reports.push_back(report);
        });
        at += piece;
    }
    return reports;
}

// Reports written whole by the child's side come back as written, cut anywhere.
void RoundTrip(FuzzedDataProvider& in) {
    const CheckMode mode = in.ConsumeBool() ? CheckMode::Fields : CheckMode::Check;
    const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(1, 8);
    std::uint32_t asked = 0;  // the plugin the child asks now: it goes on in order
    std::vector<CheckReport> written;
    std::string bytes;
    const int n = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < n; ++i) {
        CheckReport report;
        switch (in.ConsumeIntegralInRange(0, mode == CheckMode::Fields ? 3 : 1)) {
            case 0: report = {Event::OpenFailed, in.ConsumeIntegralInRange<std::uint32_t>(0, static_cast<std::uint32_t>(count - 1)),
                              in.ConsumeIntegral<std::uint32_t>(), Text(in, 40)}; break;
            case 1: report = {Event::Done}; break;
            case 2: report = {Event::Field, asked, in.ConsumeIntegral<std::uint32_t>(), Text(in, kFieldTextLength), Text(in, kFieldTextLength)}; break;
            default: report = {Event::More, asked}; break;
        }
        if (asked + 1 < count && in.ConsumeBool()) ++asked;
        written.push_back(report);
        bytes += EncodeReport(report);
    }
    ReportReader reader(mode, count);
    const std::vector<CheckReport> read = Read(in, reader, mode, count, bytes);
    FUZZ_CHECK(!reader.Garbled(), "reports the child wrote read as garbled");
    FUZZ_CHECK(read.size() == written.size(), "not every report written was read");
    for (std::size_t i = 0; i < read.size(); ++i)
        FUZZ_CHECK(read[i].kind == written[i].kind && read[i].index == written[i].index && read[i].number == written[i].number &&
                       read[i].text == written[i].text && read[i].more == written[i].more,
                   "a report read back differs from the one written");

    DecodeRequest(in.ConsumeRandomLengthString(64));  // whatever it holds, read inside it

    CheckRequest request{mode, Text(in, 20), {}};
    for (std::size_t i = 0; i < count; ++i) request.paths.push_back(Text(in, 20));
    const std::optional<CheckRequest> back = DecodeRequest(EncodeRequest(request));
    FUZZ_CHECK(back && back->mode == request.mode && back->iniFileName == request.iniFileName && back->paths == request.paths,
               "a request reads back other than it was made");
}

// A check of `count` plugins whose children's boards and pipes say whatever the input says.
void Check(FuzzedDataProvider& in) {
    const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(1, 16);
    std::vector<std::wstring> paths;
    for (std::size_t i = 0; i < count; ++i) paths.push_back(L"p" + std::to_wstring(i));
    int rounds = 0;
    const RoundRunner run = [&](const std::vector<std::size_t>& queue) {
        FUZZ_CHECK(!queue.empty() && queue.size() <= count, "a round of no plugin, or more than asked");
        for (std::size_t index : queue) FUZZ_CHECK(index < count, "a round for a plugin outside the request");
        FUZZ_CHECK(++rounds <= static_cast<int>(2 * count), "more rounds than two per plugin");
        const std::size_t n = queue.size();
        Round round;
        // The board, read a few times; the last step read is the one blamed.
        bool garbled = false;
        for (int reads = in.ConsumeIntegralInRange(0, 4); reads > 0 && !garbled; --reads) {
            const std::optional<Step> step = DecodeStep(in.ConsumeIntegral<std::int32_t>(), n);
            if (!step) {
                garbled = true;
                break;
            }
            FUZZ_CHECK(step->index < n, "a step outside the request");
            round.step = *step;
        }
        ReportReader reader(CheckMode::Check, n);
        const std::string bytes = in.ConsumeRandomLengthString(256);
        for (const CheckReport& report : Read(in, reader, CheckMode::Check, n, bytes)) {
            if (report.kind == Event::OpenFailed && !round.failedAt) {
                round.failedAt = report.index;
                round.error = report.text;
                round.errorCode = report.number;
            }
        }
        garbled = garbled || reader.Garbled();
        std::vector<std::uint8_t> found;
        for (std::size_t at = 0; at < n; ++at) {
            found.push_back(in.ConsumeIntegral<std::uint8_t>());
            round.accepted.push_back(found.back() & kAcceptedBit);
            round.released.push_back(found.back() & kReleasedBit);
        }
        // How the watch ends a round: a garbled child as one that ended in the step its found
        // bytes tell.
        if (garbled) {
            round.step = StepFromFound(found);
            FUZZ_CHECK(round.step.index < n, "a step told by the found bytes outside the request");
        }
        constexpr RunEnd ends[] = {RunEnd::Done, RunEnd::Hung, RunEnd::Crashed, RunEnd::OverMemory,
                                   RunEnd::OwnLimit, RunEnd::EndedEarly, RunEnd::Abandoned};
        round.end = ends[in.ConsumeIntegralInRange<std::size_t>(0, 6)];
        if (garbled || (!round.step.Active() && (round.end == RunEnd::Hung || round.end == RunEnd::Crashed ||
                                                 round.end == RunEnd::OverMemory)))
            round.end = round.step.Active() ? RunEnd::Crashed : RunEnd::EndedEarly;
        return round;
    };
    try {
        const PluginCheckResult result = CheckInRounds(paths, run);
        FUZZ_CHECK(result.verdicts.size() <= count, "more verdicts than plugins");
        for (PluginVerdict verdict : result.verdicts)
            FUZZ_CHECK(verdict >= PluginVerdict::Accepted && verdict <= PluginVerdict::OverMemory, "a verdict of no kind");
        if (result.error) {
            FUZZ_CHECK(result.errorPath == paths[result.verdicts.size()], "the failed file is not the one after the verdicts");
        } else if (!result.abandoned) {
            FUZZ_CHECK(result.verdicts.size() == count, "a finished check without a verdict per plugin");
        }
    } catch (const Error&) {
        // the child failed in its own work: the window says so
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool())
        RoundTrip(in);
    else
        Check(in);
    return 0;
}
