#pragma once
#include <windows.h>

namespace folivex {

// Owns one OS handle and closes it on the way out, with the call its kind needs. Both ways
// the system says "no handle" (null and INVALID_HANDLE_VALUE) hold nothing.
template <class Closer>
class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE h) : h_(h) {}
    ~OwnedHandle() { Reset(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE Get() const { return h_; }
    bool Valid() const { return h_ && h_ != INVALID_HANDLE_VALUE; }
    void Reset(HANDLE h = nullptr) {
        if (Valid()) Closer{}(h_);
        h_ = h;
    }
    // Hands the handle on; this one holds nothing afterwards.
    HANDLE Release() {
        HANDLE h = h_;
        h_ = nullptr;
        return h;
    }
    // For a call that hands a new handle back through a pointer.
    HANDLE* Receive() {
        Reset();
        return &h_;
    }

private:
    HANDLE h_ = nullptr;
};

struct CloseKernelObject {
    void operator()(HANDLE h) const { CloseHandle(h); }
};
struct CloseFind {
    void operator()(HANDLE h) const { FindClose(h); }
};

// Files, processes, threads, events, pipes, mappings and jobs.
using KernelHandle = OwnedHandle<CloseKernelObject>;
// A directory listing from FindFirstFile.
using FindHandle = OwnedHandle<CloseFind>;

}  // namespace folivex
