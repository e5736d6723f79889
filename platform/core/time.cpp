/*
 * Answers clock queries from the single TimeState. Inside a fixed step, deltaTime and the scaled
 * time switch to the physics step's values, while the unscaled queries stay on the frame.
 */
#include "platform/core/time.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time_state.hpp"

namespace zen {

TimeState& TimeState::Get() {
    static TimeState s;
    return s;
}

float Time::deltaTime() {
    auto& s = TimeState::Get();
    return s.inFixed ? s.stepDelta : s.delta;
}
float Time::unscaledDeltaTime() { return TimeState::Get().unscaledDelta; }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
    const auto& s = TimeState::Get();
    return s.inFixed ? s.stepTime : s.time;
}
double Time::ScaledTimeOf(double unscaledInstant) {
    const auto& s = TimeState::Get();
    // Written as a negated comparison so that a NaN delta also takes this exit; it keeps the
    // division below away from zero. Such cases answer the frame's end time.
    if (!(s.unscaledDelta > 0) || std::isnan(unscaledInstant)) return s.time;
    const double start = s.unscaledTime - s.unscaledDelta;
    const double f = std::clamp((unscaledInstant - start) / s.unscaledDelta, 0.0, 1.0);
    // With the unscaled frame running from 9.98 to 10.00, an instant of 9.99 gives f = 0.5. If
    // scaled time is 5.00 and delta 0.01, the result is 4.99 + 0.005 = 4.995.
    return s.time - s.delta + f * s.delta;
}
double Time::frameRealInstant() { return TimeState::Get().frameRealInstant; }
float Time::unscaledTime() { return static_cast<float>(TimeState::Get().unscaledTime); }
double Time::unscaledTimeAsDouble() { return TimeState::Get().unscaledTime; }
float Time::fixedDeltaTime() { return TimeState::Get().fixedDelta; }
void Time::SetFixedDeltaTime(float s) {
    // Zero, negative and NaN steps are ignored and the previous value stays.
    if (s > 0) TimeState::Get().fixedDelta = s;
}
float Time::timeScale() { return TimeState::Get().timeScale; }
void Time::SetTimeScale(float v) { TimeState::Get().timeScale = v < 0 ? 0 : v; }
long Time::frameCount() { return TimeState::Get().frameCount; }
int Time::targetFrameRate() { return TimeState::Get().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { TimeState::Get().targetFrameRate = fps; }
float Time::realtimeSinceStartup() { return unscaledTime(); }
bool Time::inFixedStep() { return TimeState::Get().inFixed; }
void Time::Reset() { TimeState::Get() = TimeState{}; }

}  // namespace zen
