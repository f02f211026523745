/*
 * Tracks whether the editors differ from the scheme last shown, and writes schemes to the store.
 * Shown sets the name and record that EditorsNow compares with; the saving methods write first and
 * then tell the list through callbacks.
 */
#include "config_form/scheme_session.h"

#include "config_model/ascii_case.h"
#include "config_model/paths.h"

namespace folivex {

SchemeSession::SchemeSession(TMainConfig& settings) : settings_(settings), store_(settings.SchemeFilePath()) {}

void SchemeSession::PointStoreAt(const std::wstring& schemeFile) { store_.FileName = FullPath(schemeFile); }

void SchemeSession::Shown(const std::wstring& name, const TSchemeConfig& editors) {
    name_ = name;
    record_ = editors;
    // Runs last, so onChange already meets the new name and record.
    Update(false);
}

void SchemeSession::EditorsNow(const std::wstring& typedName, const TSchemeConfig& editors) {
    Update(Differs(typedName, editors));
}

// The name is compared exactly: "Test" typed over "test" counts as an edit.
bool SchemeSession::Differs(const std::wstring& typedName, const TSchemeConfig& editors) const {
    return typedName != name_ || !(editors == record_);
}

void SchemeSession::Update(bool dirty) {
    // Only a change of state is reported, not each keystroke.
    if (dirty == dirty_) return;
    dirty_ = dirty;
    if (onChange) onChange();
}

std::wstring SchemeSession::StoredComment() const {
    TSchemeConfig stored;
    if (!name_.empty() && store_.LoadScheme(name_, stored)) return stored.DisplayComment;
    return {};
}

void SchemeSession::Save(const std::wstring& name, const TSchemeConfig& editors) {
    TSchemeConfig record = editors;
    // Read while name_ is still the old name: saving "A" as "B" takes A's comment along.
    record.DisplayComment = StoredComment();
    store_.SaveScheme(name, record);
    // Set before onSchemesChanged, because the list's refresh selects the last scheme.
    settings_.LastScheme = name;
    Shown(name, editors);
    if (onSchemesChanged) onSchemesChanged();
}

// Leaves name_, record_ and the dirty state alone, so unsaved edits still count as unsaved.
void SchemeSession::SaveComment(const std::wstring& name, const TSchemeConfig& record) const {
    store_.SaveScheme(name, record);
    if (onCommentSaved) onCommentSaved(name, record.DisplayComment);
}

void SchemeSession::SaveImported(const std::wstring& name, const TSchemeConfig& record) {
    store_.SaveScheme(name, record);  // replaces a scheme of that name without asking
    name_ = name;
    settings_.LastScheme = name;
    if (onSchemesChanged) onSchemesChanged();
}

void SchemeSession::Delete(const std::wstring& name) {
    store_.DeleteScheme(name);
    if (settings_.LastScheme == name) settings_.LastScheme.clear();
    if (onSchemesChanged) onSchemesChanged();
}

// Calls no onSchemesChanged: the chooser refills its list itself and the editors keep their
// content.
void SchemeSession::Rename(const std::wstring& name, const std::wstring& newName) {
    store_.RenameScheme(name, newName);
    // The file finds names in any ASCII letter case: so do these.
    if (SameTextAscii(std::wstring_view(settings_.LastScheme), std::wstring_view(name))) settings_.LastScheme = newName;
    if (SameTextAscii(std::wstring_view(name_), std::wstring_view(name))) name_ = newName;
}

void SchemeSession::SaveRunScheme(const std::wstring& schemeFile, TSchemeConfig record) const {
    record.DisplayComment = StoredComment();
    // A temporary store writes to the given file, so store_ stays on its own.
    TSchemeStore(schemeFile).SaveScheme(kRunScheme, record);
}

void SchemeSession::Chosen(const std::wstring& name, bool remember) {
    // An empty name never replaces the remembered scheme.
    if (remember && !name.empty()) settings_.LastScheme = name;
}

}  // namespace folivex
