#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config_form/builder.h"
#include "config_form/close_guard.h"
#include "config_form/field_line_asker.h"
#include "config_form/feature.h"
#include "config_form/general_options.h"
#include "config_form/page_switcher.h"
#include "config_form/scheme_session.h"
#include "config_model/main_config.h"
#include "language_catalog/language_catalog.h"
#include "wdx_host/field_cache.h"

namespace folivex {

// The "Vorlage" page: the editors of one scheme, saving it and its comment
// (template_saving.cpp), and the field dialog of "+" (field_dialog.cpp). What scheme the editors hold, and whether they differ from
// it, is the session's.
class TemplateEditor : public Feature {
public:
    TemplateEditor(const FeatureContext& shared, ui::Container& box, const GeneralOptions& options);

    void Build() override;
    void Describe(ui::Layout& page) override;

    // The scheme last loaded into the editors; empty for none.
    const std::wstring& CurrentSchemeName() const { return session_.Name(); }

    // What plugins answered, and whether each could be loaded (the WDX page tells its checks).
    PluginFieldCache& FieldCache() { return fieldCache_; }

    void LoadSchemeIntoEditors(const std::wstring& name);
    // A stored scheme got a new name: the name typed for it follows, its edits stay.
    void SchemeRenamed(const std::wstring& name, const std::wstring& newName);
    // The record in the editors under that name, as loaded.
    void ShowNamedScheme(const std::wstring& name, const TSchemeConfig& record);
    void ShowScheme(const TSchemeConfig& record);
    void CollectScheme(TSchemeConfig& record) const;
    void ClearAllEditors();
    void ClearInfoLine();
    // Who asked for the save: the button keeps its overwrite question and its box; a "Yes"
    // to the unsaved-edits question is the one question of that save, and what the user
    // asked for (a close, another scheme) follows at once.
    enum class SaveAsked { ByButton, ByUnsavedQuestion };
    // "Vorlage speichern"; true only when the file now holds the scheme.
    [[nodiscard]] bool SaveCurrentScheme(SaveAsked asked = SaveAsked::ByButton);
    // The page in front, the focus on the scheme's name.
    void ShowPage();

    // Before the editors' content is replaced or discarded: true when that may happen (they
    // hold nothing unsaved, or the user saved them or let them go); false when they stay.
    [[nodiscard]] bool SettleUnsavedEdits();
    // The editors differ from the scheme as loaded or saved last.
    bool HasUnsavedEdits() const;
    // Tells the session what the editors hold now (after the user or a dialog changed them).
    void EditorsChanged();
    void UpdateLineEditors();
    void SetEditorState(ui::Edit& editor, bool enabled);
    void EditComment(ui::MouseButton button, int x, int y);
    // The comment box for the typed name (a right click, Shift+F10, the context-menu key).
    void AskAndSaveComment();
    void InsertWdxField();
    // Judges line 5 against the plugins' own fields and shows what is wrong under it.
    void CheckFieldLine();
    // The hint for another file-information line (the import's), judged the same way.
    std::wstring FieldLineHintFor(const void* client, const std::wstring& line);
    void SelectProblemToken();
    // After plugins told their fields: lines judged elsewhere may be judged anew.
    std::function<void()> onFieldsAnswered;

    // Memos of lines 1 to 8 in row order; line 5 ("5. Dateiinformation:") is index 4.
    std::array<ui::Memo*, 8> LineMemos{};
    ui::Button* InsertFieldButton = nullptr;  // "+"
    ui::Button* ClearInfoButton = nullptr;
    ui::Label* FieldLineHint = nullptr;  // under line 5: what is wrong with its tokens; empty when nothing
    ui::Edit* SchemeNameEdit = nullptr;  // "Name der Vorlage:"; its context menu edits the comment
    ui::Edit* ExtensionEdit = nullptr;   // "Zieldateiendung:"
    ui::Label* ExtensionLabel = nullptr;
    // The twelve line check boxes in the order of the Use letters "abcdefkghijl": lines 1 to 8
    // (CheckBox1 to CheckBox6, CheckBox19, CheckBox7), "Feldtrenner:" (CheckBox8), "Nur Dateien
    // dieses Typs:" (CheckBox16), "Zeichenfolge" (CheckBox17), "Rekursionstiefe begrenzen auf"
    // (CheckBox20).
    std::array<ui::CheckBox*, 12> LineChecks{};
    ui::Edit* DividerEdit = nullptr;         // "Feldtrenner:"
    ui::Edit* ExtensionListEdit = nullptr;   // "Nur Dateien dieses Typs:"
    ui::Edit* AdditionalTextEdit = nullptr;  // "Zeichenfolge"
    ui::Edit* IntervalEdit = nullptr;        // "hinzufügen alle" … "Zeilen"
    ui::Label* AddEveryLabel = nullptr;      // "hinzufügen alle"
    ui::Label* LinesLabel = nullptr;         // "Zeilen"
    ui::Edit* DepthEdit = nullptr;           // … "Ebenen"
    ui::CheckBox* AddCounterCheck = nullptr;
    ui::Edit* CounterLengthEdit = nullptr;
    ui::RadioButton* CounterStartRadio = nullptr;
    ui::RadioButton* CounterEndRadio = nullptr;
    ui::CheckBox* StrReplaceCheck = nullptr;
    ui::Edit* ReplaceFromEdit = nullptr;
    ui::Edit* ReplaceToEdit = nullptr;
    ui::CheckBox* DoNotWriteEmptyCheck = nullptr;
    ui::CheckBox* SaveErrorLogCheck = nullptr;
    ui::Button* SaveSchemeButton = nullptr;
    ui::Button* ClearAllButton = nullptr;

private:
    std::vector<ui::Edit*> LineEditors(size_t line) const;

    ui::Form& form_;
    ui::Container& box_;
    TMainConfig& settings_;
    SchemeSession& session_;
    bool askingComment_ = false;  // the comment box is open
    const CloseGuard& guard_;
    const TLanguageCatalog& language_;
    const GeneralOptions& options_;
    PageSwitcher& pages_;
    bool built_ = false;
    // Captions the layout places; no other code reads them.
    ui::Label* nameLabel_ = nullptr;
    ui::Label* levelsLabel_ = nullptr;
    ui::Label* replaceByLabel_ = nullptr;
    ui::Label* replaceLabel_ = nullptr;
    // What the editors show while their page is not built yet.
    struct HeldScheme {
        std::wstring name;
        TSchemeConfig record;
        bool masked = false;  // "ausgrauen" was on
    };
    std::optional<HeldScheme> held_;
    bool showing_ = false;  // the editors are being filled: one report when they are full
    PluginFieldCache fieldCache_;  // the fields plugins gave, for the window's life
    FieldLineAsker lineAsker_{form_, fieldCache_};  // ends before the cache it asks through
    TPluginEntryArray checkedPlugins_;  // the plugin list line 5 was last judged against
    std::vector<std::pair<size_t, size_t>> problemTokens_;  // where the hint's problems stand in line 5
    size_t nextProblem_ = 0;                                 // the one a click on the hint selects
};

}  // namespace folivex
