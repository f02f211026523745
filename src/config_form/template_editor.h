#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config_form/builder.h"
#include "config_form/general_options.h"
#include "config_model/main_config.h"
#include "config_model/scheme_store.h"
#include "language_catalog/language_catalog.h"
#include "wdx_host/field_cache.h"

namespace folivex {

// The "Vorlage" page: the editors of one scheme, saving it, its comment, and the field
// dialog of "+" (field_dialog.cpp). Knows the scheme last loaded into its editors.
class TemplateEditor {
public:
    // schemeStore is the form's, replaced on every load of the settings; refreshSchemeList
    // shows the stored schemes anew after a save.
    TemplateEditor(ui::Form& form, TMainConfig& settings, const std::unique_ptr<TSchemeStore>& schemeStore,
                   const TLanguageCatalog& language, const GeneralOptions& options, std::function<void()> refreshSchemeList);

    void Build(ui::Container& parent);
    void Arrange();

    // The scheme last loaded into the editors; empty for none.
    const std::wstring& CurrentSchemeName() const { return currentSchemeName_; }
    void SetCurrentSchemeName(const std::wstring& name) { currentSchemeName_ = name; }

    void LoadSchemeIntoEditors(const std::wstring& name);
    // The record in the editors under that name.
    void ShowNamedScheme(const std::wstring& name, const TSchemeConfig& record);
    void ShowScheme(const TSchemeConfig& record);
    void CollectScheme(TSchemeConfig& record) const;
    // The comment stored for the current scheme goes with a record written from the editors.
    void CopyCurrentComment(TSchemeConfig& record) const;
    void ClearAllEditors();
    void ClearInfoLine();
    void SaveCurrentScheme();
    void UpdateLineEditors();
    void SetEditorState(ui::Edit& editor, bool enabled);
    void EditComment(ui::MouseButton button, int x, int y);
    void InsertWdxField();

    // Memos of lines 1 to 8 in row order; line 5 ("5. Dateiinformation:") is index 4.
    std::array<ui::Memo*, 8> LineMemos{};
    ui::Button* InsertFieldButton = nullptr;  // "+"
    ui::Button* ClearInfoButton = nullptr;    // Button7
    ui::Edit* SchemeNameEdit = nullptr;  // "Name der Vorlage:"; a right click edits the comment
    ui::Edit* ExtensionEdit = nullptr;   // "Zieldateiendung:"
    // The twelve line check boxes in the order of the Use letters "abcdefkghijl": lines 1 to 8
    // (CheckBox1 to CheckBox6, CheckBox19, CheckBox7), "Feldtrenner:" (CheckBox8), "Nur Dateien
    // dieses Typs:" (CheckBox16), "Zeichenfolge" (CheckBox17), "Rekursionstiefe begrenzen auf"
    // (CheckBox20).
    std::array<ui::CheckBox*, 12> LineChecks{};
    ui::Edit* DividerEdit = nullptr;         // "Feldtrenner:"
    ui::Edit* ExtensionListEdit = nullptr;   // "Nur Dateien dieses Typs:"
    ui::Edit* AdditionalTextEdit = nullptr;  // "Zeichenfolge"
    ui::Edit* IntervalEdit = nullptr;        // "hinzufügen alle" … "Zeilen"
    ui::Edit* DepthEdit = nullptr;           // … "Ebenen"
    ui::CheckBox* AddCounterCheck = nullptr;  // CheckBox9
    ui::Edit* CounterLengthEdit = nullptr;
    ui::RadioButton* CounterStartRadio = nullptr;  // Radio1 "am Zeilenanfang"
    ui::RadioButton* CounterEndRadio = nullptr;    // Radio2 "am Zeilenende"
    ui::CheckBox* StrReplaceCheck = nullptr;       // CheckBox18
    ui::Edit* ReplaceFromEdit = nullptr;
    ui::Edit* ReplaceToEdit = nullptr;
    ui::CheckBox* DoNotWriteEmptyCheck = nullptr;  // CheckBox10
    ui::CheckBox* SaveErrorLogCheck = nullptr;     // CheckBox11
    ui::Button* SaveSchemeButton = nullptr;        // Button6
    ui::Button* ClearAllButton = nullptr;          // Button8

    // Warns and gives true for a name the scheme file cannot hold.
    bool RefuseSchemeName(const std::wstring& name);

private:
    std::vector<ui::Edit*> LineEditors(size_t line) const;

    ui::Form& form_;
    TMainConfig& settings_;
    const std::unique_ptr<TSchemeStore>& schemeStore_;
    const TLanguageCatalog& language_;
    const GeneralOptions& options_;
    std::function<void()> refreshSchemeList_;
    ui::Container* box_ = nullptr;
    std::wstring currentSchemeName_;
    PluginFieldCache fieldCache_;  // the fields plugins gave, for the window's life
};

// The scheme "OK" hands over; the scheme list never shows it.
inline constexpr wchar_t kRunScheme[] = L"RunTemp";

}  // namespace folivex
