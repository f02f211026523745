#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config_model/main_config.h"
#include "config_model/scheme_store.h"
#include "language_catalog/language_catalog.h"
#include "language_catalog/translation_keys.h"
#include "tc_column_import/tc_column_import.h"
#include "ui/containers.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace folivex {

// What the program hands the window: its own folder and its command-line arguments (without
// the program's name). Tests set both.
struct TConfigFormInputs {
    std::wstring programFolder;
    std::vector<std::wstring> arguments;
};

// A file exists at the path (a folder does not count).
bool IsExistingFile(const std::wstring& path);

// The program's one window: four pages over a bottom button bar. Each page is built in its
// own file (general_page.cpp, template_page.cpp, import_page.cpp, wdx_page.cpp); the
// language row lives in language_page.cpp. Positions are written at 96 DPI as the layout
// states them; the window layer scales them.
class TConfigForm : public ui::Form {
public:
    TConfigForm(ui::Dialogs& dialogs, TConfigFormInputs inputs);
    ~TConfigForm() override;

    // Model objects, owned for the window's whole life.
    std::unique_ptr<TMainConfig> Settings;
    std::unique_ptr<TSchemeStore> SchemeStore;  // null until LoadConfiguration
    std::unique_ptr<TTCColumnImport> ColumnImporter;
    std::unique_ptr<TLanguageCatalog> LanguageCatalog;
    // The scheme last loaded into the template page's editors; empty for none.
    std::wstring CurrentSchemeName;

    const TConfigFormInputs& Inputs() const { return inputs_; }
    std::wstring SettingsFilePath() const;

    void BuildControls();
    void ArrangeControls();
    void LoadConfiguration();
    void SaveSettings();
    void OkClick();
    void CancelClick();
    void AboutClick();

    // Building operations; positions at 96 DPI relative to the parent's client area.
    ui::ScrollBox* AddScrollBox(ui::Page& page);
    ui::Label* AddLabel(ui::Container& parent, const std::wstring& caption, int left, int top, int width);
    ui::Edit* AddLabeledEdit(ui::Container& parent, const std::wstring& caption, int left, int top, int width);
    ui::Memo* AddMemo(ui::Container& parent, int left, int top, int width, int height);
    ui::Button* AddButton(ui::Container& parent, const std::wstring& caption, int left, int top, int width,
                          std::function<void()> onClick);
    ui::CheckBox* AddCheckBox(ui::Container& parent, const std::wstring& caption, int left, int top, int width,
                              std::function<void()> onClick = nullptr);

    // --- Frame -------------------------------------------------------------------------
    ui::Panel* BottomPanel = nullptr;
    ui::Button* OkButton = nullptr;      // Button1
    ui::Button* CancelButton = nullptr;  // Button2
    ui::Button* AboutButton = nullptr;   // Button3
    ui::PageControl* Pages = nullptr;
    ui::Page* GeneralPage = nullptr;   // TabSheet1
    ui::Page* TemplatePage = nullptr;  // TabSheet2
    ui::Page* ImportPage = nullptr;    // TabSheet3
    ui::Page* WdxPage = nullptr;       // no translation key
    ui::ScrollBox* GeneralBox = nullptr;
    ui::ScrollBox* TemplateBox = nullptr;
    ui::ScrollBox* ImportBox = nullptr;
    ui::ScrollBox* WdxBox = nullptr;

