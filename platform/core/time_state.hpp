#pragma once
// The mutable clock behind Time; written by the engine only.
#include <limits>

namespace zen {

struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float fixedDelta = 1.f / 120.f;  // longest physics step
    float stepDelta = 1.f / 120.f;   // the physics step being run (the frame split evenly)
    double stepTime = 0;             // scaled time at the start of the physics step being run
    /// The instant on the monotonic clock that the frame's end stands for (window runs); NaN when
    /// the frame clock is not tied to real time (headless runs).
    double frameRealInstant = std::numeric_limits<double>::quiet_NaN();
    float timeScale = 1;
    long frameCount = 0;
    int targetFrameRate = -1;
    bool inFixed = false;
    static TimeState& Get();
};

}  // namespace zen
