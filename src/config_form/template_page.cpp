/*
 * Shows one scheme in the editors of the "Vorlage" page, reads it back, and runs the scheme list
 * that picks it. A scheme travels as a TSchemeConfig: LoadScheme fills the record, ShowScheme
 * spreads it over the editors, CollectScheme gathers it again and SaveScheme writes it.
 * CurrentSchemeName ties the editors to a stored scheme and is empty when they belong to none; it
 * also decides whose comment goes along with a save. CollectScheme reads no comment, so whoever
 * saves adds it afterwards. OkClick writes the editors under a reserved name, then saves the
 * settings and closes.
 */
#include <algorithm>
#include <string>

#include "config_form/config_form.h"
#include "config_form/text_rules.h"
#include "config_model/ini_document.h"
#include "language_catalog/translation_keys.h"

namespace folivex {
namespace {

// One letter per line check box, in check box order; the directory line (7th) has "k" and
// the footer (8th) "g".
constexpr wchar_t kUseLetters[] = L"abcdefkghijl";
// The -1 leaves out the terminating null. ShowScheme and CollectScheme use one index for both
// arrays, so a check box without a letter of its own has to stop the build here.
static_assert(std::size(kUseLetters) - 1 == std::tuple_size_v<decltype(TConfigForm::LineChecks)>);
// The scheme "OK" hands over; the list never shows it.
constexpr wchar_t kRunScheme[] = L"RunTemp";

std::wstring NumberText(std::int32_t value) { return std::to_wstring(value); }

}  // namespace

// The "Vorlage" page, in tab order: row by row, each line's check box before its editors.
void TConfigForm::BuildTemplatePage() {
    ui::ScrollBox& t = *TemplateBox;
    SchemeNameEdit = AddLabeledEdit(t, L"Name der Vorlage:", 12, 12, 390);
    SchemeNameEdit->onMouseDown = [this](ui::MouseButton button, int x, int y) { EditComment(button, x, y); };
    ExtensionEdit = AddLabeledEdit(t, L"Zieldateiendung:", 590, 12, 120);

    const wchar_t* lineCaptions[] = {L"1. Kopfzeile:", L"2. Davor:",  L"3. Dateiname:",       L"4. Dazwischen:",
                                     L"5. Dateiinformation:", L"6. Danach:", L"7. Verzeichniszeile:", L"8. Fußzeile:"};
    // The index is also the position of the row's Use letter and the key LineEditors takes, so it
    // must not change when rows are moved on the page.
    auto addLineCheck = [this, &t](size_t index, const wchar_t* caption, int top) {
        LineChecks[index] = AddCheckBox(t, caption, 12, top, 190, [this] { UpdateLineEditors(); });
    };
    for (size_t line = 0; line < LineMemos.size(); ++line) {
        const int top = 52 + 44 * static_cast<int>(line);
        addLineCheck(line, lineCaptions[line], top);
        if (line == 4) {
            // Narrower than the other memos to leave room for two buttons: it ends at 775, and the
            // second button ends at 827 + 78 = 905, the same right edge as the full memos (205 +
            // 700).
            LineMemos[line] = AddMemo(t, 205, top, 570, 38);
            InsertFieldButton = AddButton(t, L"+", 780, top + 2, 42, [this] { InsertWdxField(); });
            ClearInfoButton = AddButton(t, L"Leeren!", 827, top + 2, 78, [this] { ClearInfoLine(); });
        } else {
            LineMemos[line] = AddMemo(t, 205, top, 700, 38);
        }
    }

    // These two edits stand where a labelled edit at left 45 puts its edit; its empty label
    // is left out, since a label window there would paint over the check box's caption.
    addLineCheck(8, L"Feldtrenner:", 404);
    DividerEdit = Make<ui::Edit>(t, 205, 404, 250, 25);
    addLineCheck(9, L"Nur Dateien dieses Typs:", 438);
    ExtensionListEdit = Make<ui::Edit>(t, 205, 438, 250, 25);
    addLineCheck(10, L"Zeichenfolge", 472);
    AdditionalTextEdit = Make<ui::Edit>(t, 205, 472, 350, 25);
    AddLabel(t, L"hinzufügen alle", 565, 472, 90);
    IntervalEdit = Make<ui::Edit>(t, 655, 472, 55, 25);
    AddLabel(t, L"Zeilen", 715, 472, 65);
    addLineCheck(11, L"Rekursionstiefe begrenzen auf", 506);
    DepthEdit = Make<ui::Edit>(t, 205, 506, 55, 25);
    AddLabel(t, L"Ebenen", 270, 506, 65);

    AddCounterCheck = AddCheckBox(t, L"X-stelligen Zähler hinzufügen:", 12, 540, 250);
    CounterLengthEdit = Make<ui::Edit>(t, 265, 540, 45, 25);
    CounterStartRadio = Make<ui::RadioButton>(t, L"am Zeilenanfang", 330, 540, 160, 25, true);
    CounterEndRadio = Make<ui::RadioButton>(t, L"am Zeilenende", 500, 540, 160, 25, false);
    StrReplaceCheck = AddCheckBox(t, L"Bei jedem Pluginaufruf", 12, 574, 210);
    ReplaceFromEdit = Make<ui::Edit>(t, 225, 574, 45, 25);
    AddLabel(t, L"durch", 280, 574, 45);
    ReplaceToEdit = Make<ui::Edit>(t, 330, 574, 45, 25);
    AddLabel(t, L"ersetzen (nur 1 Zeichen als ASCII-Code!)", 385, 574, 330);
    DoNotWriteEmptyCheck =
        AddCheckBox(t, L"Ignorieren von Zeilen mit ausschließlich leeren WDX-Rückgabewerten", 12, 608, 720);
    SaveErrorLogCheck = AddCheckBox(
        t, L"Protokolldatei im Zielverzeichnis für fehlerhaft abgearbeitete Dateien anlegen", 12, 637, 760);

    SaveSchemeButton = AddButton(t, L"Vorlage speichern", 550, 677, 165, [this] { SaveCurrentScheme(); });
    ClearAllButton = AddButton(t, L"Alles leeren!", 730, 677, 165, [this] { ClearAllEditors(); });
}

// --- Scheme chooser on "Allgemein" ----------------------------------------------------------

void TConfigForm::RefreshSchemeList() {
    std::vector<std::wstring> names = SchemeStore->ListSchemes();
    const auto runScheme = std::find_if(names.begin(), names.end(),
                                        [](const std::wstring& name) { return SameTextAscii(name, kRunScheme); });
    // Only the first: the program itself never writes more than one.
    if (runScheme != names.end()) names.erase(runScheme);

    SchemeList->BeginUpdate();
    SchemeList->Clear();
    // Entry 0 stands for no scheme and the names start at index 1; the methods below therefore
    // take an entry as a name only when its index is above 0.
    SchemeList->Add(LanguageCatalog->LookupText(kEmptySchemeKey.section, kEmptySchemeKey.key,
                                                kEmptySchemeKey.germanDefault));
    for (const std::wstring& name : names) SchemeList->Add(name);
    SchemeList->EndUpdate();

    // If LastScheme matches no entry, entry 0 stays selected. The search starts at 1 so that a
    // scheme called like the text of entry 0 is still found at its own place.
    int selected = 0;
    for (int index = 1; index < SchemeList->Count(); ++index) {
        if (SameTextAscii(SchemeList->Item(index), Settings->LastScheme)) {
            selected = index;
            break;
        }
    }
    SchemeList->SetItemIndex(selected);
    // The refresh also reloads the editors from the store, which replaces what they held;
    // SaveCurrentScheme therefore writes its record before it refreshes.
    ShowSelectedScheme();
}

void TConfigForm::ShowSelectedScheme() {
    CommentLabel->SetText(L"");
    const int index = SchemeList->ItemIndex();
    // No selection (-1) and the entry for no scheme (0) both give empty editors. LastScheme is
    // left alone here.
    if (index <= 0) {
        CurrentSchemeName.clear();
        SchemeNameEdit->SetText(L"");
        ShowScheme(TSchemeConfig{});
        return;
    }
    CurrentSchemeName = SchemeList->Item(index);
    TSchemeConfig record;
    if (!SchemeStore->LoadScheme(CurrentSchemeName, record)) return;  // the editors keep their content
    SchemeNameEdit->SetText(CurrentSchemeName);
    ShowScheme(record);
    CommentLabel->SetText(record.DisplayComment);
    if (RememberLastCheck->Checked()) Settings->LastScheme = CurrentSchemeName;
}

// Reads the scheme from the store again, so edits made since it was selected are replaced by the
// stored content.
void TConfigForm::EditSelectedScheme() {
    const int index = SchemeList->ItemIndex();
    if (index > 0) {
        LoadSchemeIntoEditors(SchemeList->Item(index));
    } else {
        ClearAllEditors();
    }
    Pages->SetActivePage(TemplatePage, SchemeNameEdit);
}

void TConfigForm::DeleteSelectedScheme() {
    const int index = SchemeList->ItemIndex();
    if (index <= 0) return;
    const std::wstring name = SchemeList->Item(index);
    if (!Confirm(L"Vorlage \u201E" + name + L"\u201C löschen?")) return;
    SchemeStore->DeleteScheme(name);
    if (Settings->LastScheme == name) Settings->LastScheme.clear();
    // Once LastScheme is cleared, the refresh falls back to entry 0. If LastScheme names another
    // listed scheme, that one is selected and shown instead.
    RefreshSchemeList();
}

void TConfigForm::LoadSchemeIntoEditors(const std::wstring& name) {
    TSchemeConfig record;
    // Leaving before anything is assigned keeps CurrentSchemeName, the name editor and the other
    // editors in step when the load fails.
    if (!SchemeStore->LoadScheme(name, record)) return;
    CurrentSchemeName = name;
    SchemeNameEdit->SetText(name);
    ShowScheme(record);
}

// --- Editors --------------------------------------------------------------------------

void TConfigForm::ShowScheme(const TSchemeConfig& record) {
    ExtensionEdit->SetText(record.Extension);
    // Same order as LineMemos and as the table in CollectScheme. If the two tables differed, texts
    // would change lines on the way from loading to saving.
    const std::wstring* lines[] = {&record.Header,  &record.Before, &record.Name,          &record.Between,
                                   &record.WdxInfo, &record.After,  &record.DirectoryText, &record.Footer};
    for (size_t line = 0; line < LineMemos.size(); ++line) LineMemos[line]->SetText(*lines[line]);
    DividerEdit->SetText(record.Divider);
    ExtensionListEdit->SetText(record.ExtensionList);
    AdditionalTextEdit->SetText(record.AdditionalText);
    IntervalEdit->SetText(NumberText(record.IntervalNbr));
    CounterLengthEdit->SetText(NumberText(record.CounterLength));
    DepthEdit->SetText(NumberText(record.RecursionDepth));

    const std::wstring& value = record.StrReplaceValue;
    // Splits at the first bar only: "59|44" gives 59 and 44, and a value without a bar goes whole
    // into the second editor. CollectScheme joins the parts the same way.
    if (const size_t bar = value.find(L'|'); bar != std::wstring::npos) {
        ReplaceFromEdit->SetText(value.substr(0, bar));
        ReplaceToEdit->SetText(value.substr(bar + 1));
    } else {
        ReplaceFromEdit->SetText(L"");
        ReplaceToEdit->SetText(value);
    }

    AddCounterCheck->SetChecked(record.AddCounter);
    // Only 2 means the end of the line; any other stored number shows as the start and is saved as
    // 1.
    CounterStartRadio->SetChecked(record.CounterPos != 2);
    CounterEndRadio->SetChecked(record.CounterPos == 2);
    StrReplaceCheck->SetChecked(record.StrReplace);
    DoNotWriteEmptyCheck->SetChecked(record.DoNotWriteEmpty);
    SaveErrorLogCheck->SetChecked(record.SaveErrorLog);
    for (size_t i = 0; i < LineChecks.size(); ++i) LineChecks[i]->SetChecked(IsInUse(record.Use, kUseLetters[i]));
    // The check boxes must have their new state first, because the enabled state of the row
    // editors is taken from them.
    UpdateLineEditors();
}

void TConfigForm::CollectScheme(TSchemeConfig& record) const {
    ResetSchemeConfig(record);
    for (size_t i = 0; i < LineChecks.size(); ++i) {
        if (LineChecks[i]->Checked()) record.Use += kUseLetters[i];
    }
    record.Extension = ExtensionEdit->Text();
    std::wstring* lines[] = {&record.Header,  &record.Before, &record.Name,          &record.Between,
                             &record.WdxInfo, &record.After,  &record.DirectoryText, &record.Footer};
    for (size_t line = 0; line < LineMemos.size(); ++line) *lines[line] = LineMemos[line]->Text();
    record.Divider = DividerEdit->Text();
    record.ExtensionList = ExtensionListEdit->Text();
    record.AdditionalText = AdditionalTextEdit->Text();
    // Text that is no valid number does not stop a save; it becomes 0 here and for the counter
    // length, and 1 for the recursion depth.
    record.IntervalNbr = NumberOr(IntervalEdit->Text(), 0);
    record.CounterLength = NumberOr(CounterLengthEdit->Text(), 0);
    record.CounterPos = CounterEndRadio->Checked() ? 2 : 1;
    record.RecursionDepth = NumberOr(DepthEdit->Text(), 1);
    record.AddCounter = AddCounterCheck->Checked();
    record.StrReplace = StrReplaceCheck->Checked();
    const std::wstring from = ReplaceFromEdit->Text();
    // An empty first part is saved without a bar, which ShowScheme reads back into the second
    // editor.
    record.StrReplaceValue = from.empty() ? ReplaceToEdit->Text() : from + L"|" + ReplaceToEdit->Text();
    record.DoNotWriteEmpty = DoNotWriteEmptyCheck->Checked();
    record.SaveErrorLog = SaveErrorLogCheck->Checked();
}

// Empties the editors only; the stored scheme and the selection in the list stay. With
// CurrentSchemeName empty, a later save takes over no comment.
void TConfigForm::ClearAllEditors() {
    CurrentSchemeName.clear();
    SchemeNameEdit->SetText(L"");
    ShowScheme(TSchemeConfig{});
}

void TConfigForm::ClearInfoLine() { LineMemos[4]->SetText(L""); }

// Unticking a line disables its editors but keeps their text, and CollectScheme saves that text
// too, so ticking the line again brings it back.
void TConfigForm::UpdateLineEditors() {
    for (size_t i = 0; i < LineChecks.size(); ++i) {
        const bool enabled = LineChecks[i]->Checked();
        for (ui::Edit* editor : LineEditors(i)) SetEditorState(*editor, enabled);
    }
}

// Takes the index of a check box, not a page row. Indexes 0 to 7 are the memos; 10 has two
// editors, the added text and its interval, which is why a list is returned.
std::vector<ui::Edit*> TConfigForm::LineEditors(size_t line) const {
    if (line < LineMemos.size()) return {LineMemos[line]};
    switch (line) {
    case 8: return {DividerEdit};
    case 9: return {ExtensionListEdit};
    case 10: return {AdditionalTextEdit, IntervalEdit};
    case 11: return {DepthEdit};
    default: return {};
    }
}

void TConfigForm::SetEditorState(ui::Edit& editor, bool enabled) {
    editor.SetEnabled(enabled);
    // A disabled editor turns grey only while MaskEditBoxCheck is ticked; otherwise it keeps the
    // normal background.
    const bool grey = !enabled && MaskEditBoxCheck->Checked();
    editor.SetColor(grey ? ui::SystemColor::ButtonFace : ui::SystemColor::WindowBackground);
}

// --- Writing schemes ------------------------------------------------------------------

bool TConfigForm::RefuseSchemeName(const std::wstring& name) {
    // The scheme file reads a section name beginning with ";" as a comment: such a scheme
    // could be written but never found again.
    if (name.empty() || name.front() != L';') return false;
    Warn(L"Ein Vorlagenname darf nicht mit \u201E;\u201C beginnen.");
    return true;
}

// The comment comes from the scheme last loaded, not from the typed name: after loading "A" and
// typing "B", the saved "B" gets the comment of "A". Without a current scheme, or when loading it
// fails, the record stays as it is.
void TConfigForm::CopyCurrentComment(TSchemeConfig& record) const {
    TSchemeConfig stored;
    if (!CurrentSchemeName.empty() && SchemeStore->LoadScheme(CurrentSchemeName, stored))
        record.DisplayComment = stored.DisplayComment;
}

void TConfigForm::SaveCurrentScheme() {
    const std::wstring name = TrimLow(SchemeNameEdit->Text());
    if (name.empty()) {
        Warn(L"Bitte einen Vorlagennamen angeben.");
        return;
    }
    if (RefuseSchemeName(name)) return;
    // The question is asked only when the name is taken and CheckBeforeSave is on; a new name is
    // saved at once.
    if (SchemeStore->SchemeExists(name) && Settings->CheckBeforeSave &&
        !Confirm(L"Die Vorlage \u201E" + name + L"\u201C überschreiben?"))
        return;
    TSchemeConfig record;
    CollectScheme(record);
    CopyCurrentComment(record);
    SchemeStore->SaveScheme(name, record);
    CurrentSchemeName = name;
    // Set before the refresh, which selects the entry that LastScheme names. This happens whether
    // or not RememberLastCheck is ticked.
    Settings->LastScheme = name;
    RefreshSchemeList();
    Inform(L"Vorlage gespeichert.");
}

void TConfigForm::EditComment(ui::MouseButton button, int /*x*/, int /*y*/) {
    if (button != ui::MouseButton::Right) return;
    std::wstring comment;
    if (TSchemeConfig stored; !CurrentSchemeName.empty() && SchemeStore->LoadScheme(CurrentSchemeName, stored))
        comment = stored.DisplayComment;
    const std::wstring typedName = SchemeNameEdit->Text();
    comment = GetDialogs().InputBox(Handle(), L"Kommentar hinzufügen für: " + typedName, L"Kommentar:", comment);
    TSchemeConfig record;
    // The comment is stored as part of a full record, so the current content of all editors is
    // written with it. It is set after CollectScheme, whose reset would otherwise remove it.
    CollectScheme(record);
    record.DisplayComment = comment;
    const std::wstring name = TrimLow(typedName);
    if (name.empty() || RefuseSchemeName(name)) return;
    SchemeStore->SaveScheme(name, record);
}

void TConfigForm::OkClick() {
    if (SchemeList->Count() > 0 && SchemeList->ItemIndex() < 0) {  // empty: the scheme file could not be read
        Warn(L"Bitte eine Vorlage auswählen.");
        return;
    }
    TSchemeConfig record;
    CollectScheme(record);
    CopyCurrentComment(record);
    // Into the scheme file the saved settings will name, also when the path was corrected.
    TMainConfig next = *Settings;
    next.SchemeFile = TrimLow(SchemeFileEdit->Text());
    // The editors are written as they stand, so edits never saved under the scheme's own name are
    // included.
    TSchemeStore(next.SchemeFilePath()).SaveScheme(kRunScheme, record);
    if (const int index = SchemeList->ItemIndex(); RememberLastCheck->Checked() && index > 0)
        Settings->LastScheme = SchemeList->Item(index);
    // Run and LastScheme are set before SaveSettings so that they are in place when it runs. An
    // exception from either save leaves the method before Close, and the window stays open.
    Settings->Run = true;
    SaveSettings();
    Close();
}

}  // namespace folivex
