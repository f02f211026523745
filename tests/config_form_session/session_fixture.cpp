/*
 * Sets up the two-scheme window for the session tests and drives it through real window messages,
 * handling what is pending before the test looks at the result.
 */
#include "session_fixture.h"

#include "ui/field_box.h"

namespace folivex::test {

// The order counts: with the empty entry at list index 0, tests pick Alpha as 1 and Beta as 2.
const std::string kTwoSchemes =
    "[Alpha]\r\nUse=ae\r\nHeader=Head\r\nWdxInfo=@Mod=size@a.wdx\r\nDisplayComment=Alpha comment\r\n"
    "[Beta]\r\nUse=a\r\nHeader=Beta head\r\n";

TConfigForm& SessionWindow::StartOn(const std::string& mainLines) {
    WriteBytes(harness.Dir() / L"wincmd.ini",
               "[CustomFields]\r\nTitles=Cols\r\nWidths1=100\r\nContents1=[=tc.size]\r\n");
    // mainLines must end in a line break, or the [PluginList] header would run into its last line.
    return Start("TCIni=wincmd.ini\r\n" + mainLines + "[PluginList]\r\na.wdx=a.wdx\r\n", kTwoSchemes);
}

std::string SessionWindow::Files() const {
    return ReadBytes(SettingsPath()) + "\n--- schemes ---\n" + ReadBytes(SchemePath());
}

void CloseFromOutside(TConfigForm& f) {
    PostMessageW(f.Handle(), WM_CLOSE, 0, 0);
    // Posting only queues the close; this handles it before the caller checks the window.
    ui::ProcessPendingMessages();
}

void TypeInto(ui::Edit& edit, const std::wstring& text) {
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(edit.Handle()));
    // Equal start and end select nothing, so the replacement inserts: after "Head" both are 4.
    SendMessageW(edit.Handle(), EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(edit.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    ui::ProcessPendingMessages();
}

std::wstring Caption(const TConfigForm& f) {
    wchar_t text[256] = {};
    GetWindowTextW(f.Handle(), text, 256);
    return text;
}

std::wstring UnsavedQuestion(const std::wstring& name) {
    return L"Die Vorlage \u201E" + name + L"\u201C wurde geändert. Die Änderungen speichern?";
}

void ScriptFieldInsertion(ScriptedDialogs& dialogs, const std::wstring& field) {
    // The field is captured by value because the box opens after this function has returned.
    dialogs.ExpectFieldBox([field](ui::FieldBox& box) {
        box.FieldCombo->SetText(field);
        box.OkButton->Click();
    });
}

}  // namespace folivex::test
