#include "config_form/scheme_chooser.h"

#include <algorithm>
#include <unordered_map>

#include "config_form/conversion_question.h"
#include "config_form/name_warning.h"
#include "config_form/text_rules.h"
#include "config_form/texts.h"
#include "language_catalog/translation_keys.h"
#include "ui/popup_menu.h"
#include "ui/start_phase.h"

namespace folivex {

SchemeChooser::SchemeChooser(const FeatureContext& shared, ui::Container& box, TemplateEditor& editor,
                             const GeneralOptions& options)
    : form_(shared.form),
      box_(box),
      session_(shared.session),
      guard_(shared.guard),
      language_(shared.language),
      editor_(editor),
      options_(options) {}

void SchemeChooser::Build() {
    ui::Container& g = box_;
    Builder b(form_);
    // The search box stands above the list's caption; the list gives up its room.
    FilterEdit = b.Make<ui::SearchEdit>(g, 16, 12, 210, 25);
    FilterEdit->SetCue(Tr(language_, keys::FilterCue));
    Builder::Hint(*FilterEdit, keys::FilterHint);
    FilterEdit->onChange = [this] { FilterChanged(); };
    FilterEdit->onDown = [this] {
        SchemeList->SetFocus();
        // Into the list at its first scheme when the search shows the chosen one nowhere.
        if (SchemeList->ItemIndex() < 0 && SchemeList->Count() > 0) {
            SchemeList->SetItemIndex(SchemeList->Count() > 1 ? 1 : 0);
            ChooseSelectedScheme();
        }
    };
    const ui::Label* caption = caption_ = b.Label(g, keys::ChooseSchemeLabel, 16, 40, 185);
    SchemeList = b.Make<ui::ActionListBox>(g, 16, 66, 210, 374);
    SchemeList->SetAccessibleNameFrom({caption});  // not every system names a list by the text before it
    SchemeList->onClick = [this] { ChooseSelectedScheme(); };
    SchemeList->onOpen = [this] { EditSelectedScheme(); };
    SchemeList->onDelete = [this] { DeleteSelectedScheme(); };
    SchemeList->onRename = [this] { RenameSelectedScheme(); };
    SchemeList->onContextMenu = [this](POINT at) { ShowListMenu(at); };
    EditSchemeButton = b.Button(g, keys::Button4, 16, 452, 100, [this] { EditSelectedScheme(); });
    DeleteSchemeButton = b.Button(g, keys::Button5, 126, 452, 100, [this] { DeleteSelectedScheme(); });
    CommentLabel = b.ValueLabel(g, 16, 493, 210);
    CommentLabel->SetWordWrap(true);
    CommentLabel->SetHeight(90);
    session_.onSchemesChanged = [this] { RefreshSchemeList(); };
    // The comment shown is the stored one, also right after it was written.
    session_.onCommentSaved = [this](const std::wstring& name, const std::wstring& comment) {
        filter_.CommentChanged(name, comment);
        if (SelectedIndex() > 0 && SameTextAscii(shownEntry_, name)) CommentLabel->SetText(comment);
    };
    // Read once, at the first search: a start with thousands of schemes reads their names only.
    filter_.SetCommentSource([this](const std::vector<std::wstring>& names) {
        std::unordered_map<std::wstring, std::wstring> byName;
        for (TSchemeStore::NamedComment& c : session_.Store().ListComments())
            byName.try_emplace(FoldAscii(c.name), std::move(c.comment));  // the first, as a load finds it
        std::vector<std::wstring> comments;
        comments.reserve(names.size());
        for (const std::wstring& name : names) {
            const auto found = byName.find(FoldAscii(name));
            comments.push_back(found == byName.end() ? std::wstring() : found->second);
        }
        return comments;
    });
}

// The left-hand side of "Allgemein", one row below the other.
void SchemeChooser::Describe(ui::Layout& page) {
    ui::Stack& s = page.Column(0);
    s.NewRow().Fixed(*FilterEdit);
    s.NewRow().Text(*caption_);
    s.NewRow().Fixed(*SchemeList);
    s.NewRow().Text(*EditSchemeButton).Text(*DeleteSchemeButton);
    s.NewRow().Fixed(*CommentLabel);
}

std::wstring SchemeChooser::EmptyEntryText() const {
    return Tr(language_, keys::EmptyScheme);
}

std::wstring SchemeChooser::SelectedName() const {
    const int index = SchemeList->ItemIndex();
    if (index < 0 && !FilterText().empty()) return shownEntry_;
    return index > 0 ? SchemeList->Item(index) : std::wstring();
}

int SchemeChooser::SelectedIndex() const {
    const int index = SchemeList->ItemIndex();
    if (index >= 0 || FilterText().empty() || !filter_.HasNames()) return index;
    if (shownEntry_.empty()) return 0;
    const std::vector<std::wstring>& names = filter_.Names();
    const auto at = std::find(names.begin(), names.end(), shownEntry_);
    return at == names.end() ? -1 : static_cast<int>(at - names.begin()) + 1;
}

void SchemeChooser::TranslateEmptyEntry() {
    if (SchemeList->Count() > 0) SchemeList->SetItem(0, EmptyEntryText());
    FilterEdit->SetCue(Tr(language_, keys::FilterCue));
}

void SchemeChooser::Select(const std::wstring& name) {
    int selected = FilterText().empty() || name.empty() ? 0 : -1;
    for (int index = 1; !name.empty() && index < SchemeList->Count(); ++index) {
        if (SameTextAscii(SchemeList->Item(index), name)) {
            selected = index;
            break;
        }
    }
    SchemeList->SetItemIndex(selected);
}

int SchemeChooser::Refill(const std::wstring& wanted) {
    std::vector<std::wstring> names = session_.Store().ListSchemes();
    // One pass: the empty entry first, the run scheme left out, the wanted one found.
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
        if (selected == 0 && !wanted.empty() && SameTextAscii(name, wanted)) selected = static_cast<int>(items.size());
        items.push_back(std::move(name));
    }
    if (FilterText().empty()) {
        filter_.Clear();  // names and comments are read anew at the next search
        SchemeList->SetItems(std::move(items));
    } else {
        items.erase(items.begin());
        filter_.SetNames(std::move(items));
    }
    return selected;
}

