#include "config_form/template_editor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "config_form/field_line_hint.h"
#include "config_form/text_rules.h"
#include "config_form/texts.h"
#include "config_model/ini_document.h"

namespace folivex {
namespace {

static_assert(std::size(kUseLetters) - 1 == std::tuple_size_v<decltype(TemplateEditor::LineChecks)>);

// The eight lines of a record in the order of their memos; const with a const record.
template <class Record>
auto LineFields(Record& r) {
    return std::array{&r.Header, &r.Before, &r.Name, &r.Between, &r.WdxInfo, &r.After, &r.DirectoryText, &r.Footer};
}
static_assert(std::tuple_size_v<decltype(LineFields(std::declval<TSchemeConfig&>()))> ==
              std::tuple_size_v<decltype(TemplateEditor::LineMemos)>);

std::wstring NumberText(std::int32_t value) { return std::to_wstring(value); }

// What the editors hold, as plain values. A record goes in through ValuesOf and comes back
// through RecordOf: the editors' rules (the Use letters they know, in their order; the counter
// at the line's start unless it is at the end; the replacement's text split at its first bar;
// the fields they have no editor for at their defaults) are written here only.
struct EditorValues {
    std::array<bool, std::size(kUseLetters) - 1> lineChecks{};
    std::array<std::wstring, 8> lines;
    std::wstring extension, divider, extensionList, additionalText;
    std::wstring interval, counterLength, depth, replaceFrom, replaceTo;
    bool addCounter = false, counterAtEnd = false, strReplace = false, doNotWriteEmpty = false, saveErrorLog = false;
};

EditorValues ValuesOf(const TSchemeConfig& record) {
    EditorValues v;
    for (size_t i = 0; i < v.lineChecks.size(); ++i) v.lineChecks[i] = IsInUse(record.Use, kUseLetters[i]);
    const auto lines = LineFields(record);
    for (size_t line = 0; line < v.lines.size(); ++line) v.lines[line] = *lines[line];
    v.extension = record.Extension;
    v.divider = record.Divider;
    v.extensionList = record.ExtensionList;
    v.additionalText = record.AdditionalText;
    v.interval = NumberText(record.IntervalNbr);
    v.counterLength = NumberText(record.CounterLength);
    v.depth = NumberText(record.RecursionDepth);
    const std::wstring& value = record.StrReplaceValue;
    if (const size_t bar = value.find(L'|'); bar != std::wstring::npos) {
        v.replaceFrom = value.substr(0, bar);
        v.replaceTo = value.substr(bar + 1);
    } else {
        v.replaceTo = value;
    }
    v.addCounter = record.AddCounter;
    v.counterAtEnd = record.CounterPos == 2;
    v.strReplace = record.StrReplace;
    v.doNotWriteEmpty = record.DoNotWriteEmpty;
    v.saveErrorLog = record.SaveErrorLog;
    return v;
}

TSchemeConfig RecordOf(const EditorValues& v) {
    TSchemeConfig record;
    for (size_t i = 0; i < v.lineChecks.size(); ++i) {
        if (v.lineChecks[i]) record.Use += kUseLetters[i];
    }
    const auto lines = LineFields(record);
    for (size_t line = 0; line < v.lines.size(); ++line) *lines[line] = v.lines[line];
    record.Extension = v.extension;
    record.Divider = v.divider;
    record.ExtensionList = v.extensionList;
    record.AdditionalText = v.additionalText;
    record.IntervalNbr = NumberOr(v.interval, 0);
    record.CounterLength = NumberOr(v.counterLength, 0);
    record.CounterPos = v.counterAtEnd ? 2 : 1;
    record.RecursionDepth = NumberOr(v.depth, 1);
    record.AddCounter = v.addCounter;
    record.StrReplace = v.strReplace;
    record.StrReplaceValue = v.replaceFrom.empty() ? v.replaceTo : v.replaceFrom + L"|" + v.replaceTo;
    record.DoNotWriteEmpty = v.doNotWriteEmpty;
    record.SaveErrorLog = v.saveErrorLog;
    return record;
}

// What the editors give back for a record shown in them.
TSchemeConfig AsEditorsShow(const TSchemeConfig& shown) { return RecordOf(ValuesOf(shown)); }

// Each single-value editor with the value it holds: showing and collecting use the same lists.
auto TextEditors(const TemplateEditor& e) {
    return std::array<std::pair<ui::Edit*, std::wstring EditorValues::*>, 9>{{
        {e.ExtensionEdit, &EditorValues::extension},
        {e.DividerEdit, &EditorValues::divider},
        {e.ExtensionListEdit, &EditorValues::extensionList},
        {e.AdditionalTextEdit, &EditorValues::additionalText},
        {e.IntervalEdit, &EditorValues::interval},
        {e.CounterLengthEdit, &EditorValues::counterLength},
        {e.DepthEdit, &EditorValues::depth},
        {e.ReplaceFromEdit, &EditorValues::replaceFrom},
        {e.ReplaceToEdit, &EditorValues::replaceTo},
    }};
}
auto OptionChecks(const TemplateEditor& e) {
    return std::array<std::pair<ui::CheckBox*, bool EditorValues::*>, 4>{{
        {e.AddCounterCheck, &EditorValues::addCounter},
        {e.StrReplaceCheck, &EditorValues::strReplace},
        {e.DoNotWriteEmptyCheck, &EditorValues::doNotWriteEmpty},
        {e.SaveErrorLogCheck, &EditorValues::saveErrorLog},
    }};
}

}  // namespace

TemplateEditor::TemplateEditor(const FeatureContext& shared, ui::Container& box, const GeneralOptions& options)
    : form_(shared.form),
      box_(box),
      settings_(shared.settings),
      session_(shared.session),
      guard_(shared.guard),
      language_(shared.language),
      options_(options),
      pages_(shared.pages) {
    session_.Shown(L"", AsEditorsShow(TSchemeConfig{}));
    lineAsker_.onAnswer = [this] {
        CheckFieldLine();
        if (onFieldsAnswered) onFieldsAnswered();
    };
}

// In tab order: row by row, each line's check box before its editors.
void TemplateEditor::Build() {
    ui::Container& t = box_;
    Builder b(form_);
    SchemeNameEdit = b.LabeledEdit(t, keys::SchemeNameLabel, 12, 12, 390, &nameLabel_);
    // Where the comment is: its tooltip says so; its name stays the caption beside it.
    Builder::Hint(*SchemeNameEdit, keys::SchemeNameHint);
    SchemeNameEdit->SetAccessibleNameFrom({nameLabel_});
    SchemeNameEdit->onMouseDown = [this](ui::MouseButton button, int x, int y) { EditComment(button, x, y); };
    SchemeNameEdit->onContextMenu = [this] { AskAndSaveComment(); };
    ExtensionLabel = b.Label(t, keys::ExtensionLabel, 590, 12, 155);
    ExtensionEdit = b.Edit(t, 750, 12, 120);

    const TranslationKey* lineCaptions[] = {&keys::CheckBox1, &keys::CheckBox2, &keys::CheckBox3,  &keys::CheckBox4,
                                            &keys::CheckBox5, &keys::CheckBox6, &keys::CheckBox19, &keys::CheckBox7};
    auto addLineCheck = [this, &b, &t](size_t index, const TranslationKey& caption, int top) {
        LineChecks[index] = b.CheckBox(t, caption, 12, top, 190, [this] {
            UpdateLineEditors();
            EditorsChanged();
        });
    };
    for (size_t line = 0; line < LineMemos.size(); ++line) {
        const int top = 52 + 44 * static_cast<int>(line);
        addLineCheck(line, *lineCaptions[line], top);
        if (line == 4) {
            LineMemos[line] = b.Memo(t, 205, top, 570, 38);
            InsertFieldButton = b.SignButton(t, L"+", keys::InsertFieldHint, 780, top + 2, 42, [this] {
                InsertWdxField();
                EditorsChanged();  // a memo set from code sends no change notice
                CheckFieldLine();
            });
            ClearInfoButton = b.Button(t, keys::Button7, 827, top + 2, 78, [this] { ClearInfoLine(); });
            Builder::Hint(*ClearInfoButton, keys::ClearInfoHint);
            // Two lines high at least: a hint naming a plugin and its reason is long.
            FieldLineHint = b.ValueLabel(t, 205, top + 36, 700);
            FieldLineHint->SetWordWrap(true);
            FieldLineHint->SetHeight(36);
            FieldLineHint->NotifyClicks();
            FieldLineHint->onClick = [this] { SelectProblemToken(); };
        } else {
            LineMemos[line] = b.Memo(t, 205, top, 700, 38);
        }
    }

    // These two edits stand where a labelled edit at left 45 puts its edit; its empty label
    // is left out, since a label window there would paint over the check box's caption.
    addLineCheck(8, keys::CheckBox8, 404);
    DividerEdit = b.Edit(t, 205, 404, 250);
    addLineCheck(9, keys::CheckBox16, 438);
    ExtensionListEdit = b.Edit(t, 205, 438, 250);
    addLineCheck(10, keys::CheckBox17, 472);
    AdditionalTextEdit = b.Edit(t, 205, 472, 350);
    AddEveryLabel = b.Label(t, keys::AddEveryLabel, 565, 472, 90);
    IntervalEdit = b.Edit(t, 655, 472, 55);
    LinesLabel = b.Label(t, keys::LinesLabel, 715, 472, 65);
    addLineCheck(11, keys::CheckBox20, 506);
    DepthEdit = b.Edit(t, 205, 506, 55);
    levelsLabel_ = b.Label(t, keys::LevelsLabel, 270, 506, 65);

    // The counter's and the replacement's boxes join the line boxes' column, so that their
    // edits stand in line with the editors above.
    AddCounterCheck = b.CheckBox(t, keys::CheckBox9, 12, 540, 190);
    CounterLengthEdit = b.Edit(t, 205, 540, 45);
    CounterStartRadio = b.Keyed<ui::RadioButton>(t, keys::Radio1, 330, 540, 160, 25, true);
    CounterEndRadio = b.Keyed<ui::RadioButton>(t, keys::Radio2, 500, 540, 160, 25, false);
    StrReplaceCheck = b.CheckBox(t, keys::CheckBox18, 12, 574, 190);
    ReplaceFromEdit = b.Edit(t, 205, 574, 45);
    replaceByLabel_ = b.Label(t, keys::ReplaceByLabel, 280, 574, 45);
    ReplaceToEdit = b.Edit(t, 330, 574, 45);
    replaceLabel_ = b.Label(t, keys::ReplaceLabel, 385, 574, 330);
    DoNotWriteEmptyCheck = b.CheckBox(t, keys::CheckBox10, 12, 608, 720);
    SaveErrorLogCheck = b.CheckBox(t, keys::CheckBox11, 12, 637, 760);

    SaveSchemeButton = b.Button(t, keys::Button6, 550, 677, 165, [this] {
        static_cast<void>(SaveCurrentScheme());  // its boxes say how it went
    });
    // The empty scheme uses no line, so its editors are disabled and Ctrl+Z cannot reach them:
    // unsaved edits are asked about first, as before every other way of replacing them.
    ClearAllButton = b.Button(t, keys::Button8, 730, 677, 165, [this] {
        if (SettleUnsavedEdits()) ClearAllEditors();
    });

    // Editors that no label precedes are named after the captions a user reads beside them.
    for (size_t line = 0; line < LineMemos.size(); ++line) LineMemos[line]->SetAccessibleNameFrom({LineChecks[line]});
    DividerEdit->SetAccessibleNameFrom({LineChecks[8]});
    ExtensionListEdit->SetAccessibleNameFrom({LineChecks[9]});
    AdditionalTextEdit->SetAccessibleNameFrom({LineChecks[10]});
    IntervalEdit->SetAccessibleNameFrom({LineChecks[10], AddEveryLabel, LinesLabel});
    DepthEdit->SetAccessibleNameFrom({LineChecks[11], levelsLabel_});
    CounterLengthEdit->SetAccessibleNameFrom({AddCounterCheck});
    FieldLineHint->SetAccessibleNameFrom({LineChecks[4]});
    ReplaceFromEdit->SetAccessibleNameFrom({StrReplaceCheck, replaceLabel_});
    ReplaceToEdit->SetAccessibleNameFrom({replaceByLabel_, replaceLabel_});

    // Every change of an editor tells the session, so the window can show unsaved edits.
    for (ui::Edit* edit : {SchemeNameEdit, ExtensionEdit, DividerEdit, ExtensionListEdit, AdditionalTextEdit,
                           IntervalEdit, DepthEdit, CounterLengthEdit, ReplaceFromEdit, ReplaceToEdit})
        edit->onChange = [this] { EditorsChanged(); };
    for (ui::Memo* memo : LineMemos) {
        // A line is stored as one line: the editor shows it so.
        memo->HoldOneLine();
        memo->onChange = [this] { EditorsChanged(); };
    }
    LineMemos[4]->onChange = [this] {
        EditorsChanged();
        CheckFieldLine();
    };
    // The plugin list and the language change on other pages.
    pages_.Get(PageId::Template).onShown = [this] { CheckFieldLine(); };
    for (ui::ClickableControl* box : std::initializer_list<ui::ClickableControl*>{
             AddCounterCheck, CounterStartRadio, CounterEndRadio, StrReplaceCheck, DoNotWriteEmptyCheck, SaveErrorLogCheck})
        box->onClick = [this] { EditorsChanged(); };
    built_ = true;
    // The scheme the editors were given before their page was built; the session knows it.
    if (held_) {
        showing_ = true;
        SchemeNameEdit->SetText(held_->name);
        ShowScheme(held_->record);
        showing_ = false;
        held_.reset();
    }
}

// The line boxes and the counter's and replacement's boxes share a column, so the edits after
// them share their left edge; the memos follow the page's width, "+" and "Leeren!" follow line 5, and its hint takes room only
// while it has a text. Where the page is narrow the extension field and the two buttons at the
// bottom move left, the name field and the text edit giving way.
void TemplateEditor::Describe(ui::Layout& page) {
    ui::Stack& s = page.Column(0);
    s.NewRow().Text(*nameLabel_).Fixed(*SchemeNameEdit).GivesWay(200).Text(*ExtensionLabel).Fixed(*ExtensionEdit);
    ui::Column& checks = s.NewColumn();
    for (size_t line = 0; line < LineMemos.size(); ++line) {
        ui::Row& row = s.NewRow().In(checks, *LineChecks[line]);
        if (line != 4) {
            row.Fill(*LineMemos[line], 400);
            continue;
        }
        row.Fill(*LineMemos[line], 300).Text(*InsertFieldButton).Gap(5).Text(*ClearInfoButton).Gap(5).Margin(20);
        s.NewRow().Fill(*FieldLineHint, 400).OnlyWithText();
    }
    s.NewRow().In(checks, *LineChecks[8]).Fixed(*DividerEdit);
    s.NewRow().In(checks, *LineChecks[9]).Fixed(*ExtensionListEdit);
    s.NewRow()
        .In(checks, *LineChecks[10])
        .Fixed(*AdditionalTextEdit)
        .GivesWay(200)
        .Text(*AddEveryLabel)
        .Fixed(*IntervalEdit)
        .Text(*LinesLabel);
    s.NewRow().In(checks, *LineChecks[11]).Fixed(*DepthEdit).Text(*levelsLabel_);
    s.NewRow().In(checks, *AddCounterCheck).Fixed(*CounterLengthEdit).Text(*CounterStartRadio).Text(*CounterEndRadio);
    s.NewRow()
        .In(checks, *StrReplaceCheck)
        .Fixed(*ReplaceFromEdit)
        .Text(*replaceByLabel_)
        .Fixed(*ReplaceToEdit)
        .Text(*replaceLabel_);
    s.NewRow().Text(*DoNotWriteEmptyCheck);
    s.NewRow().Text(*SaveErrorLogCheck);
    s.NewRow().Text(*SaveSchemeButton).MovesLeft(220).Text(*ClearAllButton);
}

void TemplateEditor::LoadSchemeIntoEditors(const std::wstring& name) {
    TSchemeConfig record;
    if (!session_.Store().LoadScheme(name, record)) return;
    ShowNamedScheme(name, record);
}

void TemplateEditor::ShowNamedScheme(const std::wstring& name, const TSchemeConfig& record) {
    if (!built_) {
        held_ = HeldScheme{name, record, options_.MaskEditBox()};
        session_.Shown(name, AsEditorsShow(record));
        return;
    }
    showing_ = true;
    SchemeNameEdit->SetText(name);
    ShowScheme(record);
    showing_ = false;
    TSchemeConfig shown;
    CollectScheme(shown);
    session_.Shown(name, shown);
}

void TemplateEditor::ShowScheme(const TSchemeConfig& record) {
    const bool showing = showing_;
    showing_ = true;
    const EditorValues v = ValuesOf(record);
    for (const auto& [edit, value] : TextEditors(*this)) edit->SetText(v.*value);
    for (size_t line = 0; line < LineMemos.size(); ++line) LineMemos[line]->SetText(v.lines[line]);
    for (const auto& [check, value] : OptionChecks(*this)) check->SetChecked(v.*value);
    CounterStartRadio->SetChecked(!v.counterAtEnd);
    CounterEndRadio->SetChecked(v.counterAtEnd);
    for (size_t i = 0; i < LineChecks.size(); ++i) LineChecks[i]->SetChecked(v.lineChecks[i]);
    UpdateLineEditors();
    CheckFieldLine();
    showing_ = showing;
    EditorsChanged();
}

void TemplateEditor::CollectScheme(TSchemeConfig& record) const {
    if (!built_) {
        record = AsEditorsShow(held_ ? held_->record : TSchemeConfig{});
        return;
    }
    EditorValues v;
    for (const auto& [edit, value] : TextEditors(*this)) v.*value = edit->Text();
    for (size_t line = 0; line < LineMemos.size(); ++line) v.lines[line] = LineMemos[line]->Text();
    for (const auto& [check, value] : OptionChecks(*this)) v.*value = check->Checked();
    v.counterAtEnd = CounterEndRadio->Checked();
    for (size_t i = 0; i < LineChecks.size(); ++i) v.lineChecks[i] = LineChecks[i]->Checked();
    record = RecordOf(v);
}

void TemplateEditor::ClearAllEditors() { ShowNamedScheme(L"", TSchemeConfig{}); }

void TemplateEditor::ClearInfoLine() {
    LineMemos[4]->ReplaceUndoably(L"");  // Ctrl+Z in the line brings it back
    EditorsChanged();
    CheckFieldLine();
}

void TemplateEditor::CheckFieldLine() {
    if (!built_) return;
    // A plugin file may have been replaced when the list changed: its fields are asked anew
    // (the cache knows which file changed).
    const auto same = [](const TPluginEntry& a, const TPluginEntry& b) { return a.Name == b.Name && a.Path == b.Path; };
    if (!std::equal(checkedPlugins_.begin(), checkedPlugins_.end(), settings_.PluginList.begin(),
                    settings_.PluginList.end(), same)) {
        lineAsker_.Forget();
        checkedPlugins_ = settings_.PluginList;
    }
    const FieldLineReport report = CheckFieldLineReport(this, LineMemos[4]->Text(), settings_, lineAsker_, language_);
    problemTokens_ = report.tokens;
    if (report.full != FieldLineHint->Hint()) FieldLineHint->SetHint(report.full);
    if (report.hint == FieldLineHint->Text()) return;
    nextProblem_ = 0;
    FieldLineHint->SetText(report.hint);
    FieldLineHint->SetAccessibleDescription(report.hint);
    LineMemos[4]->SetAccessibleDescription(report.hint);
}

// A click on the hint selects the token of its first problem in line 5, the next click that
// of the next one.
void TemplateEditor::SelectProblemToken() {
    if (problemTokens_.empty()) return;
    const auto [start, length] = problemTokens_[nextProblem_++ % problemTokens_.size()];
    ui::Memo& line = *LineMemos[4];
    form_.FocusWindow(line.Handle());
    SendMessageW(line.Handle(), EM_SETSEL, start, start + length);
    SendMessageW(line.Handle(), EM_SCROLLCARET, 0, 0);
}

std::wstring TemplateEditor::FieldLineHintFor(const void* client, const std::wstring& line) {
    return folivex::CheckFieldLine(client, line, settings_, lineAsker_, language_);
}

void TemplateEditor::ShowPage() {
    pages_.Ready(PageId::Template);
    pages_.Show(PageId::Template, SchemeNameEdit);
}

void TemplateEditor::EditorsChanged() {
    if (!built_ || showing_) return;
    TSchemeConfig now;
    CollectScheme(now);
    session_.EditorsNow(SchemeNameEdit->Text(), now);
}

bool TemplateEditor::HasUnsavedEdits() const {
    if (!built_) return false;
    TSchemeConfig now;
    CollectScheme(now);
    return session_.Differs(SchemeNameEdit->Text(), now);
}

bool TemplateEditor::SettleUnsavedEdits() {
    if (!HasUnsavedEdits()) return true;
    const std::wstring typed = TrimLow(SchemeNameEdit->Text());
    const std::wstring& name = typed.empty() ? session_.Name() : typed;
    const std::wstring question =
        name.empty() ? Tr(language_, keys::UnsavedNewQuestion) : Tr(language_, keys::UnsavedQuestion, name);
    const ui::Answer answer = form_.GetDialogs().Ask(
        form_.Handle(), ui::Question{ui::MessageKind::Confirmation, ui::MessageButtons::YesNoCancel, question,
                                     {Tr(language_, keys::AnswerSave), Tr(language_, keys::AnswerDontSave),
                                      Tr(language_, keys::AnswerCancel)}});
    if (!guard_.GoesOn()) return false;
    switch (answer) {
    case ui::Answer::Yes: return SaveCurrentScheme(SaveAsked::ByUnsavedQuestion);
    case ui::Answer::No: return true;
    default: return false;
    }
}

void TemplateEditor::UpdateLineEditors() {
    for (size_t i = 0; i < LineChecks.size(); ++i) {
        const bool enabled = LineChecks[i]->Checked();
        for (ui::Edit* editor : LineEditors(i)) SetEditorState(*editor, enabled);
    }
}

std::vector<ui::Edit*> TemplateEditor::LineEditors(size_t line) const {
    if (line < LineMemos.size()) return {LineMemos[line]};
    switch (line) {
    case 8: return {DividerEdit};
    case 9: return {ExtensionListEdit};
    case 10: return {AdditionalTextEdit, IntervalEdit};
    case 11: return {DepthEdit};
    default: return {};
    }
}

void TemplateEditor::SetEditorState(ui::Edit& editor, bool enabled) {
    editor.SetEnabled(enabled);
    // A scheme held for a page built later is coloured by the option as it was when it came.
    const bool grey = !enabled && (held_ ? held_->masked : options_.MaskEditBox());
    editor.SetColor(grey ? ui::SystemColor::ButtonFace : ui::SystemColor::WindowBackground);
}

void TemplateEditor::SchemeRenamed(const std::wstring& name, const std::wstring& newName) {
    if (!built_) {
        if (held_ && held_->name == name) held_->name = newName;
        return;
    }
    if (TrimLow(SchemeNameEdit->Text()) != name) return;  // a name typed since is the user's
    SchemeNameEdit->SetText(newName);
    EditorsChanged();
}

}  // namespace folivex
