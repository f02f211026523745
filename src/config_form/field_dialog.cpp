#include <algorithm>
#include <cstdio>

#include "config_form/template_editor.h"
#include "config_form/text_rules.h"
#include "config_form/texts.h"
#include "config_model/paths.h"
#include "ui/input_hold.h"
#include "ui/pumped_wait.h"
#include "wdx_host/field_entries.h"
#include "wdx_host/isolated_check.h"
#include "wdx_host/plugin_twin.h"
#include "wdx_host/token_name.h"

namespace folivex {
namespace {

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

// A character as the user can tell it: itself in quotes, or its code where it shows nothing.
std::wstring Shown(const TokenNameCheck& check) {
    if (check.fault != TokenNameFault::Control) return std::wstring(1, check.offending);
    wchar_t code[8];
    std::swprintf(code, 8, L"U+%04X", static_cast<unsigned>(check.offending));
    return code;
}

std::wstring Listed(const std::vector<TokenNameCheck>& reasons) {
    std::wstring text;
    for (const TokenNameCheck& reason : reasons) {
        const std::wstring shown = Shown(reason);
        text += (text.empty() ? L"" : L", ") +
                (reason.fault == TokenNameFault::Control ? shown : L"\u201E" + shown + L"\u201C");
    }
    return text;
}

// Why a typed name cannot go into a token, named by its subject; empty when it can.
std::wstring TokenRefusal(const TLanguageCatalog& language, const TranslationKey& subject, const std::wstring& name) {
    const TokenNameCheck check = CheckTokenName(name);
    const TranslationKey* rule = nullptr;
    switch (check.fault) {
        case TokenNameFault::None:
        case TokenNameFault::Empty: return {};  // an empty text inserts nothing, and says nothing
        case TokenNameFault::Reserved: rule = &keys::TokenReservedRule; break;
        case TokenNameFault::Control: rule = &keys::TokenControlRule; break;
        case TokenNameFault::NotWindows1252: rule = &keys::TokenCodePageRule; break;
    }
    return Tr(language, *rule, {Tr(language, subject, name), Shown(check)});
}

std::wstring Sentences(std::initializer_list<std::wstring> parts) {
    std::wstring text;
    for (const std::wstring& part : parts)
        if (!part.empty()) text += (text.empty() ? L"" : L" ") + part;
    return text;
}

}  // namespace

// "+" beside line 5: the field dialog offers the known plugins and the chosen plugin's own
// fields; OK appends the field reference token "@Mod=" field "@" plugin to the line, tokens
// separated by ";". Cancel, Escape and closing insert nothing. Only names a token can hold
// are offered or taken.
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
    // The file whose fields a name offers: in the x64 build name.wdx's twin name.wdx64.
    PluginTwins twins(plugins, kBuild64, [this](const std::wstring& path) { return settings_.ResolvePath(path); },
                      IsExistingFile);
    const auto fileOf = [&](const std::wstring& name) -> std::optional<std::wstring> {
        const std::optional<size_t> index = twins.Find(name);
        if (!index) return std::nullopt;
        return settings_.ResolvePath(twins.Entries()[*index].Path);
    };
    ui::FieldRequest request;
    request.title = Tr(language_, keys::FieldTitle);
    request.pluginPrompt = Tr(language_, keys::FieldPluginPrompt);
    request.fieldPrompt = Tr(language_, keys::FieldNamePrompt);
    int pluginsLeftOut = 0;
    std::vector<TokenNameCheck> pluginReasons;
    for (const TPluginEntry& entry : plugins) {
        const TokenNameCheck check = CheckTokenName(entry.Name);
        if (check.Ok()) {
            request.plugins.push_back(entry.Name);
            const std::optional<bool> loadable = fieldCache_.Loadable(fileOf(entry.Name).value_or(settings_.ResolvePath(entry.Path)));
            request.pluginItems.push_back(loadable == false ? Tr(language_, keys::NotLoadableMark, entry.Name) : L"");
            continue;
        }
        ++pluginsLeftOut;
        if (std::none_of(pluginReasons.begin(), pluginReasons.end(),
                         [&](const TokenNameCheck& seen) { return seen.offending == check.offending; }))
            pluginReasons.push_back(check);
    }
    const std::wstring pluginNote =
        pluginsLeftOut ? Tr(language_, keys::PluginsLeftOutHint, {std::to_wstring(pluginsLeftOut), Listed(pluginReasons)})
                       : L"";
    request.fieldCue = Tr(language_, keys::FieldCue);
    request.askingHint = Tr(language_, keys::FieldsAskingHint);
    request.ok = Tr(language_, keys::InputOk);
    request.cancel = Tr(language_, keys::InputCancel);
    // A name that is no known plugin has no file to ask.
    request.offerFor = [&](const std::wstring& name, const std::function<bool()>& stillWanted) {
        const std::optional<std::wstring> file = fileOf(name);
        if (!file) return ui::FieldOffer{{}, pluginNote};
        // No input while the plugin is asked: the box is open, so a close waits for it anyway.
        const ui::InputHold busy;
        // A close of the box meanwhile ends the question at its next look.
        const PluginFieldList list = fieldCache_.Fields(settings_.FileName, *file, ui::WaitHandlingMessages,
                                                        [&] { return stillWanted() && !ui::InputHold::CloseKept(); });
        const FieldEntryList offered = FieldEntries(list.fields);
        const std::wstring leftOut =
            offered.leftOut ? Tr(language_, keys::FieldsLeftOutHint, {std::to_wstring(offered.leftOut), Listed(offered.reasons)})
                            : L"";
        return ui::FieldOffer{offered.entries, Sentences({HintFor(language_, list.outcome), leftOut,
                                                          list.more ? Tr(language_, keys::FieldsMoreHint) : L"",
                                                          pluginNote})};
    };
    request.refusal = [&](const std::wstring& plugin, const std::wstring& field) {
        const auto entry = known(plugin);
        const std::wstring why = TokenRefusal(language_, keys::PluginNameSubject, entry != plugins.end() ? entry->Name : plugin);
        return why.empty() ? TokenRefusal(language_, keys::FieldNameSubject, field) : why;
    };
    const std::optional<ui::FieldChoice> choice = form_.GetDialogs().FieldBox(form_.Handle(), request);
    // A window that began to close while the box was open takes nothing from it.
    if (!choice || !guard_.GoesOn()) return;
    const auto entry = known(choice->plugin);
    const std::wstring plugin = entry != plugins.end() ? entry->Name : choice->plugin;
    if (plugin.empty() || choice->field.empty()) return;
    // Whatever box answered, only what a token can hold reaches the line.
    if (!CheckTokenName(plugin).Ok() || !CheckTokenName(choice->field).Ok()) return;

    ui::Memo& info = *LineMemos[4];
    std::wstring text = info.Text();
    if (!text.empty() && text.back() != L';') text += L';';
    info.SetText(text + L"@Mod=" + choice->field + L"@" + plugin);
}

}  // namespace folivex
