#pragma once
// Marks where a stage of the window's start ends, so a benchmark can say where the time goes.
// Nobody listens in the program: a mark then costs one test of a null pointer.
namespace folivex::ui {

// Called with the name of the stage that just ended; set by whoever times the start.
inline void (*startPhaseHook)(const char* stage) = nullptr;

inline void StartPhaseDone(const char* stage) {
    if (startPhaseHook) startPhaseHook(stage);
}

}  // namespace folivex::ui
