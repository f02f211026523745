/*
 * Searches folded copies of the scheme names and comments and answers with positions in the name
 * list. SetNames discards what was derived from the old names, and the first search with a text
 * builds the copies through Prepare. Find keeps its last text and result, so that the next search
 * can start from them.
 */
#include "config_form/scheme_filter.h"

#include <windows.h>

#include "config_model/ascii_case.h"

namespace folivex {

std::wstring FoldCase(std::wstring text) {
    if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

void SchemeFilter::SetNames(std::vector<std::wstring> names) {
    names_ = std::move(names);
    hasNames_ = true;
    prepared_ = false;
    foundValid_ = false;
    foldedNames_.clear();
    foldedComments_.clear();
}

void SchemeFilter::Clear() {
    SetNames({});
    // Comes after SetNames, which sets the flag.
    hasNames_ = false;
}

void SchemeFilter::CommentChanged(const std::wstring& name, const std::wstring& comment) {
    // Before Prepare there is nothing to correct: the source is asked later.
    if (!prepared_) return;
    for (size_t i = 0; i < names_.size(); ++i)
        if (SameTextAscii(std::wstring_view(names_[i]), std::wstring_view(name))) foldedComments_[i] = FoldCase(comment);
    foundValid_ = false;  // the scheme may be found now, or no more
}

void SchemeFilter::Prepare() {
    if (prepared_) return;
    foldedNames_.reserve(names_.size());
    for (const std::wstring& name : names_) foldedNames_.push_back(FoldCase(name));
    foldedComments_ = commentSource_ ? commentSource_(names_) : std::vector<std::wstring>{};
    // Keeps one comment for each name whatever the source returned, as Find uses one index for
    // both.
    foldedComments_.resize(names_.size());
    for (std::wstring& comment : foldedComments_) comment = FoldCase(std::move(comment));
    prepared_ = true;
}

// The reference is to found_, which the next call overwrites.
const std::vector<size_t>& SchemeFilter::Find(const std::wstring& text) {
    const std::wstring folded = FoldCase(text);
    if (folded.empty()) {
        found_.resize(names_.size());
        for (size_t i = 0; i < found_.size(); ++i) found_[i] = i;
        foundValid_ = false;  // found nothing narrower
        return found_;
    }
    Prepare();
    auto holds = [&](size_t i) {
        return foldedNames_[i].find(folded) != std::wstring::npos || foldedComments_[i].find(folded) != std::wstring::npos;
    };
    std::vector<size_t> found;
    // After "ab", "abc" looks through the last result only; going back to "ab" scans every name,
    // since "ab" does not contain "abc".
    if (foundValid_ && folded.find(lastText_) != std::wstring::npos) {
        // What holds the new text holds the one before: only those need a look.
        for (size_t i : found_)
            if (holds(i)) found.push_back(i);
    } else {
        for (size_t i = 0; i < names_.size(); ++i)
            if (holds(i)) found.push_back(i);
    }
    found_ = std::move(found);
    lastText_ = folded;
    foundValid_ = true;
    return found_;
}

}  // namespace folivex