void SchemeChooser::RefreshSchemeList() {
    const TSchemeStore::OneReading reading(session_.Store());
    const int selected = Refill(session_.LastScheme());
    if (FilterText().empty()) {
        SchemeList->SetItemIndex(selected);
    } else {
        shownEntry_ = selected > 0 ? filter_.Names()[static_cast<size_t>(selected - 1)] : std::wstring();
        ShowFound();
    }
    SchemeList->ScrollSelectionIntoView();
    ui::StartPhaseDone("listing the schemes");
    ShowSelectedScheme();
}

void SchemeChooser::ShowFound() {
    const std::vector<std::wstring>& names = filter_.Names();
    const std::vector<size_t>& found = filter_.Find(FilterText());
    int selected = shownEntry_.empty() ? 0 : -1;
    for (size_t k = 0; selected < 0 && k < found.size(); ++k)
        if (names[found[k]] == shownEntry_) selected = static_cast<int>(k) + 1;
    // A text that finds what the list shows (typing on in "Vorlage", say) leaves the list be:
    // refilled, thousands of entries would be stored and drawn again for nothing.
    const std::wstring emptyEntry = EmptyEntryText();
    const std::vector<std::wstring>& listed = SchemeList->Items();
    bool same = listed.size() == found.size() + 1 && listed[0] == emptyEntry;
    for (size_t k = 0; same && k < found.size(); ++k) same = listed[k + 1] == names[found[k]];
    if (same) {
        if (SchemeList->ItemIndex() != selected) SchemeList->SetItemIndex(selected);
    } else {
        std::vector<std::wstring> items;
        items.reserve(found.size() + 1);
        items.push_back(emptyEntry);
        for (size_t i : found) items.push_back(names[i]);
        SchemeList->SetItems(std::move(items), selected);
    }
    SchemeList->ScrollSelectionIntoView();
}

