#include "config_form/wdx_group.h"

#include <algorithm>
#include <optional>

#include "config_model/ini_document.h"

namespace folivex {

WdxGroupView::WdxGroupView(const FeatureContext& shared, ui::Container& box)
    : form_(shared.form), box_(box), settings_(shared.settings), guard_(shared.guard) {}

void WdxGroupView::Build() {
    Builder b(form_);
    WdxGroup = b.Keyed<ui::GroupBox>(box_, keys::WdxGroup, 255, 205, 650, 145);
    WdxFolderEdit = b.LabeledEdit(*WdxGroup, keys::WdxFolderLabel, 12, 25, 390, &folderLabel_);
    WdxFolderButton = b.SignButton(*WdxGroup, L"…", keys::WdxFolderButtonHint, 575, 24, 45, [this] { BrowseWdxFolder(); });
    SchemeFileEdit = b.LabeledEdit(*WdxGroup, keys::SchemeFileLabel, 12, 58, 390, &schemeFileLabel_);
    VerifyWdxCheck = b.CheckBox(*WdxGroup, keys::CheckBox12, 12, 94, 220);
    ScanNowButton = b.Button(*WdxGroup, keys::Button10, 425, 94, 195, [this] {
        if (onScanNow) onScanNow();
    });
}

// Below the language group, as wide as it: its edits (their labels a column) follow the group's
// width, "…" and "Jetzt einlesen!" its right edge.
void WdxGroupView::Describe(ui::Layout& page) {
    ui::Stack& group = page.Column(1).NewRow().Group(*WdxGroup, 440);
    ui::Column& labels = group.NewColumn();
    group.NewRow().In(labels, *folderLabel_).Fill(*WdxFolderEdit, 220).Fixed(*WdxFolderButton).Gap(10);
    group.NewRow().In(labels, *schemeFileLabel_).Fill(*SchemeFileEdit, 220);
    group.NewRow().Text(*VerifyWdxCheck).Text(*ScanNowButton).AtEnd();
}

void WdxGroupView::ShowSettings(const TMainConfig& settings) {
    WdxFolderEdit->SetText(settings.WdxFolder);
    SchemeFileEdit->SetText(settings.SchemeFile);
    VerifyWdxCheck->SetChecked(settings.VerifyWdx);
}

void WdxGroupView::StoreSettings(TMainConfig& settings) const {
    settings.WdxFolder = TypedFolder();
    settings.SchemeFile = TrimLow(SchemeFileEdit->Text());
    settings.VerifyWdx = VerifyWdxCheck->Checked();
}

std::wstring WdxGroupView::TypedFolder() const { return TrimLow(WdxFolderEdit->Text()); }

void WdxGroupView::BrowseWdxFolder() {
    const std::wstring initial = settings_.ResolvePath(WdxFolderEdit->Text());
    const std::optional<std::wstring> chosen = form_.GetDialogs().SelectFolder(form_.Handle(), initial);
    // The guard is asked once the dialog has returned and before the editor is touched; without a
    // chosen folder the text stays.
    if (chosen && guard_.GoesOn()) WdxFolderEdit->SetText(*chosen);
}

}  // namespace folivex
