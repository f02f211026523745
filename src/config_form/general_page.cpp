/*
 * Builds one page of the form in code: each control is created at a fixed place with a German
 * caption, kept in a member of the form, and tied to a form method where it acts. GeneralBox must
 * exist beforehand. Moving a statement changes the tab order as well as the layout.
 */
#include "config_form/config_form.h"

namespace folivex {

// "Allgemein": the scheme chooser on the left, language, WDX folder and options on the right.
// Controls are created in tab order.
void TConfigForm::BuildGeneralPage() {
    ui::ScrollBox& g = *GeneralBox;
    AddLabel(g, L"Vorlage auswählen:", 16, 14, 185);
    SchemeList = Make<ui::ListBox>(g, 16, 40, 210, 400);
    SchemeList->onClick = [this] { ShowSelectedScheme(); };
    EditSchemeButton = AddButton(g, L"Bearbeiten", 16, 452, 100, [this] { EditSelectedScheme(); });
    DeleteSchemeButton = AddButton(g, L"Löschen", 126, 452, 100, [this] { DeleteSelectedScheme(); });
    // Starts empty; wrapping and the fixed height of 90 leave room for a comment of several lines.
    CommentLabel = AddLabel(g, L"", 16, 493, 210);
    CommentLabel->SetWordWrap(true);
    CommentLabel->SetHeight(90);

    AddLabel(g, L"Sprachdatei:", 255, 18, 125);
    LanguageList = Make<ui::DropDownList>(g, 385, 14, 320, 25);
    LanguageList->onChange = [this] { ApplyLanguage(); };
    LanguageGroup = Make<ui::GroupBox>(g, L"Sprachinformation", 255, 58, 650, 132);
    const wchar_t* rowCaptions[] = {L"Aktuelle Sprache:", L"Übersetzer:", L"E-Mail:", L"Homepage:"};
    // The loop runs over the value labels but also indexes rowCaptions, so there may be no more
    // than four of them. Tops step by 25: row 0 is at 22, row 3 at 97.
    for (size_t row = 0; row < LanguageValueLabels.size(); ++row) {
        const int top = 22 + 25 * static_cast<int>(row);
        AddLabel(*LanguageGroup, rowCaptions[row], 12, top, 140);
        LanguageValueLabels[row] = AddLabel(*LanguageGroup, L"", 165, top, 450);
    }

    // Controls made in the group are placed relative to it: the browse button at 575 stands at 830
    // on the page, and ends at 620 of the group's 650.
    WdxGroup = Make<ui::GroupBox>(g, L"WDX-Plugins", 255, 205, 650, 145);
    WdxFolderEdit = AddLabeledEdit(*WdxGroup, L"WDX-Verzeichnis:", 12, 25, 390);
    WdxFolderButton = AddButton(*WdxGroup, L"…", 575, 24, 45, [this] { BrowseWdxFolder(); });
    SchemeFileEdit = AddLabeledEdit(*WdxGroup, L"Vorlagendatei:", 12, 58, 390);
    VerifyWdxCheck = AddCheckBox(*WdxGroup, L"Beim Laden überprüfen", 12, 94, 220);
    ScanNowButton = AddButton(*WdxGroup, L"Jetzt einlesen!", 425, 94, 195, [this] { ScanNowClick(); });

    RememberLastCheck = AddCheckBox(g, L"Zuletzt benutzte Vorlage merken", 255, 365, 480);
    CheckBeforeSaveCheck = AddCheckBox(g, L"Warnen beim Überschreiben einer Vorlage", 255, 394, 480);
    AssocSchemExtCheck = AddCheckBox(g, L"Automatische Vorlageauswahl gemäß Zieldateiendung", 255, 423, 540);
    MaskEditBoxCheck = AddCheckBox(g, L"Deaktivierte Editboxen ausgrauen", 255, 452, 480);
    OnlineHelpLabel = AddLabel(g, L">>> Online-Hilfe aufrufen! <<<", 255, 500, 310);
}

}  // namespace folivex
