#pragma once
#include <functional>
#include <string>

#include "ui/controls.h"

namespace folivex::ui {

// A one-line edit to search with: a cue text shows while it is empty; Escape empties it (in an
// empty one Escape goes on to the window, as it does anywhere else); Down hands the keyboard on.
class SearchEdit : public Edit {
public:
    SearchEdit(Container& parent, int left, int top, int width, int height);
    void SetCue(const std::wstring& cue);
    const std::wstring& Cue() const { return cue_; }
    std::function<void()> onDown;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void WindowMade() override;

private:
    std::wstring cue_;
    bool escapeTaken_ = false;  // the Escape character that follows the key is not typed
};

}  // namespace folivex::ui
