#pragma once
#include <string>

#include "config_model/stored_name.h"
#include "language_catalog/language_catalog.h"
#include "ui/form.h"

namespace folivex {

// The warning, in the window's language, for a scheme name (a section) or a plugin name (a
// key) that the file cannot hold, worded from what the rule found; empty when it can.
std::wstring NameWarning(const TLanguageCatalog& language, const std::wstring& name, NameRole role);

// Shows that warning and gives true when the name cannot be stored.
bool WarnUnstorableName(ui::Form& form, const TLanguageCatalog& language, const std::wstring& name, NameRole role);

}  // namespace folivex
