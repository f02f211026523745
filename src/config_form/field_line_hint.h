#pragma once
#include <string>
#include <utility>
#include <vector>

#include "config_form/field_line_asker.h"
#include "config_model/main_config.h"
#include "language_catalog/language_catalog.h"
#include "wdx_host/field_line_check.h"

namespace folivex {

// What the hint under a file-information line says, in the selected language: the problem, or
// how many there are and the first few; which plugins are still being asked. Empty when the
// line is good.
std::wstring FieldLineHintText(const TLanguageCatalog& language, const FieldLineJudgement& judgement,
                               const TPluginEntryArray& plugins);

// The check of a line as the page shows it: the hint, every problem in full (one a line, for
// the hint's tooltip), and where the token of each problem stands in the line.
struct FieldLineReport {
    std::wstring hint;
    std::wstring full;
    std::vector<std::pair<size_t, size_t>> tokens;  // start and length, in the order of the problems
};

FieldLineReport CheckFieldLineReport(const void* client, const std::wstring& line, const TMainConfig& settings,
                                     FieldLineAsker& asker, const TLanguageCatalog& language);

// Judges the line with the fields the asker holds, asks it for those the line needs, and
// gives the hint; `client` tells this line from the others the asker serves.
std::wstring CheckFieldLine(const void* client, const std::wstring& line, const TMainConfig& settings, FieldLineAsker& asker,
                            const TLanguageCatalog& language);

}  // namespace folivex
