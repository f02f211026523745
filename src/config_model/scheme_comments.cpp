// The comments of every scheme at once, for a search of thousands of them: one pass over the
// file's lines, each section's first "DisplayComment" read as LoadScheme reads it.
#include "error.h"
#include "file_io.h"
#include "ini_lines.h"
#include "scheme_store.h"
#include "win1252.h"

namespace folivex {

namespace {

constexpr std::string_view kCommentKey = "DisplayComment";

// The value as the document reads it (quotes, a NUL), from that one line alone.
std::string ReadValue(std::string_view line) {
    std::string text = "[c]\r\n";
    text.append(line);
    return IniDocument::Parse(text).ReadString("c", kCommentKey, "");
}

}  // namespace

std::vector<TSchemeStore::NamedComment> TSchemeStore::ListComments() const {
    std::vector<NamedComment> found;
    ForSetting(L"SchemeFile", [&] {
        std::string bytes;
        FileTextForm form;
        if (!ReadIniBytes(FileName, bytes, &form)) return;
        std::string_view text = bytes;
        text.remove_prefix(std::min(form.keptMark, text.size()));
        bool inScheme = false, commentRead = false;
        ForEachLine(text, [&](std::string_view line) {
            if (StartsSection(line)) {
                inScheme = NamesSection(line);
                commentRead = false;
                if (inScheme) found.push_back({FromWindows1252(std::string(SectionNameOf(line))), {}});
                return;
            }
            if (!inScheme || commentRead || line.front() == ';') return;
            const size_t eq = line.find('=');
            if (eq == std::string_view::npos || !SameTextAscii(TrimLow(line.substr(0, eq)), kCommentKey)) return;
            commentRead = true;
            found.back().comment = FromWindows1252(ReadValue(line));
        });
        RecycleReadBuffer(std::move(bytes));
    });
    return found;
}

}  // namespace folivex
