#include "config_form/field_line_asker.h"

#include <algorithm>

#include "ui/window_table.h"

namespace folivex {
namespace {

constexpr UINT kAnswersArrived = WM_APP + 1;
constexpr wchar_t kNoticeClass[] = L"FolivexFieldLineNotice";

}  // namespace

FieldLineAsker::FieldLineAsker(ui::Form& form, PluginFieldCache& cache) : form_(form), cache_(cache) {}

FieldLineAsker::~FieldLineAsker() {
    if (thread_.joinable()) {
        {
            std::lock_guard hold(lock_);
            stopping_ = true;
        }
        SetEvent(stop_);
        work_.notify_all();
        thread_.join();
    }
    if (notice_) {
        ui::ForgetWindowObject(notice_);
        DestroyWindow(notice_);
    }
    if (stop_) CloseHandle(stop_);
}

// The pointer stays valid while other answers are added, as map entries do not move, but not past
// Forget.
const PluginFieldList* FieldLineAsker::Answer(const std::wstring& path) const {
    const auto at = answers_.find(path);
    return at == answers_.end() ? nullptr : &at->second;
}

void FieldLineAsker::Forget() {
    answers_.clear();
    std::lock_guard hold(lock_);
    // What is on its way was asked of the files as they were: it is dropped when it comes, and
    // a question still being asked is given up (see Serve).
    ++generation_;
    queue_.clear();
    onTheirWay_.clear();
    arrived_.clear();
}

void FieldLineAsker::Want(const void* client, const std::wstring& iniFileName, const std::vector<std::wstring>& paths) {
    bool asked = false;
    {
        std::lock_guard hold(lock_);
        iniFileName_ = iniFileName;
        wanted_[client] = std::set<std::wstring>(paths.begin(), paths.end());
        std::erase_if(queue_, [&](const std::wstring& path) {
            if (WantedHeld(path)) return false;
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
        notice_ = CreateWindowExW(0, kNoticeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                  nullptr);
        ui::SetWindowObject(notice_, this);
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
        // All that is queued is asked in one child, and each answer shown as it comes.
        const std::vector<std::wstring> paths(queue_.begin(), queue_.end());
        queue_.clear();
        const std::wstring iniFileName = iniFileName_;
        const unsigned generation = generation_;
        std::vector<bool> answered(paths.size());
        hold.unlock();
        // Given up once the files were forgotten, or no line wants one not answered yet.
        const StillWanted wanted = [&] {
            std::lock_guard hold(lock_);
            if (generation_ != generation) return false;
            for (size_t at = 0; at < paths.size(); ++at)
                if (!answered[at] && WantedHeld(paths[at])) return true;
            return false;
        };
        const FieldAnswer onAnswer = [&](size_t at, const PluginFieldList& list) {
            if (list.outcome == FieldListOutcome::Abandoned) return;
            std::lock_guard hold(lock_);
            answered[at] = true;
            if (generation_ != generation) return;
            onTheirWay_.erase(paths[at]);
            arrived_.push_back({paths[at], list});
            PostMessageW(notice_, kAnswersArrived, 0, 0);
        };
        bool failed = false;
        try {
            cache_.Fields(iniFileName, paths, wait, wanted, onAnswer);
        } catch (...) {
            failed = true;  // the child could not be started, or failed in its own code
        }
        hold.lock();
        if (generation_ != generation) continue;
        for (size_t at = 0; at < paths.size(); ++at) {
            if (answered[at]) continue;
            if (failed) {
                // The fields stay unknown.
                PluginFieldList list;
                list.outcome = FieldListOutcome::Crashed;
                onTheirWay_.erase(paths[at]);
                arrived_.push_back({paths[at], std::move(list)});
                PostMessageW(notice_, kAnswersArrived, 0, 0);
            } else if (WantedHeld(paths[at])) {
                queue_.push_back(paths[at]);  // wanted again while it was being given up
            } else {
                onTheirWay_.erase(paths[at]);
            }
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
    auto* self = ui::WindowObject<FieldLineAsker>(hwnd);
    if (!self) return 0;
    try {
        self->TakeAnswers();
    } catch (...) {
        self->form_.ReportError(std::current_exception());
    }
    return 0;
}

}  // namespace folivex
