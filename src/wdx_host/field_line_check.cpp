#include "wdx_host/field_line_check.h"

#include <algorithm>

#include "config_model/ascii_case.h"
#include "wdx_host/field_types.h"

namespace folivex {
namespace {

constexpr std::wstring_view kTokenStart = L"@Mod=";

bool OffersUnit(const PluginField& field, std::wstring_view unit) {
    const std::vector<std::wstring> units = FieldUnits(field);
    return std::find(units.begin(), units.end(), unit) != units.end();
}

// The problem with "field" or "field.unit" among a plugin's fields, or none (kind NotAToken
// stands for none here).
FieldLineProblem JudgeField(const std::wstring& text, const std::vector<PluginField>& fields) {
    FieldLineProblem problem;
    const PluginField* longest = nullptr;
    for (const PluginField& field : fields) {
        if (field.name == text) return problem;
        const size_t n = field.name.size();
        if (n == 0 || text.size() <= n + 1 || text.compare(0, n, field.name) != 0 || text[n] != L'.') continue;
        if (OffersUnit(field, std::wstring_view(text).substr(n + 1))) return problem;
        if (!longest || n > longest->name.size()) longest = &field;
    }
    if (!longest) {
        problem.kind = FieldLineProblemKind::UnknownField;
        problem.field = text;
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
        at = end + 1;
        if (piece.empty()) continue;
        FieldLineProblem problem;
        problem.piece = piece;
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
        const TPluginEntry* entry = &plugins[index];
        const PluginFieldList* list = known(index);
        if (!list || list->outcome == FieldListOutcome::Abandoned) {
            if (std::find(judgement.waitingFor.begin(), judgement.waitingFor.end(), index) == judgement.waitingFor.end())
                judgement.waitingFor.push_back(index);
            continue;
        }
        if (list->outcome != FieldListOutcome::Listed) {
            if (std::find(toldUnknowable.begin(), toldUnknowable.end(), index) != toldUnknowable.end()) continue;
            toldUnknowable.push_back(index);
            FieldLineProblem unknowable;
            unknowable.kind = FieldLineProblemKind::FieldsUnknowable;
            unknowable.plugin = entry->Name;
            unknowable.why = list->outcome;
            judgement.problems.push_back(unknowable);
            continue;
        }
        FieldLineProblem fieldProblem = JudgeField(field, list->fields);
        if (fieldProblem.kind == FieldLineProblemKind::NotAToken) continue;  // a good token
        fieldProblem.piece = piece;
        fieldProblem.plugin = entry->Name;
        judgement.problems.push_back(fieldProblem);
    }
    return judgement;
}

}  // namespace folivex
