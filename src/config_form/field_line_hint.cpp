/*
 * Judges one file-information line and words the outcome for the page. CheckFieldLineReport
 * resolves plugin paths, has JudgeFieldLine look up fields through the asker, names the unanswered
 * plugins to the asker, and then builds the texts. It does not wait for an answer: plugins still
 * being asked get a note, and the line has to be checked again once the asker reports an answer.
 * ProblemText words a single problem, for the short hint as well as the full list.
 */
#include "config_form/field_line_hint.h"

#include <algorithm>
#include <vector>

#include "config_form/texts.h"
#include "config_model/paths.h"
#include "wdx_host/plugin_twin.h"

namespace folivex {
namespace {

// How many problems a hint of several lists.
constexpr size_t kListed = 2;

std::wstring Reason(const TLanguageCatalog& language, FieldListOutcome why) {
    switch (why) {
        case FieldListOutcome::Missing: return Tr(language, keys::LineCheckMissing);
        case FieldListOutcome::Foreign: return Tr(language, keys::LineCheckForeign);
        case FieldListOutcome::Hung: return Tr(language, keys::LineCheckHung);
        case FieldListOutcome::Crashed: return Tr(language, keys::LineCheckCrashed);
        case FieldListOutcome::OverMemory: return Tr(language, keys::LineCheckOverMemory);
        // An outcome without a case of its own, including one added later, reads as "not
        // loadable".
        default: return Tr(language, keys::LineCheckNotLoadable);
    }
}

std::wstring ProblemText(const TLanguageCatalog& language, const FieldLineProblem& p) {
    switch (p.kind) {
        case FieldLineProblemKind::NotAToken: return Tr(language, keys::LineCheckNotToken, p.piece);
        case FieldLineProblemKind::UnknownPlugin: return Tr(language, keys::LineCheckUnknownPlugin, p.plugin);
        case FieldLineProblemKind::UnknownField:
            // This text shows nearField too, so the test comes before the one for a filled
            // nearField, which would otherwise take the case.
            if (p.caseOnly) return Tr(language, keys::LineCheckCaseField, {p.field, p.plugin, p.nearField});
            if (!p.nearField.empty()) return Tr(language, keys::LineCheckNearField, {p.field, p.plugin, p.nearField});
            return Tr(language, keys::LineCheckUnknownField, {p.field, p.plugin});
        case FieldLineProblemKind::UnknownUnit: return Tr(language, keys::LineCheckUnknownUnit, {p.field, p.unit});
        case FieldLineProblemKind::UnitOnChoiceField: return Tr(language, keys::LineCheckChoiceUnit, p.field);
        case FieldLineProblemKind::FieldsUnknowable:
            return Tr(language, keys::LineCheckUnknowable, {p.plugin, Reason(language, p.why)});
    }
    return {};
}

}  // namespace

// The indexes in waitingFor point into `plugins`, so it has to be the array the line was judged
// with: the twins' entries, not settings.PluginList.
std::wstring FieldLineHintText(const TLanguageCatalog& language, const FieldLineJudgement& judgement,
                               const TPluginEntryArray& plugins) {
    std::wstring text;
    const auto& problems = judgement.problems;
    if (problems.size() == 1) {
        text = ProblemText(language, problems[0]);
    } else if (problems.size() > 1) {
        std::wstring listed;
        for (size_t i = 0; i < problems.size() && i < kListed; ++i) {
            if (i) listed += L" ";
            listed += ProblemText(language, problems[i]);
        }
        // Three problems give the count 3, the first two texts and an ellipsis; exactly two give
        // no ellipsis.
        if (problems.size() > kListed) listed += L" \u2026";
        text = Tr(language, keys::LineCheckSeveral, {std::to_wstring(problems.size()), listed});
    }
    if (!judgement.waitingFor.empty()) {
        std::wstring names;
        for (size_t index : judgement.waitingFor) {
            if (!names.empty()) names += L", ";
            names += plugins[index].Name;
        }
        if (!text.empty()) text += L" ";
        text += Tr(language, keys::LineCheckAsking, names);
    }
    return text;
}

FieldLineReport CheckFieldLineReport(const void* client, const std::wstring& line, const TMainConfig& settings,
                                     FieldLineAsker& asker, const TLanguageCatalog& language) {
    // A token naming name.wdx is judged from the twin this build loads in its place.
    PluginTwins twins(settings.PluginList, kBuild64, [&](const std::wstring& path) { return settings.ResolvePath(path); },
                      IsExistingFile);
    const TPluginEntryArray& plugins = twins.Entries();
    std::vector<std::wstring> paths;
    // Resolves a path on first use and keeps it for the wanted list below. The returned reference
    // holds only until a call with a higher index, which may move the vector's elements.
    const auto pathOf = [&](size_t index) -> const std::wstring& {
        if (paths.size() <= index) paths.resize(index + 1);
        if (paths[index].empty()) paths[index] = settings.ResolvePath(plugins[index].Path);
        return paths[index];
    };
    const FieldLineJudgement judgement = JudgeFieldLine(
        line, plugins, [&](size_t index) { return asker.Answer(pathOf(index)); },
        [&](const std::wstring& name) { return twins.Find(name); });
    std::vector<std::wstring> wanted;
    for (size_t index : judgement.waitingFor) wanted.push_back(pathOf(index));
    // Called with an empty list too, so that the asker learns this line no longer wants what it
    // wanted before.
    asker.Want(client, settings.FileName, wanted);
    FieldLineReport report;
    report.hint = FieldLineHintText(language, judgement, plugins);
    for (const FieldLineProblem& problem : judgement.problems) {
        if (!report.full.empty()) report.full += L"\r\n";
        report.full += ProblemText(language, problem);
        // A token at 5 with the next semicolon at 9 gives {5, 4}. After the last token find
        // returns npos, which min cuts to the line's size: with 12 characters, {5, 7}.
        const size_t end = std::min(line.find(L';', problem.at), line.size());
        report.tokens.push_back({problem.at, end - problem.at});
    }
    // With one problem and nothing asked the hint says it all; the asking note stays short.
    if (judgement.problems.size() < 2) report.full = report.hint;
    return report;
}

// Runs the whole report, the request to the asker included, and keeps only the hint.
std::wstring CheckFieldLine(const void* client, const std::wstring& line, const TMainConfig& settings, FieldLineAsker& asker,
                            const TLanguageCatalog& language) {
    return CheckFieldLineReport(client, line, settings, asker, language).hint;
}

}  // namespace folivex
