#include "config_form/import_view.h"

#include <windows.h>

#include <algorithm>

#include "config_form/conversion_question.h"
#include "config_form/error_words.h"
#include "config_form/name_warning.h"
#include "config_form/texts.h"
#include "ui/access_keys.h"
#include "config_model/ini_document.h"
#include "config_model/paths.h"
#include "config_model/scheme_config.h"
#include "tc_column_import/preview_scheme.h"
#include "ui/start_phase.h"

namespace folivex {

ImportView::ImportView(const FeatureContext& shared, ui::Container& box, TTCColumnImport& importer,
                       TemplateEditor& editor)
    : form_(shared.form),
      box_(box),
      settings_(shared.settings),
      session_(shared.session),
      guard_(shared.guard),
      language_(shared.language),
      importer_(importer),
      editor_(editor),
      pages_(shared.pages) {}

void ImportView::Build() {
    ui::Container& box = box_;
    Builder b(form_);
    TcIniEdit = b.LabeledEdit(box, keys::HostIniLabel, 16, 16, 560, &hostIniLabel_);
    TcIniButton = b.SignButton(box, L"…", keys::HostIniButtonHint, 745, 15, 45, [this] { BrowseHostIni(); });
    const ui::Label* caption = columnSetsLabel_ = b.Label(box, keys::ColumnSetsLabel, 16, 58, 210);
    ColumnSetList = b.Make<ui::ListBox>(box, 16, 84, 220, 430);
    ColumnSetList->SetAccessibleNameFrom({caption});  // not every system names a list by the text before it
    ColumnSetList->onClick = [this] { UpdateImportPreview(); };
    ImportNameEdit = b.LabeledEdit(box, keys::SchemeNameLabel, 260, 58, 310, &nameLabel_);
    // In the gap under the name, above the preview's frame.
    ReplaceNoteLabel = b.Make<ui::Label>(box, L"", 420, 84, 310, 16);
    ImportNameEdit->onChange = [this] { UpdateReplaceNote(); };
    ImportButton = b.Button(box, keys::Button14, 735, 57, 130, [this] { ImportColumnSet(); });
    PreviewGroup = b.Keyed<ui::GroupBox>(box, keys::PreviewGroup, 260, 100, 605, 290);
    const TranslationKey* captions[] = {&keys::PreviewBeforeLabel, &keys::PreviewNameLabel, &keys::PreviewBetweenLabel,
                                        &keys::PreviewInfoLabel, &keys::PreviewAfterLabel};
    for (size_t line = 0; line < PreviewEdits.size(); ++line)
        PreviewEdits[line] = b.LabeledEdit(*PreviewGroup, *captions[line], 12, PreviewLineTop(static_cast<int>(line)), 405,
                                           &previewLabels_[line]);
    // The import builds its lines anew from the column set: what is shown cannot be typed over.
    for (ui::Edit* edit : PreviewEdits) edit->SetReadOnly(true);
    // Below the information line, two lines high: a hint naming a plugin and its reason is longer
    // than the line is wide.
    PreviewInfoHint = b.Make<ui::Label>(*PreviewGroup, L"", 172, 196, 405, 2 * 18);
    PreviewInfoHint->SetWordWrap(true);
    {
        // Named, as its line is, by the caption before that line.
        const auto& inGroup = PreviewGroup->Children();
        const auto line = std::find(inGroup.begin(), inGroup.end(), PreviewEdits[3]);
        PreviewInfoHint->SetAccessibleNameFrom({*(line - 1)});
    }
    editor_.onFieldsAnswered = [this] { CheckPreviewInfo(); };
    // The stored schemes change on the other pages.
    pages_.Get(PageId::Import).onShown = [this] {
        CheckPreviewInfo();
        UpdateReplaceNote();
    };
    // The note wraps to a second line where the page is too narrow for it in one.
    ImportNoteLabel = b.ValueLabel(box, 260, 410, 605);
    ImportNoteLabel->SetBold(true);
    ImportNoteLabel->SetWordWrap(true);
    ImportNoteLabel->SetHeight(40);
    ImportStatusLabel = b.ValueLabel(box, 260, 455, 605);
    ImportStatusLabel->SetWordWrap(true);
    ImportStatusLabel->SetHeight(60);
    TranslateNote();
    built_ = true;
    ShowHeldSettings();
}

// The note names the "Vorlage" tab as the tab reads; the status is worded anew in the language now selected.
void ImportView::TranslateNote() {
    if (!ImportNoteLabel) return;
    ImportNoteLabel->SetText(Tr(language_, keys::ImportNote, ui::WithoutAccessKey(pages_.Get(PageId::Template).Text())));
    ShowStatus();
    UpdateReplaceNote();
}

// Said before the click, never asked: the import replaces a stored scheme of its name.
void ImportView::UpdateReplaceNote() {
    if (!ReplaceNoteLabel) return;
    const std::wstring name = TrimLow(ImportNameEdit->Text());
    bool replaces = false;
    try {
        replaces = !name.empty() && session_.Store().SchemeExists(name);
    } catch (const Error&) {
        // A scheme file that cannot be read is reported by the import itself; the note says nothing.
    }
    const std::wstring note = replaces ? Tr(language_, keys::ImportReplacesNote, name) : std::wstring();
    if (note != ReplaceNoteLabel->Text()) ReplaceNoteLabel->SetText(note);
}

// The host INI row spans the page; below it the list of column sets, and beside it the name
// row, the preview (its labels a column, the information line's hint taking room only while it
// has a text), the note and the status, all following the page's width.
void ImportView::Describe(ui::Layout& page) {
    page.Column(0).NewRow().Text(*hostIniLabel_).Fill(*TcIniEdit, 280).Fixed(*TcIniButton).Gap(8);
    ui::Stack& left = page.Column(1);
    left.NewRow().Text(*columnSetsLabel_);
    left.NewRow().Fixed(*ColumnSetList);
    ui::Stack& right = page.Column(2);
    right.NewRow().Text(*nameLabel_).Fill(*ImportNameEdit, 180).Text(*ImportButton).Gap(8);
    right.NewRow().Fill(*ReplaceNoteLabel, 180).OnlyWithText().KeepsRoom();
    ui::Stack& preview = right.NewRow().Group(*PreviewGroup, 480);
    ui::Column& labels = preview.NewColumn();
    for (size_t line = 0; line < PreviewEdits.size(); ++line) {
        preview.NewRow().In(labels, *previewLabels_[line]).Fill(*PreviewEdits[line], 0).Margin(15);
        if (line == 3) preview.NewRow().Fill(*PreviewInfoHint, 0).Margin(15).OnlyWithText();
    }
    right.NewRow().Fill(*ImportNoteLabel, 480);
    right.NewRow().Fill(*ImportStatusLabel, 480);
}

// The column sets are read with the settings; a page built later shows what was read.
void ImportView::ShowSettings(const TMainConfig& settings) {
    heldIni_ = settings.TCIni;
    ReadColumnSets(heldIni_);
    if (built_) ShowHeldSettings();
    ui::StartPhaseDone("the column sets");
}

void ImportView::ShowHeldSettings() {
    TcIniEdit->SetText(heldIni_);
    ShowColumnSets();
}

void ImportView::StoreSettings(TMainConfig& settings) const {
    settings.TCIni = TrimLow(built_ ? TcIniEdit->Text() : heldIni_);
}

void ImportView::BrowseHostIni() {
    // The dialog gets the text as typed: "%COMMANDER_PATH%\wincmd.ini" is the user's to see.
    const std::optional<std::wstring> chosen =
        form_.GetDialogs().OpenFile(form_.Handle(), Tr(language_, keys::IniFilter), TcIniEdit->Text());
    if (!chosen || !guard_.GoesOn()) return;
    TcIniEdit->SetText(*chosen);
    LoadColumnSets();
}

void ImportView::LoadColumnSets() {
    ReadColumnSets(TcIniEdit->Text());
    ShowColumnSets();
}

// Reads the column sets of the named INI file, or keeps why there are none (worded when shown,
// so a change of language words it anew).
void ImportView::ReadColumnSets(const std::wstring& iniText) {
    columnSetsRead_ = false;
    status_ = {};
    if (TrimLow(iniText).empty()) {
        status_ = [this] { return Tr(language_, keys::ImportNoIniStatus); };
        return;
    }
    const std::wstring path = settings_.ResolvePath(iniText);
    if (!IsExistingFile(path)) {
        status_ = [this, path] { return Tr(language_, keys::ImportIniMissingStatus, path); };
        return;
    }
    // A file that cannot be read is said on the page, beside the list it leaves empty.
    try {
        importer_.Load(path);
    } catch (const Error& e) {
        // The file that failed: this one, or the one its section redirects to.
        status_ = [this, file = importer_.SectionFile, e] {
            const std::wstring reason = e.SystemCode() ? SystemErrorText(e.SystemCode()) : ErrorWords(language_, e);
            return Tr(language_, keys::ImportIniUnreadableStatus, {file, reason});
        };
        return;
    }
    columnSetsRead_ = true;
    if (importer_.SectionFileMissing) {
        status_ = [this, path, target = importer_.SectionFile] {
            return Tr(language_, keys::ImportRedirectMissingStatus, {path, target});
        };
    } else if (importer_.Titles.empty()) {
        status_ = [this, file = importer_.SectionFile] { return Tr(language_, keys::ImportNoColumnSetsStatus, file); };
    }
}

void ImportView::ShowStatus() {
    if (ImportStatusLabel) ImportStatusLabel->SetText(status_ ? status_() : std::wstring());
}

void ImportView::ShowColumnSets() {
    ShowStatus();
    ColumnSetList->Clear();
    if (!columnSetsRead_) return;
    for (const std::wstring& title : importer_.Titles) ColumnSetList->Add(title);
    if (ColumnSetList->Count() > 0) {
        ColumnSetList->SetItemIndex(0);
        UpdateImportPreview();
    }
}

void ImportView::UpdateImportPreview() {
    const int index = ColumnSetList->ItemIndex();
    if (index < 0) return;
    std::wstring name = ColumnSetList->Item(index);
    std::replace(name.begin(), name.end(), L'_', L' ');
    ImportNameEdit->SetText(name);
    TImportPreview preview;
    importer_.BuildPreview(index, preview);
    for (size_t line = 0; line < PreviewEdits.size(); ++line) PreviewEdits[line]->SetText(preview[line]);
    previewInfo_ = preview[3];
    CheckPreviewInfo();
}

void ImportView::CheckPreviewInfo() {
    if (!built_) return;
    const std::wstring hint = editor_.FieldLineHintFor(this, previewInfo_);
    if (hint == PreviewInfoHint->Text()) return;
    PreviewInfoHint->SetText(hint);
    PreviewInfoHint->SetAccessibleDescription(hint);
    PreviewEdits[3]->SetAccessibleDescription(hint);
}

void ImportView::ImportColumnSet() {
    const int index = ColumnSetList->ItemIndex();
    if (index < 0) {
        form_.Warn(Tr(language_, keys::ChooseColumnSetMessage));
        return;
    }
    const std::wstring name = TrimLow(ImportNameEdit->Text());
    if (name.empty() || WarnUnstorableName(form_, language_, name, NameRole::Section)) return;
    // The imported scheme replaces the editors' content.
    if (!editor_.SettleUnsavedEdits()) return;
    // Built anew from the column set: what was typed into the preview is not imported.
    TImportPreview preview;
    importer_.BuildPreview(index, preview);
    if (!SaveAskingToConvert(form_, language_, guard_, [&] { session_.SaveImported(name, SchemeOfPreview(preview)); }))
        return;
    editor_.ShowPage();
}

}  // namespace folivex
