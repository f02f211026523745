/*
 * Sets up the files a test starts from, reads schemes back through a new store so that a result
 * comes from disk and not from the window, and drains the message queue after a click so that its
 * effects are there when the test looks.
 */
#include "template_fixture.h"

namespace folivex::test {

TConfigForm& TemplateWindow::Start(const std::string& mainLines, const std::string& schemes) {
    WriteBytes(SettingsPath(), "[Main]\r\n" + mainLines);
    // An empty string writes no Scheme.ini, not an empty one.
    if (!schemes.empty()) WriteBytes(SchemePath(), schemes);
    return harness.Start();
}

TSchemeConfig TemplateWindow::Stored(const std::wstring& name) const {
    TSchemeConfig record;
    EXPECT_TRUE(TSchemeStore(SchemePath()).LoadScheme(name, record)) << Narrow(name) << " is not stored";
    return record;
}

bool TemplateWindow::IsStored(const std::wstring& name) const { return TSchemeStore(SchemePath()).SchemeExists(name); }

std::vector<std::wstring> TemplateWindow::ListItems() {
    std::vector<std::wstring> items;
    const ui::ListBox& list = *harness.Form().Chooser().SchemeList;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.Item(i));
    return items;
}

void Press(ui::Button& button) {
    button.Click();
    ui::ProcessPendingMessages();
}

void Toggle(ui::CheckBox& box) {
    box.Click();
    ui::ProcessPendingMessages();
}

}  // namespace folivex::test
