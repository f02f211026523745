#pragma once
#include <functional>
#include <string>
#include <vector>

namespace folivex {

// Which schemes a typed text finds: those whose name or comment holds it, ignoring letter
// case, in list order. Names and comments are folded once, when they are first searched, and
// a text that holds the one before it is searched for among the schemes that one found only,
// so typing on costs about what the list then shows.
class SchemeFilter {
public:
    // The names in list order; forgets their comments and what was found.
    void SetNames(std::vector<std::wstring> names);
    void Clear();
    bool HasNames() const { return hasNames_; }
    const std::vector<std::wstring>& Names() const { return names_; }

    // The comments, asked for once by name when a search first needs them.
    void SetCommentSource(std::function<std::vector<std::wstring>(const std::vector<std::wstring>& names)> source) {
        commentSource_ = std::move(source);
    }
    // The comment of one scheme changed (all of that name).
    void CommentChanged(const std::wstring& name, const std::wstring& comment);

    // The positions in Names() of the schemes the text finds; every one for an empty text.
    const std::vector<size_t>& Find(const std::wstring& text);

private:
    void Prepare();

    std::vector<std::wstring> names_;
    bool hasNames_ = false;
    bool prepared_ = false;
    std::vector<std::wstring> foldedNames_, foldedComments_;
    std::function<std::vector<std::wstring>(const std::vector<std::wstring>&)> commentSource_;
    std::wstring lastText_;  // folded
    std::vector<size_t> found_;
    bool foundValid_ = false;
};

// Lower case as the system folds it, for every letter (not only ASCII).
std::wstring FoldCase(std::wstring text);

}  // namespace folivex
