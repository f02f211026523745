#include "ui/clipboard.h"

#include <cstring>

namespace folivex::ui {
namespace {

// Open while it lives; another program may hold the clipboard, then it is not open.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~OpenClipboardScope() {
        if (open_) CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    bool Open() const { return open_; }

private:
    bool open_;
};

}  // namespace

std::optional<std::wstring> ClipboardText(HWND owner) {
    const OpenClipboardScope clipboard(owner);
    if (!clipboard.Open()) return std::nullopt;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return std::nullopt;
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    if (!text) return std::nullopt;
    // The data may be larger than its text: it ends at the first NUL.
    std::wstring copy(text, wcsnlen(text, GlobalSize(data) / sizeof(wchar_t)));
    GlobalUnlock(data);
    return copy;
}

bool CopyToClipboard(HWND owner, const std::wstring& text) {
    const OpenClipboardScope clipboard(owner);
    if (!clipboard.Open() || !EmptyClipboard()) return false;
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!data) return false;
    void* target = GlobalLock(data);
    if (!target) {
        GlobalFree(data);
        return false;
    }
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(data);
    // The clipboard owns the data once it took it.
    if (SetClipboardData(CF_UNICODETEXT, data)) return true;
    GlobalFree(data);
    return false;
}

}  // namespace folivex::ui
