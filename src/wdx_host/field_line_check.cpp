/*
 * Splits a file-information line into its ";" pieces and sorts each into good, wrong, or not yet
 * judgeable. A piece passes through stages, and the first that fails settles it: token shape,
 * plugin list entry, the plugin's field list, then field and unit. Field lists come only through
 * the `known` callback, so no plugin is asked here; entries still without a list go to
 * `waitingFor`, and the caller can judge the line again later. For an unknown field, an
 * edit-distance search adds the nearest name as a suggestion.
 */
#include "wdx_host/field_line_check.h"

#include <windows.h>

#include <algorithm>

#include "config_model/ascii_case.h"
#include "wdx_host/field_types.h"

namespace folivex {
namespace {

constexpr std::wstring_view kTokenStart = L"@Mod=";

// FieldUnits is empty for types without units, so a multiple-choice field's choices never match
// here. The comparison is exact, letter case included.
bool OffersUnit(const PluginField& field, std::wstring_view unit) {
    const std::vector<std::wstring> units = FieldUnits(field);
    return std::find(units.begin(), units.end(), unit) != units.end();
}

// Used for suggestions only: a field that differs in case is still reported as unknown.
std::wstring Folded(std::wstring text) {
    if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// The edits (insert, delete, replace, swap of neighbours) that turn one text into the other.
size_t EditDistance(const std::wstring& a, const std::wstring& b) {
    // d[i][j] holds the edits between the first i characters of a and the first j of b, so row 0
    // and column 0 are pure inserts or deletes.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // Swapped neighbours count as one edit: "SZIE" against "SIZE" gives 1, where two
            // replacements would give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The plugin's field (or field.unit where a unit was written) that the text most likely
// means: the same in other letter case, else the nearest within a slip or two of typing (one
// edit up to four characters, two up to eight, three beyond); the first of equals wins.
void SuggestField(const std::wstring& text, const std::vector<PluginField>& fields, FieldLineProblem& problem) {
    std::vector<std::wstring> candidates;
    const bool withUnit = text.find(L'.') != std::wstring::npos;
    for (const PluginField& field : fields) {
        candidates.push_back(field.name);
        if (withUnit)
            for (const std::wstring& unit : FieldUnits(field)) candidates.push_back(field.name + L"." + unit);
    }
    const std::wstring typed = Folded(text);
    const size_t limit = typed.size() <= 4 ? 1 : typed.size() <= 8 ? 2 : 3;
    // One above the limit, so the strict comparison below accepts distances up to the limit
    // itself: for four characters the limit is 1, best starts at 2, and a distance of 2 is
    // refused.
    size_t best = limit + 1;
    for (const std::wstring& candidate : candidates) {
        const std::wstring folded = Folded(candidate);
        // A match in all but case ends the search and replaces any near name found earlier.
        if (folded == typed) {
            problem.nearField = candidate;
            problem.caseOnly = true;
            return;
        }
        const size_t distance = EditDistance(typed, folded);
        if (distance < best) {
            best = distance;
            problem.nearField = candidate;
        }
    }
}

// The problem with "field" or "field.unit" among a plugin's fields, or none (kind NotAToken
// stands for none here).
FieldLineProblem JudgeField(const std::wstring& text, const std::vector<PluginField>& fields) {
    FieldLineProblem problem;
    const PluginField* longest = nullptr;
    for (const PluginField& field : fields) {
        // The whole text is compared first, so a field whose own name contains a dot is found
        // without being split.
        if (field.name == text) return problem;
        const size_t n = field.name.size();
        // At least one character must follow the dot: "Size." does not count as field "Size" with
        // an empty unit and ends up as an unknown field.
        if (n == 0 || text.size() <= n + 1 || text.compare(0, n, field.name) != 0 || text[n] != L'.') continue;
        if (OffersUnit(field, std::wstring_view(text).substr(n + 1))) return problem;
        // Names may contain dots, so several fields can fit. With fields "A" and "A.B", neither
        // offering a matching unit, "A.B.kb" is blamed on "A.B" with unit "kb".
        if (!longest || n > longest->name.size()) longest = &field;
    }
    if (!longest) {
        problem.kind = FieldLineProblemKind::UnknownField;
        problem.field = text;
        SuggestField(text, fields, problem);
        return problem;
    }
    problem.kind = longest->type == FieldType::MultipleChoice ? FieldLineProblemKind::UnitOnChoiceField
                                                        : FieldLineProblemKind::UnknownUnit;
    problem.field = longest->name;
    problem.unit = text.substr(longest->name.size() + 1);
    return problem;
}

}  // namespace

FieldLineJudgement JudgeFieldLine(const std::wstring& line, const TPluginEntryArray& plugins, const KnownFields& known,
                                  const PluginLookup& lookup) {
    FieldLineJudgement judgement;
    std::vector<size_t> toldUnknowable;
    for (size_t at = 0; at <= line.size();) {
        const size_t end = std::min(line.find(L';', at), line.size());
        const std::wstring piece = line.substr(at, end - at);
        const size_t start = at;
        // Advanced before any `continue`, so each path moves on. After the last piece it becomes
        // line.size() + 1, which ends the loop.
        at = end + 1;
        if (piece.empty()) continue;
        FieldLineProblem problem;
        problem.piece = piece;
        problem.at = start;
        // The last "@" separates the plugin, so a field name may itself contain "@". In
        // "@Mod=Size" the last "@" is at 0, before the prefix ends, so the piece is no token.
        const size_t split = piece.rfind(L'@');
        if (piece.compare(0, kTokenStart.size(), kTokenStart) != 0 || split < kTokenStart.size() ||
            split == kTokenStart.size() || split + 1 == piece.size()) {
            judgement.problems.push_back(problem);  // NotAToken
            continue;
        }
        const std::wstring field = piece.substr(kTokenStart.size(), split - kTokenStart.size());
        problem.plugin = piece.substr(split + 1);
        std::optional<size_t> found;
        if (lookup) {
            found = lookup(problem.plugin);  // may add entries to the list
        } else {
            const auto named = std::find_if(plugins.begin(), plugins.end(), [&](const TPluginEntry& e) {
                return SameTextAscii<wchar_t>(e.Name, problem.plugin);
            });
            if (named != plugins.end()) found = static_cast<size_t>(named - plugins.begin());
        }
        if (!found) {
            problem.kind = FieldLineProblemKind::UnknownPlugin;
            judgement.problems.push_back(problem);
            continue;
        }
        const size_t index = *found;
        // Fetched only after the lookup, since added entries could move the existing ones.
        const TPluginEntry* entry = &plugins[index];
        const PluginFieldList* list = known(index);
        // An abandoned question says nothing about the plugin, so it counts as still unanswered.
        if (!list || list->outcome == FieldListOutcome::Abandoned) {
            if (std::find(judgement.waitingFor.begin(), judgement.waitingFor.end(), index) == judgement.waitingFor.end())
                judgement.waitingFor.push_back(index);
            continue;
        }
        if (list->outcome != FieldListOutcome::Listed) {
            // One report per plugin is enough, however many of its tokens follow.
            if (std::find(toldUnknowable.begin(), toldUnknowable.end(), index) != toldUnknowable.end()) continue;
            toldUnknowable.push_back(index);
            FieldLineProblem unknowable;
            unknowable.kind = FieldLineProblemKind::FieldsUnknowable;
            unknowable.plugin = entry->Name;
            unknowable.why = list->outcome;
            unknowable.at = start;
            judgement.problems.push_back(unknowable);
            continue;
        }
        FieldLineProblem fieldProblem = JudgeField(field, list->fields);
        if (fieldProblem.kind == FieldLineProblemKind::NotAToken) continue;  // a good token
        fieldProblem.piece = piece;
        fieldProblem.at = start;
        fieldProblem.plugin = entry->Name;
        judgement.problems.push_back(fieldProblem);
    }
    return judgement;
}

}  // namespace folivex
