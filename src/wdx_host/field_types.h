#pragma once
#include <string>
#include <vector>

namespace folivex {

// The type ContentGetSupportedField gives a field, as the content-plugin interface numbers it.
// A plugin may answer any number; one not named here is a field without units.
enum class FieldType : int {
    NoMoreFields = 0,
    Numeric32 = 1,
    Numeric64 = 2,
    NumericFloating = 3,
    Date = 4,
    Time = 5,
    Boolean = 6,
    MultipleChoice = 7,
    String = 8,
    FullText = 9,
    DateTime = 10,
    WideString = 11,
};

// Units belong to the number types. A multiple-choice field's second string holds its choices,
// which are values, not units; for the other types that string means nothing.
constexpr bool HasUnits(FieldType type) {
    return type == FieldType::Numeric32 || type == FieldType::Numeric64 || type == FieldType::NumericFloating;
}

// One field a plugin names, as it reports it.
struct PluginField {
    std::wstring name;
    std::wstring units;  // "|"-separated: a number field's units, a multiple-choice field's choices
    FieldType type = FieldType::String;
};

// The units a field offers, in the plugin's order, empty pieces left out; none unless HasUnits.
std::vector<std::wstring> FieldUnits(const PluginField& field);

}  // namespace folivex
