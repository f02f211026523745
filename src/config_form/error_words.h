#pragma once
#include <exception>
#include <string>

#include "config_model/error.h"
#include "language_catalog/language_catalog.h"

namespace folivex {

// An error in the selected language: the text its kind is keyed by, around the file and the
// system's own reason, naming the setting that gave the file when one did.
std::wstring ErrorWords(const TLanguageCatalog& language, const Error& error);
// The same for anything a handler raised; an error that is not the model's shows its own text.
std::wstring ErrorWords(const TLanguageCatalog& language, std::exception_ptr error);

}  // namespace folivex
