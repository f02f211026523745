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

}  // namespace

TSchemeStore::TSchemeStore(const std::wstring& fileName) : FileName(FullPath(fileName)) {}

TSchemeStore::OneReading::~OneReading() {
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
    const std::wstring& s = name;
    // Each read falls back on the field as the reset left it: the record's own default.
    bool ext = false;
    r.Use = ReadText(doc, s, L"Use", r.Use);
    r.Extension = ReadText(doc, s, L"Extension", r.Extension);
    r.Divider = ReadText(doc, s, L"Divider", r.Divider);
    r.Header = ReadExtendedText(doc, s, L"Header", ext);
    r.Before = ReadExtendedText(doc, s, L"Before", ext);
    r.Name = ReadText(doc, s, L"Name", r.Name);
    r.Between = ReadExtendedText(doc, s, L"Between", ext);
    r.WdxInfo = ReadExtendedText(doc, s, L"WdxInfo", ext);
    r.After = ReadExtendedText(doc, s, L"After", ext);
    r.Footer = ReadExtendedText(doc, s, L"Footer", ext);
    r.DirectoryText = ReadExtendedText(doc, s, L"DirectoryText", ext);
    r.ExtensionList = ReadText(doc, s, L"ExtensionList", r.ExtensionList);
    r.AdditionalText = ReadText(doc, s, L"AdditionalText", r.AdditionalText);
    r.DisplayComment = ReadText(doc, s, L"DisplayComment", r.DisplayComment);
    r.AddCounter = ReadFlag(doc, s, L"AddCounter", r.AddCounter);
    r.DoNotWriteEmpty = ReadFlag(doc, s, L"DoNotWriteEmpty", r.DoNotWriteEmpty);
    r.SaveErrorLog = ReadFlag(doc, s, L"SaveErrorLog", r.SaveErrorLog);
    r.MaxRight = ReadNumber(doc, s, L"MaxRight", r.MaxRight);
    r.IntervalNbr = ReadNumber(doc, s, L"IntervalNbr", r.IntervalNbr);
    r.CounterLength = ReadNumber(doc, s, L"CounterLength", r.CounterLength);
    r.CounterPos = ReadNumber(doc, s, L"CounterPos", r.CounterPos);
    r.RecursionDepth = ReadNumber(doc, s, L"RecursionDepth", r.RecursionDepth);
    r.StrReplace = ReadFlag(doc, s, L"StrReplace", r.StrReplace);
    r.StrReplaceValue = ReadText(doc, s, L"StrReplaceValue", r.StrReplaceValue);
    r.ExtendedStorage = ext;
    return true;
}

void TSchemeStore::SaveScheme(const std::wstring& name, const TSchemeConfig& r) const {
    CheckStoredName(name, NameRole::Section);
    held_.document.reset();
    ForSetting(kSchemeFileSetting, [&] { Save(name, r); });
}

void TSchemeStore::Save(const std::wstring& name, const TSchemeConfig& r) const {
    // Made again on the file's new content when another program changed it meanwhile.
    ChangeFile(FileName, [&](IniDocument& doc) { Write(doc, name, r); });
}

void TSchemeStore::Write(IniDocument& doc, const std::wstring& name, const TSchemeConfig& r) {
    const std::wstring& s = name;
    // Every section of that name goes (a repeated one would otherwise shadow the new one),
    // old part keys included; the scheme is written anew at the end of the file.
    doc.EraseEverySection(ToWindows1252(name));
    auto line = [&](const wchar_t* key, const std::wstring& value) {
        std::wstring v = LineBreaksToBlanks(value);
        if (r.ExtendedStorage || v.size() > kExtendedPartLength)
            WriteExtendedText(doc, s, key, v);
        else
            WriteText(doc, s, key, v);
    };
    WriteText(doc, s, L"Use", r.Use);
    WriteText(doc, s, L"Extension", r.Extension);
    WriteText(doc, s, L"Divider", r.Divider);
    line(L"Header", r.Header);
    line(L"Before", r.Before);
    WriteText(doc, s, L"Name", r.Name);
    line(L"Between", r.Between);
    line(L"WdxInfo", r.WdxInfo);
    line(L"After", r.After);
    line(L"Footer", r.Footer);
    line(L"DirectoryText", r.DirectoryText);
    WriteText(doc, s, L"ExtensionList", r.ExtensionList);
    WriteText(doc, s, L"AdditionalText", r.AdditionalText);
    WriteText(doc, s, L"DisplayComment", r.DisplayComment);
    const std::string bs = ToWindows1252(name);  // booleans and numbers have ASCII keys
    doc.WriteBool(bs, "AddCounter", r.AddCounter);
    doc.WriteBool(bs, "DoNotWriteEmpty", r.DoNotWriteEmpty);
    doc.WriteBool(bs, "SaveErrorLog", r.SaveErrorLog);
    doc.WriteInteger(bs, "MaxRight", r.MaxRight);
    doc.WriteInteger(bs, "IntervalNbr", r.IntervalNbr);
    doc.WriteInteger(bs, "CounterLength", r.CounterLength);
    doc.WriteInteger(bs, "CounterPos", r.CounterPos);
    doc.WriteInteger(bs, "RecursionDepth", r.RecursionDepth);
    WriteText(doc, s, L"StrReplaceValue", r.StrReplaceValue);
    doc.WriteBool(bs, "StrReplace", r.StrReplace);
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
