// The "Vorlage" page's writes: the scheme under the typed name ("Vorlage speichern") and its
// comment (the name field's context menu).
#include <optional>
#include <string>

#include "config_form/conversion_question.h"
#include "config_form/name_warning.h"
#include "config_form/template_editor.h"
#include "config_form/text_rules.h"
#include "config_form/texts.h"

namespace folivex {

bool TemplateEditor::SaveCurrentScheme(SaveAsked asked) {
    const std::wstring name = TrimLow(SchemeNameEdit->Text());
    if (name.empty()) {
        form_.Warn(Tr(language_, keys::SchemeNameMissingMessage));
        return false;
    }
    // A name the scheme file cannot hold could be written but never found again.
    if (WarnUnstorableName(form_, language_, name, NameRole::Section)) return false;
    // The scheme being edited, saved under the name it came with, was just asked about.
    const bool editedScheme = asked == SaveAsked::ByUnsavedQuestion && SameTextAscii(name, session_.Name());
    if (!editedScheme && session_.Store().SchemeExists(name) && settings_.CheckBeforeSave &&
        (!form_.Confirm(Tr(language_, keys::OverwriteSchemeQuestion, name), Tr(language_, keys::AnswerOverwrite),
                        Tr(language_, keys::AnswerCancel)) || !guard_.GoesOn()))
        return false;
    TSchemeConfig record;
    CollectScheme(record);
    if (!SaveAskingToConvert(form_, language_, guard_, [&] { session_.Save(name, record); })) return false;
    // The title loses its mark; after the unsaved-edits question no box stands between the
    // answer and what the user asked for.
    if (asked == SaveAsked::ByButton) form_.Inform(Tr(language_, keys::SchemeSavedMessage));
    return true;
}

void TemplateEditor::EditComment(ui::MouseButton button, int /*x*/, int /*y*/) {
    if (button == ui::MouseButton::Right) AskAndSaveComment();
}

void TemplateEditor::AskAndSaveComment() {
    // One key, one box: a second request while the box is open (the system's own context-menu
    // message after the key, say) opens none.
    if (askingComment_) return;
    askingComment_ = true;
    struct Asked {
        bool& asking;
        ~Asked() { asking = false; }
    } asked{askingComment_};
    const std::wstring typedName = SchemeNameEdit->Text();
    const std::optional<std::wstring> comment = form_.GetDialogs().InputBox(
        form_.Handle(), AskFor(language_, Tr(language_, keys::CommentTitle, typedName), Tr(language_, keys::CommentPrompt),
                               session_.StoredComment()));
    // Cancel cancels; a window closed meanwhile has editors no more: nothing of them may be written.
    if (!comment || !guard_.GoesOn()) return;
    TSchemeConfig record;
    CollectScheme(record);
    const TSchemeConfig editors = record;
    record.DisplayComment = *comment;
    const std::wstring name = TrimLow(typedName);
    if (name.empty() || WarnUnstorableName(form_, language_, name, NameRole::Section)) return;
    // A comment is saved without a word either way.
    if (!SaveAskingToConvert(form_, language_, guard_, [&] { session_.SaveComment(name, record); })) return;
    // Written under the loaded name, the editors are what the file holds: the title's mark follows.
    if (SameTextAscii(name, session_.Name())) {
        session_.Shown(session_.Name(), editors);
        session_.EditorsNow(SchemeNameEdit->Text(), editors);
    }
}

}  // namespace folivex
