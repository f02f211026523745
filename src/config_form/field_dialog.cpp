#include <algorithm>

#include "config_form/template_editor.h"
#include "config_form/text_rules.h"
#include "config_form/texts.h"

namespace folivex {

// "+" beside line 5: asks for a plugin (only when there is a choice) and a field, and appends
// the field reference token "@Mod=" field "@" plugin to the line, tokens separated by ";".
void TemplateEditor::InsertWdxField() {
    const TPluginEntryArray& plugins = settings_.PluginList;
    ui::Dialogs& dialogs = form_.GetDialogs();
    if (plugins.empty()) {
        form_.Inform(Tr(language_, keys::NoPluginsMessage));
        return;
    }
    std::wstring plugin = plugins.front().Name;
    if (plugins.size() >= 2) {
        const std::wstring typed = dialogs.InputBox(
            form_.Handle(),
            AskFor(language_, Tr(language_, keys::FieldTitle), Tr(language_, keys::FieldPluginPrompt), plugin));
        const auto known = std::find_if(plugins.begin(), plugins.end(),
                                        [&typed](const TPluginEntry& entry) { return SameTextAscii(entry.Name, typed); });
        plugin = known != plugins.end() ? known->Name : typed;
    }
    const std::wstring field = dialogs.InputBox(
        form_.Handle(),
        AskFor(language_, Tr(language_, keys::FieldTitle), Tr(language_, keys::FieldNamePrompt), L"Field"));
    if (plugin.empty() || field.empty()) return;

    ui::Memo& info = *LineMemos[4];
    std::wstring text = info.Text();
    if (!text.empty() && text.back() != L';') text += L';';
    info.SetText(text + L"@Mod=" + field + L"@" + plugin);
}

}  // namespace folivex
