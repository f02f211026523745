#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config_model/main_config.h"
#include "wdx_host/isolated_check.h"

namespace folivex {

// What is wrong with one piece of a field line, or with one plugin it names.
enum class FieldLineProblemKind {
    NotAToken,          // no "@Mod=", no plugin part, or an empty field
    UnknownPlugin,      // the plugin part matches no Name of the plugin list
    UnknownField,       // the plugin offers no field of that name
    UnknownUnit,        // the field offers no such unit
    UnitOnChoiceField,  // a multiple-choice field has no units
    FieldsUnknowable,   // the plugin could not tell its fields: its tokens are not judged
};

struct FieldLineProblem {
    FieldLineProblemKind kind = FieldLineProblemKind::NotAToken;
    std::wstring piece;   // the piece as written (for FieldsUnknowable: empty)
    std::wstring plugin;  // the plugin part as written, or the plugin list's Name
    std::wstring field;   // the field as the plugin gives it, or as written when unknown
    std::wstring unit;    // the unit as written
    FieldListOutcome why = FieldListOutcome::Listed;  // for FieldsUnknowable
    size_t at = 0;        // where the piece starts in the line (FieldsUnknowable: its first token)
    // For UnknownField: the plugin's name nearest to the one written ("field" or "field.unit"),
    // or empty when none is near; caseOnly when the two differ in letter case alone.
    std::wstring nearField;
    bool caseOnly = false;
};

struct FieldLineJudgement {
    std::vector<FieldLineProblem> problems;  // in the order of the line; an unknowable plugin once
    // Entries of the plugin list whose fields the line needs and that are not known yet (each
    // once, in the order the line names them); their tokens are not judged.
    std::vector<size_t> waitingFor;
};

// The fields of plugin list entry `index`, as far as they are known: nullptr while not.
using KnownFields = std::function<const PluginFieldList*(size_t index)>;

// The index of the plugin list entry a token's plugin part means, or nothing.
using PluginLookup = std::function<std::optional<size_t>(const std::wstring& pluginPart)>;

// Judges a file-information line as the packer reads it: pieces between ";" (empty pieces
// are nothing to judge), each a token "@Mod=" field ["." unit] "@" plugin. The plugin part is
// a Name of the plugin list, ASCII case ignored, unless `lookup` says which entry it means;
// field and unit are compared as the plugin gives them.
FieldLineJudgement JudgeFieldLine(const std::wstring& line, const TPluginEntryArray& plugins, const KnownFields& known,
                                  const PluginLookup& lookup = {});

}  // namespace folivex
