#pragma once
#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ui/form.h"
#include "wdx_host/field_cache.h"

namespace folivex {

// Asks plugins for their fields on a thread of its own, through the window's field cache, so
// that a line can be judged while the user types and the window never waits for a plugin.
// The plugins wanted at once are asked in one child. Answers come back on the window's
// thread as each comes, through a message to a window of its own.
class FieldLineAsker {
public:
    FieldLineAsker(ui::Form& form, PluginFieldCache& cache);
    // Gives up what is being asked (the child is ended) and ends the thread.
    ~FieldLineAsker();
    FieldLineAsker(const FieldLineAsker&) = delete;
    FieldLineAsker& operator=(const FieldLineAsker&) = delete;

    // The fields of the plugin file at this full path, once its answer came; else nullptr.
    const PluginFieldList* Answer(const std::wstring& path) const;
    // The plugin files whose fields a line (each line its `client`) wants now: those neither
    // answered nor on their way are asked for; a question for a file no line wants any more is
    // dropped (and a child asking only such files ended).
    void Want(const void* client, const std::wstring& iniFileName, const std::vector<std::wstring>& paths);
    // Forgets the answers, so the files are asked again (the cache knows which changed); what
    // was asked before and is still on its way is dropped when it comes.
    void Forget();

    // On the window's thread, after an answer came.
    std::function<void()> onAnswer;

private:
    void Serve();
    void TakeAnswers();
    bool WantedHeld(const std::wstring& path) const;  // lock_ held
    static LRESULT CALLBACK NoticeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    ui::Form& form_;
    PluginFieldCache& cache_;
    std::map<std::wstring, PluginFieldList> answers_;  // the window's thread only

    // Shared with the thread, under lock_.
    std::mutex lock_;
    std::condition_variable work_;
    std::wstring iniFileName_;
    std::deque<std::wstring> queue_;
    std::map<const void*, std::set<std::wstring>> wanted_;
    std::set<std::wstring> onTheirWay_;
    std::vector<std::pair<std::wstring, PluginFieldList>> arrived_;
    unsigned generation_ = 0;  // raised by Forget
    bool stopping_ = false;

    HANDLE stop_ = nullptr;    // set when the thread is to end: a child's wait ends at once
    HWND notice_ = nullptr;    // told by the thread that answers arrived
    std::thread thread_;       // started with the first question
};

}  // namespace folivex
