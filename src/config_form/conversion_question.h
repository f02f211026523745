#pragma once
#include <functional>

#include "config_form/close_guard.h"
#include "language_catalog/language_catalog.h"
#include "ui/form.h"

namespace folivex {

// Runs a save of the model. When the model refuses it because the file would change beyond
// the edit (its encoding, characters Windows-1252 lacks, content that read as nothing, bytes that are
// no text), asks
// the user whether to convert and, on Yes, runs the same save once more with that consent.
// On No the refusal passes on to the error display: nothing was written. False when the
// window began to close while it asked: nothing was written and the caller stops too.
[[nodiscard]] bool SaveAskingToConvert(ui::Form& form, const TLanguageCatalog& language, const CloseGuard& guard,
                         const std::function<void()>& save);

}  // namespace folivex
