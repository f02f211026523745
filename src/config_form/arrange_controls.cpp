/*
 * Fits the configuration window's controls to the current width; heights and tops stay as they
 * are. Most widths are what the parent's client width leaves after the control's left edge and a
 * right margin, held at a minimum. The order matters: a group is widened before its client width
 * is read for the controls in it, and a button at the right edge is placed before the field that
 * ends at it.
 */
#include <algorithm>

#include "config_form/config_form.h"

namespace folivex {

// Re-layout on show and on every resize of the window, the page control or a page's scroll
// box. Each rule applies only when its controls exist; all values at 96 DPI.
void TConfigForm::ArrangeControls() {
    if (!BottomPanel || !Pages) return;
    using std::max;

    // 1, 2: the bottom bar.
    if (CancelButton) CancelButton->SetLeft((BottomPanel->ClientWidth() - CancelButton->Width()) / 2);
    if (AboutButton) AboutButton->SetLeft(BottomPanel->ClientWidth() - AboutButton->Width() - 18);

    // 3 to 9: "Allgemein".
    if (GeneralBox) {
        const int g = GeneralBox->ClientWidth();
        if (LanguageList) LanguageList->SetWidth(max(g - LanguageList->Left() - 18, 220));
        if (LanguageGroup) {
            // With g = 700 and a left edge of 18 the group gets 664; with g = 400 the minimum of
            // 440 wins and the group runs past the box.
            LanguageGroup->SetWidth(max(g - LanguageGroup->Left() - 18, 440));
            if (ui::Label* first = LanguageValueLabels[0]) {
                first->SetWidth(LanguageGroup->ClientWidth() - first->Left() - 12);
                for (ui::Label* label : LanguageValueLabels) {
                    // All value labels share the first one's width; without a first label none is
                    // resized.
                    if (label) label->SetWidth(first->Width());
                }
            }
        }
        if (WdxGroup) WdxGroup->SetWidth(max(g - WdxGroup->Left() - 18, 500));
    }
    if (WdxFolderEdit && WdxFolderButton)
        WdxFolderButton->SetLeft(WdxFolderButton->Parent()->ClientWidth() - WdxFolderButton->Width() - 12);
    // The 22 is the button's right margin of 12 plus a gap of 10. In a parent 500 wide, an 80 wide
    // button sits at 408 and the field ends at 398.
    if (WdxFolderEdit && WdxFolderButton)
        WdxFolderEdit->SetWidth(max(WdxFolderEdit->Parent()->ClientWidth() - WdxFolderEdit->Left() -
                                        (WdxFolderButton->Width() + 22),
                                    220));
    if (SchemeFileEdit)
        SchemeFileEdit->SetWidth(max(SchemeFileEdit->Parent()->ClientWidth() - SchemeFileEdit->Left() - 12, 220));
    if (ScanNowButton) ScanNowButton->SetLeft(ScanNowButton->Parent()->ClientWidth() - ScanNowButton->Width() - 12);

    // 10, 11: "Vorlage".
    if (TemplateBox) {
        const int t = TemplateBox->ClientWidth();
        for (size_t line = 0; line < LineMemos.size(); ++line) {
            if (line != 4 && LineMemos[line]) LineMemos[line]->SetWidth(max(t - LineMemos[line]->Left() - 18, 400));
        }
        if (ui::Memo* info = LineMemos[4]) {
            info->SetWidth(max(t - info->Left() - 150, 300));
            if (InsertFieldButton) {
                // The buttons follow the memo's real right edge, so at its minimum of 300 they
                // move right instead of being covered.
                InsertFieldButton->SetLeft(info->Left() + info->Width() + 5);
                if (ClearInfoButton) ClearInfoButton->SetLeft(InsertFieldButton->Left() + InsertFieldButton->Width() + 5);
            }
        }
    }

    // 12 to 15: "Import".
    if (ImportBox) {
        const int i = ImportBox->ClientWidth();
        if (TcIniEdit && TcIniButton) {
            TcIniButton->SetLeft(i - TcIniButton->Width() - 18);
            // Uses the button's new left edge, so the field ends 8 before it unless the minimum of
            // 280 applies.
            TcIniEdit->SetWidth(max(TcIniButton->Left() - TcIniEdit->Left() - 8, 280));
        }
        if (ImportButton) {
            ImportButton->SetLeft(i - ImportButton->Width() - 18);
            if (ImportNameEdit) ImportNameEdit->SetWidth(max(ImportButton->Left() - ImportNameEdit->Left() - 8, 180));
        }
        if (PreviewGroup) PreviewGroup->SetWidth(max(i - PreviewGroup->Left() - 18, 480));
        for (ui::Edit* edit : PreviewEdits) {
            // Has no minimum of its own; the width comes from the parent as it stands after the
            // group was resized.
            if (edit) edit->SetWidth(edit->Parent()->ClientWidth() - edit->Left() - 15);
        }
    }

    // 16: "WDX-Plugins".
    if (WdxBox) {
        for (ui::Edit* edit : {PluginNameEdit, PluginFileEdit}) {
            if (edit) edit->SetWidth(max(WdxBox->ClientWidth() - edit->Left() - 18, 240));
        }
    }
}

}  // namespace folivex
