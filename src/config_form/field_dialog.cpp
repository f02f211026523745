#include <algorithm>

#include "config_form/template_editor.h"
#include "config_form/text_rules.h"
#include "config_form/texts.h"
#include "wdx_host/isolated_check.h"

namespace folivex {
namespace {

// The window keeps painting and answering while a plugin is asked for its fields.
void WaitHandlingMessages(HANDLE process, DWORD milliseconds) {
    MsgWaitForMultipleObjectsEx(1, &process, milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    ui::ProcessPendingMessages();
}

std::wstring HintFor(const TLanguageCatalog& language, FieldListOutcome outcome) {
    switch (outcome) {
        case FieldListOutcome::Listed:
        case FieldListOutcome::Abandoned: return {};
        case FieldListOutcome::Missing: return Tr(language, keys::FieldsMissingHint);
        case FieldListOutcome::Foreign: return Tr(language, keys::FieldsForeignHint);
        case FieldListOutcome::NotLoadable: return Tr(language, keys::FieldsNotLoadableHint);
        case FieldListOutcome::Hung: return Tr(language, keys::FieldsHungHint);
        case FieldListOutcome::Crashed: return Tr(language, keys::FieldsCrashedHint);
        case FieldListOutcome::OverMemory: return Tr(language, keys::FieldsOverMemoryHint);
    }
    return {};
}

}  // namespace

// "+" beside line 5: the field dialog offers the known plugins and the chosen plugin's own
// fields; OK appends the field reference token "@Mod=" field "@" plugin to the line, tokens
// separated by ";". Cancel, Escape and closing insert nothing.
void TemplateEditor::InsertWdxField() {
    const TPluginEntryArray& plugins = settings_.PluginList;
    if (plugins.empty()) {
        form_.Inform(Tr(language_, keys::NoPluginsMessage));
        return;
    }
    const auto known = [&plugins](const std::wstring& name) {
        return std::find_if(plugins.begin(), plugins.end(),
                            [&name](const TPluginEntry& entry) { return SameTextAscii(entry.Name, name); });
    };
    ui::FieldRequest request;
    request.title = Tr(language_, keys::FieldTitle);
    request.pluginPrompt = Tr(language_, keys::FieldPluginPrompt);
    request.fieldPrompt = Tr(language_, keys::FieldNamePrompt);
    for (const TPluginEntry& entry : plugins) request.plugins.push_back(entry.Name);
    request.initialField = L"Field";
    request.askingHint = Tr(language_, keys::FieldsAskingHint);
    request.ok = Tr(language_, keys::InputOk);
    request.cancel = Tr(language_, keys::InputCancel);
    // A name that is no known plugin has no file to ask.
    request.offerFor = [&](const std::wstring& name, const std::function<bool()>& stillWanted) {
        const auto entry = known(name);
        if (entry == plugins.end()) return ui::FieldOffer{};
        const PluginFieldList list = fieldCache_.Fields(settings_.FileName, settings_.ResolvePath(entry->Path),
                                                        WaitHandlingMessages, stillWanted);
        return ui::FieldOffer{FieldEntries(list.fields), HintFor(language_, list.outcome)};
    };
    const std::optional<ui::FieldChoice> choice = form_.GetDialogs().FieldBox(form_.Handle(), request);
    // A window that began to close while the box was open takes nothing from it.
    if (!choice || !guard_.GoesOn()) return;
    const auto entry = known(choice->plugin);
    const std::wstring plugin = entry != plugins.end() ? entry->Name : choice->plugin;
    if (plugin.empty() || choice->field.empty()) return;

    ui::Memo& info = *LineMemos[4];
    std::wstring text = info.Text();
    if (!text.empty() && text.back() != L';') text += L';';
    info.SetText(text + L"@Mod=" + choice->field + L"@" + plugin);
}

}  // namespace folivex
