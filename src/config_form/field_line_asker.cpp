/*
 * Passes plugin questions from the window's thread to one worker and the answers back. Want queues
 * paths; Serve takes one at a time, asks the cache without holding the lock, stores the result in
 * arrived_ and posts a message; TakeAnswers then moves the results into answers_ and calls
 * onAnswer. A path stays in onTheirWay_ while it is queued or being asked, so two lines wanting
 * the same file cause one question.
 */
#include "config_form/field_line_asker.h"

#include <algorithm>

namespace folivex {
namespace {

constexpr UINT kAnswersArrived = WM_APP + 1;
constexpr wchar_t kNoticeClass[] = L"FolivexFieldLineNotice";

}  // namespace

FieldLineAsker::FieldLineAsker(ui::Form& form, PluginFieldCache& cache) : form_(form), cache_(cache) {}

FieldLineAsker::~FieldLineAsker() {
    // The flag is set under the lock so the worker cannot miss it between testing its condition
    // and going to sleep. The event ends a wait on a child. The join comes before the window and
    // the event are released, because the worker uses both.
    if (thread_.joinable()) {
        {
            std::lock_guard hold(lock_);
            stopping_ = true;
        }
        SetEvent(stop_);
        work_.notify_all();
        thread_.join();
    }
    if (notice_) DestroyWindow(notice_);
    if (stop_) CloseHandle(stop_);
}

// The pointer stays valid while other answers are added, as map entries do not move, but not past
// Forget.
const PluginFieldList* FieldLineAsker::Answer(const std::wstring& path) const {
    const auto at = answers_.find(path);
    return at == answers_.end() ? nullptr : &at->second;
}

void FieldLineAsker::Want(const void* client, const std::wstring& iniFileName, const std::vector<std::wstring>& paths) {
    bool asked = false;
    {
        std::lock_guard hold(lock_);
        iniFileName_ = iniFileName;
        // Replaces this client's earlier wants; an empty list withdraws them.
        wanted_[client] = std::set<std::wstring>(paths.begin(), paths.end());
        std::erase_if(queue_, [&](const std::wstring& path) {
            if (WantedHeld(path)) return false;
            // Without this a dropped path would count as on its way and never be queued again.
            onTheirWay_.erase(path);
            return true;
        });
        for (const std::wstring& path : paths) {
            if (answers_.count(path) || !onTheirWay_.insert(path).second) continue;
            queue_.push_back(path);
            asked = true;
        }
    }
    if (!asked) return;
    if (!thread_.joinable()) {
        static const ATOM registered = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = NoticeProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = kNoticeClass;
            return RegisterClassExW(&wc);
        }();
        (void)registered;
        // A message-only window made on the calling thread, so NoticeProc runs there. It and the
        // event must exist before the worker starts.
        notice_ = CreateWindowExW(0, kNoticeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                  nullptr);
        SetWindowLongPtrW(notice_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // Manual reset: once set it stays set, so later waits end at once too.
        stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this] { Serve(); });
    }
    work_.notify_one();
}

bool FieldLineAsker::WantedHeld(const std::wstring& path) const {
    if (stopping_) return false;
    for (const auto& [client, paths] : wanted_)
        if (paths.count(path)) return true;
    return false;
}

bool FieldLineAsker::Wanted(const std::wstring& path) {
    std::lock_guard hold(lock_);
    return WantedHeld(path);
}

void FieldLineAsker::Serve() {
    // The child's wait ends early when the window goes; then the question is given up.
    const WaitStep wait = [this](HANDLE done, DWORD milliseconds) {
        const HANDLE handles[] = {done, stop_};
        WaitForMultipleObjects(2, handles, FALSE, milliseconds);
    };
    std::unique_lock hold(lock_);
    for (;;) {
        work_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::wstring path = queue_.front();
        queue_.pop_front();
        const std::wstring iniFileName = iniFileName_;
        // Fields calls back into Wanted, which takes the lock itself; holding it here would
        // deadlock.
        hold.unlock();
        PluginFieldList list;
        try {
            list = cache_.Fields(iniFileName, path, wait, [this, &path] { return Wanted(path); });
        } catch (...) {
            // The child could not be started, or failed in its own code: the fields stay unknown.
            list.outcome = FieldListOutcome::Crashed;
        }
        hold.lock();
        onTheirWay_.erase(path);
        if (list.outcome != FieldListOutcome::Abandoned) {
            arrived_.emplace_back(path, std::move(list));
            PostMessageW(notice_, kAnswersArrived, 0, 0);
        } else if (WantedHeld(path) && onTheirWay_.insert(path).second) {
            queue_.push_back(path);  // wanted again while it was being given up
        }
    }
}

void FieldLineAsker::TakeAnswers() {
    {
        std::lock_guard hold(lock_);
        for (auto& [path, list] : arrived_) answers_[path] = std::move(list);
        arrived_.clear();
    }
    // Called after the lock is released, so the handler may call Want.
    if (onAnswer) onAnswer();
}

LRESULT CALLBACK FieldLineAsker::NoticeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != kAnswersArrived) return DefWindowProcW(hwnd, msg, wp, lp);
    auto* self = reinterpret_cast<FieldLineAsker*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return 0;
    // An exception must not leave a window procedure.
    try {
        self->TakeAnswers();
    } catch (...) {
        self->form_.ReportError(std::current_exception());
    }
    return 0;
}

}  // namespace folivex
