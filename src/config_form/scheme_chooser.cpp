#include "config_form/scheme_chooser.h"

#include <algorithm>

#include "config_form/conversion_question.h"
#include "config_form/text_rules.h"
#include "config_form/texts.h"
#include "language_catalog/translation_keys.h"
#include "ui/start_phase.h"

namespace folivex {

SchemeChooser::SchemeChooser(ui::Form& form, ui::Container& box, SchemeSession& session, const CloseGuard& guard,
                             const TLanguageCatalog& language, TemplateEditor& editor, const GeneralOptions& options)
    : form_(form),
      box_(box),
      session_(session),
      guard_(guard),
      language_(language),
      editor_(editor),
      options_(options) {}

void SchemeChooser::Build() {
    ui::Container& g = box_;
    Builder b(form_);
    const ui::Label* caption = b.Label(g, keys::ChooseSchemeLabel, 16, 14, 185);
    SchemeList = b.Make<ui::ListBox>(g, 16, 40, 210, 400);
    SchemeList->SetAccessibleNameFrom({caption});  // not every system names a list by the text before it
    SchemeList->onClick = [this] { ChooseSelectedScheme(); };
    EditSchemeButton = b.Button(g, keys::Button4, 16, 452, 100, [this] { EditSelectedScheme(); });
    DeleteSchemeButton = b.Button(g, keys::Button5, 126, 452, 100, [this] { DeleteSelectedScheme(); });
    CommentLabel = b.ValueLabel(g, 16, 493, 210);
    CommentLabel->SetWordWrap(true);
    CommentLabel->SetHeight(90);
    session_.onSchemesChanged = [this] { RefreshSchemeList(); };
    // The comment shown is the stored one, also right after it was written.
    session_.onCommentSaved = [this](const std::wstring& name, const std::wstring& comment) {
        if (SchemeList->ItemIndex() > 0 && SameTextAscii(shownEntry_, name)) CommentLabel->SetText(comment);
    };
}

std::wstring SchemeChooser::EmptyEntryText() const {
    return Tr(language_, keys::EmptyScheme);
}

std::wstring SchemeChooser::SelectedName() const {
    const int index = SchemeList->ItemIndex();
    return index > 0 ? SchemeList->Item(index) : std::wstring();
}

void SchemeChooser::TranslateEmptyEntry() {
    if (SchemeList->Count() > 0) SchemeList->SetItem(0, EmptyEntryText());
}

void SchemeChooser::Select(const std::wstring& name) {
    int selected = 0;
    for (int index = 1; !name.empty() && index < SchemeList->Count(); ++index) {
        if (SameTextAscii(SchemeList->Item(index), name)) {
            selected = index;
            break;
        }
    }
    SchemeList->SetItemIndex(selected);
}

void SchemeChooser::RefreshSchemeList() {
    const TSchemeStore::OneReading reading(session_.Store());
    std::vector<std::wstring> names = session_.Store().ListSchemes();
    const std::wstring remembered = session_.LastScheme();
    // One pass: the empty entry first, the run scheme left out, the remembered one found.
    std::vector<std::wstring> items;
    items.reserve(names.size() + 1);
    items.push_back(EmptyEntryText());
    bool runSchemeLeftOut = false;
    int selected = 0;
    for (std::wstring& name : names) {
        // Only the first: the program itself never writes more than one.
        if (!runSchemeLeftOut && SameTextAscii(name, kRunScheme)) {
            runSchemeLeftOut = true;
            continue;
        }
        if (selected == 0 && !remembered.empty() && SameTextAscii(name, remembered))
            selected = static_cast<int>(items.size());
        items.push_back(std::move(name));
    }
    SchemeList->SetItems(std::move(items));
    SchemeList->SetItemIndex(selected);
    ui::StartPhaseDone("listing the schemes");
    ShowSelectedScheme();
}

void SchemeChooser::ChooseSelectedScheme() {
    const std::wstring chosen = SelectedName();
    const int index = SchemeList->ItemIndex();
    // A click on the entry the editors follow already changes nothing.
    if (chosen == shownEntry_) return;
    // The list shows the previous entry while the question is open; a save refreshes it.
    Select(shownEntry_);
    if (!editor_.SettleUnsavedEdits()) return;
    if (index == 0) {
        SchemeList->SetItemIndex(0);
    } else {
        Select(chosen);
    }
    ShowSelectedScheme();
}

void SchemeChooser::ShowSelectedScheme() {
    CommentLabel->SetText(L"");
    shownEntry_ = SelectedName();
    if (SchemeList->ItemIndex() <= 0) {
        editor_.ClearAllEditors();
        return;
    }
    const std::wstring name = SelectedName();
    TSchemeConfig record;
    // A scheme that cannot be read (an empty section) leaves the editors and the scheme they
    // hold as they are.
    if (!session_.Store().LoadScheme(name, record)) return;
    editor_.ShowNamedScheme(name, record);
    CommentLabel->SetText(record.DisplayComment);
    session_.Chosen(name, options_.RememberLast());
}

void SchemeChooser::EditSelectedScheme() {
    const std::wstring name = SelectedName();
    if (!editor_.SettleUnsavedEdits()) return;
    if (!name.empty()) {
        // A save in between may have selected another entry.
        Select(name);
        editor_.LoadSchemeIntoEditors(name);
    } else {
        editor_.ClearAllEditors();
    }
    editor_.ShowPage();
}

void SchemeChooser::DeleteSelectedScheme() {
    if (SchemeList->ItemIndex() < 0) {
        if (SchemeList->Count() > 0) form_.Warn(Tr(language_, keys::ChooseSchemeMessage));
        return;
    }
    if (SchemeList->ItemIndex() == 0) {
        form_.Inform(Tr(language_, keys::NothingToDeleteMessage, EmptyEntryText()));
        return;
    }
    const std::wstring name = SelectedName();
    if (!form_.Confirm(Tr(language_, keys::DeleteSchemeQuestion, name), Tr(language_, keys::AnswerDelete),
                       Tr(language_, keys::AnswerCancel)) || !guard_.GoesOn()) return;
    // The list then shows the remembered scheme or none, replacing the editors.
    if (!editor_.SettleUnsavedEdits()) return;
    // The list shows what the file holds either way; nothing is claimed.
    static_cast<void>(SaveAskingToConvert(form_, language_, guard_, [&] { session_.Delete(name); }));
}

}  // namespace folivex
