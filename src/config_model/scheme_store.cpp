#include "scheme_store.h"

#include "error.h"
#include "extended_text.h"
#include "ini_document.h"
#include "ini_access.h"
#include "ini_outline.h"
#include "paths.h"
#include "safe_write.h"
#include "stored_name.h"
#include "win1252.h"

namespace folivex {

namespace {

// The settings key that names the scheme file; the store's file errors name it.
constexpr const wchar_t* kSchemeFileSetting = L"SchemeFile";

// The file keeps one value per line, so each line break (CR LF, CR or LF) becomes one blank.
// Done before a long line is cut into parts, so that a CR LF pair never straddles two parts.
std::wstring LineBreaksToBlanks(const std::wstring& text) {
    if (text.find_first_of(L"\r\n") == std::wstring::npos) return text;
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            // Skips the LF of a CR LF pair, so "a\r\nb" becomes "a b" with one blank; an LF
            // followed by a CR is no pair and gives two.
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            out += L' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Any section of that name, also one without entries: the list shows those too.
bool HasSectionNamed(const IniDocument& doc, std::string_view name) {
    for (const std::string& section : doc.ReadSectionNames())
        if (SameTextAscii(section, name)) return true;
    return false;
}

// Reads each field of a scheme's section; a key that is missing leaves the field as the
// reset left it, at the record's own default.
struct FieldReader {
    const IniDocument& doc;
    const std::wstring& section;
    bool& foundParts;  // set when a line was stored in multi-part form

    void operator()(StoredAs form, const wchar_t* key, std::wstring& value) const {
        value = form == StoredAs::InParts ? ReadExtendedText(doc, section, key, foundParts)
                                          : ReadText(doc, section, key, value);
    }
    void operator()(StoredAs, const wchar_t* key, bool& value) const { value = ReadFlag(doc, section, key, value); }
    void operator()(StoredAs, const wchar_t* key, std::int32_t& value) const {
        value = ReadNumber(doc, section, key, value);
    }
};

// Writes each field into the scheme's section. A multi-part capable line goes in parts when
// the record asks for that or the line is too long for one; its part keys come right before
// its own key.
struct FieldWriter {
    IniDocument& doc;
    const std::wstring& section;
    std::string sectionBytes;  // booleans and numbers have ASCII keys and are written directly
    bool allInParts;

    void operator()(StoredAs form, const wchar_t* key, const std::wstring& value) const {
        if (form == StoredAs::Plain) return WriteText(doc, section, key, value);
        const std::wstring v = LineBreaksToBlanks(value);
        if (allInParts || v.size() > kExtendedPartLength)
            WriteExtendedText(doc, section, key, v);
        else
            WriteText(doc, section, key, v);
    }
    void operator()(StoredAs, const wchar_t* key, const bool& value) const {
        doc.WriteBool(sectionBytes, ToWindows1252(key), value);
    }
    void operator()(StoredAs, const wchar_t* key, const std::int32_t& value) const {
        doc.WriteInteger(sectionBytes, ToWindows1252(key), value);
    }
};

}  // namespace

// A full path keeps the store on the same file when the process changes its current directory.
TSchemeStore::TSchemeStore(const std::wstring& fileName) : FileName(FullPath(fileName)) {}

TSchemeStore::OneReading::~OneReading() {
    // Only the last OneReading to end drops the document: with two nested ones the count goes to 1
    // and the reading stays, then to 0 and it goes. The guard holds a reference, so the store must
    // outlive it.
    if (--store_.held_.readings == 0) store_.held_.document.reset();
}

std::shared_ptr<const IniOutline> TSchemeStore::Read() const {
    if (held_.readings > 0 && held_.document && held_.document->FileName() == FileName) return held_.document;
    auto doc = std::make_shared<const IniOutline>(
        ForSetting(kSchemeFileSetting, [&] { return IniOutline::Open(FileName); }));
    if (held_.readings > 0) held_.document = doc;
    return doc;
}

bool TSchemeStore::SchemeExists(const std::wstring& name) const {
    const std::string section = ToWindows1252(name);
    return Read()->Section(section).SectionExists(section);
}

std::vector<std::wstring> TSchemeStore::ListSchemes() const {
    std::vector<std::wstring> names;
    const std::shared_ptr<const IniOutline> reading = Read();
    const std::vector<std::string_view> found = reading->SectionNames();
    names.reserve(found.size());
    for (std::string_view name : found) names.push_back(FromWindows1252(std::string(name)));
    return names;
}

bool TSchemeStore::LoadScheme(const std::wstring& name, TSchemeConfig& r) const {
    ResetSchemeConfig(r);
    const std::string section = ToWindows1252(name);
    const IniDocument doc = Read()->Section(section);
    if (!doc.SectionExists(section)) return false;
    bool ext = false;
    ForEachStoredField(r, FieldReader{doc, name, ext});
    r.ExtendedStorage = ext;
    return true;
}

void TSchemeStore::SaveScheme(const std::wstring& name, const TSchemeConfig& r) const {
    // Throws before anything else happens, so a refused name leaves both the held reading and the
    // file as they were.
    CheckStoredName(name, NameRole::Section);
    // Dropped before the write, so that after a save that throws the next Read opens the file too.
    // The count stays, and a OneReading still alive then holds the new state.
    held_.document.reset();
    ForSetting(kSchemeFileSetting, [&] { Save(name, r); });
}

void TSchemeStore::Save(const std::wstring& name, const TSchemeConfig& r) const {
    // Made again on the file's new content when another program changed it meanwhile.
    ChangeFile(FileName, [&](IniDocument& doc) { Write(doc, name, r); });
}

void TSchemeStore::Write(IniDocument& doc, const std::wstring& name, const TSchemeConfig& r) {
    // Every section of that name goes (a repeated one would otherwise shadow the new one),
    // old part keys included; the scheme is written anew at the end of the file.
    doc.EraseEverySection(ToWindows1252(name));
    ForEachStoredField(r, FieldWriter{doc, name, ToWindows1252(name), r.ExtendedStorage});
}

void TSchemeStore::DeleteScheme(const std::wstring& name) const {
    held_.document.reset();
    ForSetting(kSchemeFileSetting, [&] {
        ChangeFile(FileName, [&](IniDocument& doc) { doc.EraseEverySection(ToWindows1252(name)); });
    });
}

void TSchemeStore::RenameScheme(const std::wstring& name, const std::wstring& newName) const {
    CheckStoredName(newName, NameRole::Section);
    held_.document.reset();
    const std::string from = ToWindows1252(name);
    const std::string to = ToWindows1252(newName);
    ForSetting(kSchemeFileSetting, [&] {
        SafeWrite w = BeginSafeWrite(FileName);
        // Checked on the content the write replaces, so that no other section is shadowed.
        if (!SameTextAscii(from, to) && HasSectionNamed(w.document, to))
            throw Error(L"A scheme of that name exists: " + newName);
        if (!w.document.RenameEverySection(from, to)) throw Error(L"No scheme of that name: " + name);
        CommitSafeWrite(w, FileName);
    });
}

}  // namespace folivex