// Typing chooses nothing and asks nothing: only the list's content and selection change.
void SchemeChooser::FilterChanged() {
    const std::wstring text = FilterText();
    if (text == appliedFilter_) return;
    appliedFilter_ = text;
    if (!filter_.HasNames()) {
        // The list shows every scheme until the first search: its names are the ones to search.
        const std::vector<std::wstring>& shown = SchemeList->Items();
        filter_.SetNames(shown.empty() ? std::vector<std::wstring>() : std::vector(shown.begin() + 1, shown.end()));
    }
    ShowFound();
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
    if (shownEntry_.empty()) {
        editor_.ClearAllEditors();
        return;
    }
    const std::wstring name = shownEntry_;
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

bool SchemeChooser::MayRenameTo(const std::wstring& name, const std::wstring& newName) {
    if (newName.empty()) {
        form_.Warn(Tr(language_, keys::SchemeNameMissingMessage));
        return false;
    }
    if (SameTextAscii(newName, kRunScheme)) {
        form_.Warn(Tr(language_, keys::RenameRunScheme, kRunScheme));
        return false;
    }
    if (WarnUnstorableName(form_, language_, newName, NameRole::Section)) return false;
    // Any other section, also one the list does not show: the file matches names so.
    for (const std::wstring& stored : session_.Store().ListSchemes()) {
        if (SameTextAscii(stored, newName) && !SameTextAscii(stored, name)) {
            form_.Warn(Tr(language_, keys::RenameTaken, stored));
            return false;
        }
    }
    return true;
}

void SchemeChooser::RenameSelectedScheme() {
    if (SchemeList->ItemIndex() <= 0) return;
    const std::wstring name = SelectedName();
    const std::optional<std::wstring> typed = form_.GetDialogs().InputBox(
        form_.Handle(), AskFor(language_, Tr(language_, keys::RenameTitle), Tr(language_, keys::RenamePrompt, name), name));
    if (!typed || !guard_.GoesOn()) return;
    const std::wstring newName = TrimLow(*typed);
    if (newName == name || !MayRenameTo(name, newName)) return;
    if (!SaveAskingToConvert(form_, language_, guard_, [&] { session_.Rename(name, newName); })) return;
    if (shownEntry_ == name) shownEntry_ = newName;
    editor_.SchemeRenamed(name, newName);
    // The list shows the file's names again with the renamed scheme selected; the editors keep
    // what they hold.
    static_cast<void>(Refill({}));
    if (!FilterText().empty()) ShowFound();
    Select(newName);
    SchemeList->ScrollSelectionIntoView();
}

void SchemeChooser::CommentSelectedScheme() {
    const std::wstring name = SelectedName();
    if (name.empty()) return;
    if (readyEditors) readyEditors();
    // The comment box writes the scheme the editors hold, under the name typed there.
    if (session_.Name() != name || TrimLow(editor_.SchemeNameEdit->Text()) != name) {
        if (!editor_.SettleUnsavedEdits()) return;
        Select(name);
        editor_.LoadSchemeIntoEditors(name);
        if (session_.Name() != name) return;  // it could not be read
    }
    editor_.AskAndSaveComment();
}

void SchemeChooser::ShowListMenu(POINT screen) {
    // A text without a marked key gets its first letter, as the German ones have.
    auto item = [this](const TranslationKey& key) {
        std::wstring text = Tr(language_, key);
        if (text.find(L'&') == std::wstring::npos) text.insert(0, 1, L'&');
        return text;
    };
    enum Command { kEdit = 1, kRename, kComment, kDelete };
    const bool stored = SchemeList->ItemIndex() > 0;
    const int chosen = ui::ShowPopupMenu(form_.Handle(),
                                         {{kEdit, item(keys::MenuEdit), SchemeList->ItemIndex() >= 0},
                                          {kRename, item(keys::MenuRename), stored},
                                          {kComment, item(keys::MenuComment), stored},
                                          {kDelete, item(keys::MenuDelete), stored}},
                                         screen);
    if (!guard_.GoesOn()) return;
    switch (chosen) {
    case kEdit: EditSelectedScheme(); break;
    case kRename: RenameSelectedScheme(); break;
    case kComment: CommentSelectedScheme(); break;
    case kDelete: DeleteSelectedScheme(); break;
    default: break;
    }
}

}  // namespace folivex
