#pragma once
// The window started on a settings file and a scheme file written by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_model/scheme_store.h"
#include "form_harness.h"

namespace folivex::test {

class TemplateWindow {
public:
    // Writes "[Main]" with the given lines as Folivex.ini and, when given, Scheme.ini beside
    // it, then starts the window on them.
    TConfigForm& Start(const std::string& mainLines, const std::string& schemes = {});

    std::wstring SchemePath() const { return harness.Dir() / L"Scheme.ini"; }
    std::wstring SettingsPath() const { return harness.DefaultSettingsPath(); }
    // The scheme as a fresh store reads it from the file; fails the test when it is missing.
    TSchemeConfig Stored(const std::wstring& name) const;
    bool IsStored(const std::wstring& name) const;
    std::vector<std::wstring> ListItems();
    ScriptedDialogs& Dialogs() { return harness.Dialogs(); }

    FormHarness harness;
};

// Clicks a button and lets the window handle what the click queued.
void Press(ui::Button& button);
void Toggle(ui::CheckBox& box);

}  // namespace folivex::test