    // --- "Allgemein" ---------------------------------------------------------------------
    ui::ListBox* SchemeList = nullptr;
    ui::Button* EditSchemeButton = nullptr;    // Button4
    ui::Button* DeleteSchemeButton = nullptr;  // Button5
    ui::Label* CommentLabel = nullptr;
    ui::DropDownList* LanguageList = nullptr;
    ui::GroupBox* LanguageGroup = nullptr;
    // "Aktuelle Sprache:", "Übersetzer:", "E-Mail:", "Homepage:"
    std::array<ui::Label*, 4> LanguageValueLabels{};
    ui::GroupBox* WdxGroup = nullptr;
    ui::Edit* WdxFolderEdit = nullptr;
    ui::Button* WdxFolderButton = nullptr;
    ui::Edit* SchemeFileEdit = nullptr;
    ui::CheckBox* VerifyWdxCheck = nullptr;       // CheckBox12
    ui::Button* ScanNowButton = nullptr;          // Button10
    ui::CheckBox* RememberLastCheck = nullptr;    // CheckBox13
    ui::CheckBox* CheckBeforeSaveCheck = nullptr; // CheckBox14
    ui::CheckBox* AssocSchemExtCheck = nullptr;   // CheckBox15
    ui::CheckBox* MaskEditBoxCheck = nullptr;     // CheckBox21
    ui::Label* OnlineHelpLabel = nullptr;

    // --- "Vorlage" ------------------------------------------------------------------------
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

    // --- "Import" ----------------------------------------------------------------------
    ui::Edit* TcIniEdit = nullptr;
    ui::Button* TcIniButton = nullptr;
    ui::ListBox* ColumnSetList = nullptr;
    ui::Edit* ImportNameEdit = nullptr;
    ui::Button* ImportButton = nullptr;  // Button14
    ui::GroupBox* PreviewGroup = nullptr;
    std::array<ui::Edit*, 5> PreviewEdits{};  // "Davor" to "Danach"
    ui::Label* ImportNoteLabel = nullptr;

    // --- "WDX-Plugins" -----------------------------------------------------------------
    ui::ListBox* PluginListBox = nullptr;
    ui::Edit* PluginNameEdit = nullptr;
    ui::Edit* PluginFileEdit = nullptr;
    ui::Button* AddPluginButton = nullptr;     // "Hinzufügen/Aktualisieren"
    ui::Button* RemovePluginButton = nullptr;  // "Entfernen"
    ui::Button* ScanFolderButton = nullptr;    // "Ordner einlesen"
    ui::Button* CheckPluginButton = nullptr;   // "Auswahl prüfen"
    ui::Label* PluginStatusLabel = nullptr;    // outcome of the latest scan or check

    // --- Operations of the pages (each in its page's file) -------------------------------
    void BuildGeneralPage();
    void BuildTemplatePage();
    void BuildImportPage();
    void BuildWdxPage();
    // Scheme chooser and template page (template_page.cpp; "+" in field_dialog.cpp).
    void RefreshSchemeList();
    void ShowSelectedScheme();
    void EditSelectedScheme();
    void DeleteSelectedScheme();
    void LoadSchemeIntoEditors(const std::wstring& name);
    void ShowScheme(const TSchemeConfig& record);
    void CollectScheme(TSchemeConfig& record) const;
    void ClearAllEditors();
    void ClearInfoLine();
    void SaveCurrentScheme();
    void UpdateLineEditors();
    void SetEditorState(ui::Edit& editor, bool enabled);
    void EditComment(ui::MouseButton button, int x, int y);
    void InsertWdxField();
    // WDX plugins.
    void FillPluginList();
    void ShowSelectedPlugin();
    void AddOrUpdatePlugin();
    void RemoveSelectedPlugin();
    void ScanWdxFolder();
    void CheckSelectedPlugin();
    void BrowseWdxFolder();
    void ScanNowClick();
    // Import.
    void BrowseHostIni();
    void LoadColumnSets();
    void UpdateImportPreview();
    void ImportColumnSet();
    // Language.
    std::wstring LanguageFolder() const;
    void FillLanguageList();
    void ApplyLanguage();
    void ApplyTranslation();
    // The control of each row of kTranslationKeys, in the table's order.
    std::array<ui::Control*, kTranslationKeys.size()> TranslatedControls() const;

private:
    // The list box's selected index when it names an entry of PluginList, else -1.
    int SelectedPluginIndex() const;
    // Template page helpers.
    std::vector<ui::Edit*> LineEditors(size_t line) const;
    bool RefuseSchemeName(const std::wstring& name);
    void CopyCurrentComment(TSchemeConfig& record) const;

    TConfigFormInputs inputs_;
};

}  // namespace folivex
