#pragma once
#include <memory>
#include <string>
#include <vector>

#include "scheme_config.h"

namespace folivex {

// The scheme file: one section per scheme. Keeps nothing but the file's path; every
// operation reads the file anew, every change goes through a temporary copy.
// Names match ignoring ASCII letter case only, as Windows-1252 text.
class IniOutline;
class IniDocument;

class TSchemeStore {
public:
    explicit TSchemeStore(const std::wstring& fileName);  // made a full path; need not exist

    std::wstring FileName;

    // A section of that name with at least one entry that is not a comment.
    bool SchemeExists(const std::wstring& name) const;
    // Every section name in file order, empty ones included.
    std::vector<std::wstring> ListSchemes() const;
    // False with the record at its defaults when the scheme is missing or empty.
    bool LoadScheme(const std::wstring& name, TSchemeConfig& record) const;
    // Replaces the scheme and moves it to the end of the file. Refuses a name the file cannot
    // hold (CheckStoredName) with its German warning; nothing is written then.
    void SaveScheme(const std::wstring& name, const TSchemeConfig& record) const;
    // Removes the scheme; an unknown name leaves the other schemes as they are.
    void DeleteScheme(const std::wstring& name) const;
    // Every section in file order with its comment (empty when it has none), read in one pass.
    struct NamedComment {
        std::wstring name, comment;
    };
    std::vector<NamedComment> ListComments() const;
    // Gives the scheme a new name where it stands in the file; its lines stay as they are.
    // Refused, with nothing written, for a name the file cannot hold, an unknown scheme, and
    // a name another section has (letter case alone may change).
    void RenameScheme(const std::wstring& name, const std::wstring& newName) const;

    // While one lives, the reading operations share one reading of the file: a refreshed list
    // and the scheme it shows come from one state of it, and the file is read once, not once
    // for each. A change made through the store reads it anew. (A file over 1 MB is not kept:
    // a scheme read after another program changed it comes from its new state.)
    class OneReading {
    public:
        explicit OneReading(const TSchemeStore& store) : store_(store) { ++store_.held_.readings; }
        ~OneReading();
        OneReading(const OneReading&) = delete;
        OneReading& operator=(const OneReading&) = delete;

    private:
        const TSchemeStore& store_;
    };

private:
    void Save(const std::wstring& name, const TSchemeConfig& record) const;
    static void Write(IniDocument& document, const std::wstring& name, const TSchemeConfig& record);
    // The file as read for one operation, or the reading a OneReading keeps: its sections by
    // their headers, each parsed only when it is read.
    std::shared_ptr<const IniOutline> Read() const;

    // Belongs to this object alone: a copy or an assignment neither takes nor gives it.
    struct Held {
        int readings = 0;  // OneReading objects alive
        std::shared_ptr<const IniOutline> document;
        Held() = default;
        Held(const Held&) {}
        Held& operator=(const Held&) { return *this; }
    };
    mutable Held held_;
};

}  // namespace folivex
