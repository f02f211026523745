#include "ui/window_table.h"

#include <unordered_map>
#include <utility>

namespace folivex::ui {
namespace {

std::unordered_map<HWND, std::pair<void*, const void*>>& Objects() {
    static std::unordered_map<HWND, std::pair<void*, const void*>> objects;
    return objects;
}

}  // namespace

void window_table::Set(HWND hwnd, void* object, const void* kind) { Objects()[hwnd] = {object, kind}; }

void* window_table::Get(HWND hwnd, const void* kind) {
    const auto& objects = Objects();
    const auto found = objects.find(hwnd);
    return found == objects.end() || found->second.second != kind ? nullptr : found->second.first;
}

void ForgetWindowObject(HWND hwnd) { Objects().erase(hwnd); }

}  // namespace folivex::ui
