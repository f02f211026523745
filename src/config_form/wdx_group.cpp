/*
 * Builds the group with the plugin folder, the scheme file and the check option, and carries these
 * three values between its controls and the settings. Build has to run before the other methods
 * touch the controls; Arrange alone tolerates being called earlier. Browsing changes only the text
 * in the editor, which reaches the settings through StoreSettings.
 */
#include "config_form/wdx_group.h"

#include <algorithm>
#include <optional>

#include "config_model/ini_document.h"

namespace folivex {

WdxGroupView::WdxGroupView(ui::Form& form, ui::Container& box, const TMainConfig& settings, const CloseGuard& guard)
    : form_(form), box_(box), settings_(settings), guard_(guard) {}

void WdxGroupView::Build() {
    Builder b(form_);
    WdxGroup = b.Keyed<ui::GroupBox>(box_, keys::WdxGroup, 255, 205, 650, 145);
    WdxFolderEdit = b.LabeledEdit(*WdxGroup, keys::WdxFolderLabel, 12, 25, 390);
    WdxFolderButton = b.SignButton(*WdxGroup, L"…", keys::WdxFolderButtonHint, 575, 24, 45, [this] { BrowseWdxFolder(); });
    SchemeFileEdit = b.LabeledEdit(*WdxGroup, keys::SchemeFileLabel, 12, 58, 390);
    VerifyWdxCheck = b.CheckBox(*WdxGroup, keys::CheckBox12, 12, 94, 220);
    ScanNowButton = b.Button(*WdxGroup, keys::Button10, 425, 94, 195, [this] {
        if (onScanNow) onScanNow();
    });
}

// Re-layout rules 6 to 9: the group follows the page's width, its rows the group's.
void WdxGroupView::Arrange() {
    // ScanNowButton is created last in Build, so once it is set all other controls exist too.
    if (!ScanNowButton) return;
    using std::max;
    // At least as wide as "Sprachinformation" above it, so that the two end together; its rows
    // fit that width.
    WdxGroup->SetWidth(max(box_.ClientWidth() - WdxGroup->Left() - 18, 440));
    // Read after the group got its new width, since both rows are measured from it. With 640 and a
    // button 45 wide, the button starts at 583 and the folder editor ends at 573, leaving a gap of
    // 10.
    const int w = WdxGroup->ClientWidth();
    WdxFolderButton->SetLeft(w - WdxFolderButton->Width() - 12);
    WdxFolderEdit->SetWidth(max(w - WdxFolderEdit->Left() - (WdxFolderButton->Width() + 22), 220));
    SchemeFileEdit->SetWidth(max(w - SchemeFileEdit->Left() - 12, 220));
    ScanNowButton->SetLeft(w - ScanNowButton->Width() - 12);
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
