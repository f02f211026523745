#pragma once
#include <functional>
#include <string>

#include "config_model/main_config.h"
#include "config_model/scheme_store.h"

namespace folivex {

// The scheme "OK" hands over; the scheme list never shows it.
inline constexpr wchar_t kRunScheme[] = L"RunTemp";

// The one owner of the scheme being edited and of the file it lives in. The chooser, the
// template editor, the import page and "OK" go through it: it keeps the store (one object for
// the window's life, pointed at the file the settings name), the scheme in the editors (its
// name and the record as loaded or saved last), whether the editors now differ from that
// record, and the rule for `LastScheme`. It holds no control.
class SchemeSession {
public:
    explicit SchemeSession(TMainConfig& settings);

    TSchemeStore& Store() { return store_; }
    const TSchemeStore& Store() const { return store_; }
    // The scheme file of the settings; the store object stays the same.
    void PointStoreAt(const std::wstring& schemeFile);

    // --- The scheme in the editors ----------------------------------------------------
    // Its name (empty: none) and the record as the editors showed it when it was loaded or
    // saved last.
    const std::wstring& Name() const { return name_; }
    const TSchemeConfig& Record() const { return record_; }
    // The editors show this scheme as it came: they no longer differ.
    void Shown(const std::wstring& name, const TSchemeConfig& editors);
    // The editors now hold this (the typed name and their record); onChange follows a change
    // of Differs().
    void EditorsNow(const std::wstring& typedName, const TSchemeConfig& editors);
    // The typed name or the record differs from the scheme as loaded or saved last.
    bool Differs(const std::wstring& typedName, const TSchemeConfig& editors) const;
    bool Dirty() const { return dirty_; }
    std::function<void()> onChange;
    // The stored schemes changed (a save, an import, a delete): the list shows them anew.
    std::function<void()> onSchemesChanged;

    // The comment stored for the scheme in the editors; empty when there is none.
    std::wstring StoredComment() const;

    // --- Writing ----------------------------------------------------------------------
    // The editors' record saved under its name: the editors are unchanged again and the name
    // is the last used scheme. The comment stored for the scheme in the editors goes with it.
    void Save(const std::wstring& name, const TSchemeConfig& editors);
    // A comment written with the editors' record, nothing else changing; onCommentSaved follows.
    void SaveComment(const std::wstring& name, const TSchemeConfig& record) const;
    std::function<void(const std::wstring& name, const std::wstring& comment)> onCommentSaved;
    // An imported scheme: saved (replacing one of that name) and made the last used scheme.
    void SaveImported(const std::wstring& name, const TSchemeConfig& record);
    void Delete(const std::wstring& name);
    // The scheme renamed where it stands; the last used scheme and the scheme in the editors
    // follow when they were it.
    void Rename(const std::wstring& name, const std::wstring& newName);
    // "OK": the editors' record (with the stored comment) as the run scheme, into the scheme
    // file the saved settings will name.
    void SaveRunScheme(const std::wstring& schemeFile, TSchemeConfig record) const;

    // --- LastScheme -------------------------------------------------------------------
    // A scheme chosen in the list, or chosen when "OK" runs: remembered when the user asked
    // for it. Save and import always remember; deleting the remembered scheme forgets it.
    void Chosen(const std::wstring& name, bool remember);
    const std::wstring& LastScheme() const { return settings_.LastScheme; }

private:
    void Update(bool dirty);

    TMainConfig& settings_;
    TSchemeStore store_;
    std::wstring name_;
    TSchemeConfig record_;
    bool dirty_ = false;
};

}  // namespace folivex
