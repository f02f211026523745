// The INI document: a file as found (byte-order marks, UTF-8 and UTF-16 decoded as the file
// layer decodes them), then a run of writes and erasures taken from the input.
// Checked: what was not written keeps its text (every section no write or erasure named reads
// back with the same keys and values from the file written); writing, reopening and writing
// again gives the same bytes; every value written under an accepted section and key reads back
// as written (line breaks and control characters but the tab as blanks), before and after the
// reopen; a refused name changes nothing; the file written holds exactly the serialized bytes; a
// file opened (whose unchanged sections are written back as read) and the same bytes parsed line
// by line give the same bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "check.h"
#include "config_model/error.h"
#include "config_model/ini_document.h"
#include "config_model/stored_name.h"
#include "memory_files.h"

using folivex::FoldAscii;
using folivex::IniDocument;

namespace {

// Each line break (CR LF, lone CR, lone LF) and each other control character but the tab read
// back as one blank.
std::string LineBreaksAsBlanks(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            const auto c = static_cast<unsigned char>(text[i]);
            out += (c < 0x20 && c != '\t') || c == 0x7F ? ' ' : text[i];
        }
    }
    return out;
}

bool Accepted(const std::string& section, const std::string& key) {
    return folivex::StoredNameFault(section, folivex::NameRole::Section) == folivex::NameFault::None &&
           folivex::StoredNameFault(key, folivex::NameRole::Key) == folivex::NameFault::None;
}

struct Written {
    std::string value;
    std::optional<std::int32_t> number;
};
using Key = std::pair<std::string, std::string>;  // folded section, folded key

void CheckReadsBack(const IniDocument& doc, const std::map<Key, Written>& expected, const char* when) {
    for (const auto& [k, w] : expected) {
        FUZZ_CHECK(doc.ReadString(k.first, k.second, "\x01missing") == w.value, when);
        if (w.number) FUZZ_CHECK(doc.ReadInteger(k.first, k.second, 0) == *w.number, when);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string file = in.ConsumeRandomLengthString(size);
    fuzz::ClearFiles();
    fuzz::PutFile(L"in.ini", file);
    IniDocument doc = IniDocument::Open(L"in.ini");
    std::optional<IniDocument> whole;  // a file without a mark parses to the same text
    if (!doc.TextForm().Decoded() && doc.TextForm().keptMark == 0) whole = IniDocument::Parse(file);
    std::map<Key, Written> expected;
    // Every section as read, by folded name (the first of that name is the one read).
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> asRead;
    for (const std::string& name : doc.ReadSectionNames())
        asRead.emplace(FoldAscii(name), doc.ReadSectionPairs(name));
    std::set<std::string> named;  // folded names of sections that a write or erasure named

    while (in.remaining_bytes() > 0) {
        const int op = in.ConsumeIntegralInRange(0, 4);
        const std::string section = in.ConsumeRandomLengthString(24);
        named.insert(FoldAscii(section));
        if (op == 3 || op == 4) {
            for (IniDocument* d : {&doc, whole ? &*whole : nullptr}) {
                if (!d) continue;
                if (op == 3)
                    d->EraseSection(section);
                else
                    d->EraseEverySection(section);
            }
            std::erase_if(expected, [&](const auto& e) { return e.first.first == FoldAscii(section); });
            continue;
        }
        const std::string key = in.ConsumeRandomLengthString(24);
        Written w;
        if (op == 0) {
            w.value = in.ConsumeRandomLengthString(200);
        } else if (op == 1) {
            w.number = in.ConsumeIntegral<std::int32_t>();
            w.value = std::to_string(*w.number);
        } else {
            w.value = in.ConsumeBool() ? "1" : "0";
        }
        const std::string before = doc.Serialize();
        try {
            if (op == 0)
                doc.WriteString(section, key, w.value);
            else if (op == 1)
                doc.WriteInteger(section, key, *w.number);
            else
                doc.WriteBool(section, key, w.value == "1");
            FUZZ_CHECK(Accepted(section, key) || section.empty() || key.empty(), "a name with a problem was written");
            if (whole) {
                if (op == 0)
                    whole->WriteString(section, key, w.value);
                else if (op == 1)
                    whole->WriteInteger(section, key, *w.number);
                else
                    whole->WriteBool(section, key, w.value == "1");
            }
        } catch (const folivex::Error&) {
            FUZZ_CHECK(!Accepted(section, key), "an accepted name was refused");
            FUZZ_CHECK(doc.Serialize() == before, "a refused write changed the document");
            continue;
        }
        if (section.empty() || key.empty()) {
            FUZZ_CHECK(doc.Serialize() == before, "a write without a name changed the document");
            continue;
        }
        w.value = LineBreaksAsBlanks(w.value);
        expected[{FoldAscii(section), FoldAscii(key)}] = w;
    }
    CheckReadsBack(doc, expected, "a written value does not read back from the document");

    const std::string first = doc.Serialize();
    FUZZ_CHECK(!whole || whole->Serialize() == first, "the file opened and its bytes parsed whole write differently");
    fuzz::PutFile(L"out.ini", first);
    IniDocument reopened = IniDocument::Open(L"out.ini");
    for (const auto& [name, pairs] : asRead)
        if (!named.count(name))
            FUZZ_CHECK(reopened.ReadSectionPairs(name) == pairs, "a section not written reads differently");
    FUZZ_CHECK(reopened.Serialize() == first, "write, reopen, write gives other bytes");
    CheckReadsBack(reopened, expected, "a written value does not read back after reopening");
    FUZZ_CHECK(reopened.ReadSectionNames() == doc.ReadSectionNames(), "the sections differ after reopening");
    for (const std::string& name : doc.ReadSectionNames()) {
        FUZZ_CHECK(reopened.ReadSectionKeys(name) == doc.ReadSectionKeys(name), "the keys differ after reopening");
        FUZZ_CHECK(reopened.SectionExists(name) == doc.SectionExists(name), "a section's presence differs");
    }

    // The same through the file calls: what is opened and written again comes out unchanged.
    fuzz::PutFile(L"fuzz.ini", first);
    IniDocument::Open(L"fuzz.ini").WriteToFile();
    FUZZ_CHECK(fuzz::GetFile(L"fuzz.ini") == first, "a file opened and written again changed");
    return 0;
}
