#pragma once
// The game clock as components see it. The engine advances it once per frame; during fixed steps
// deltaTime() answers the fixed step.

namespace zen {

class Time {
public:
    /// Seconds, scaled by timeScale, of the current frame (the physics step inside FixedUpdate).
    static float deltaTime();
    /// Seconds of the current frame, ignoring timeScale.
    static float unscaledDeltaTime();
    /// Scaled seconds since the engine started, at the end of this frame's time span; inside a
    /// physics step (FixedUpdate, contacts), the time the bodies stand at, at the step's start.
    static float time();
    static double timeAsDouble();
    /// Scaled time of an instant of this frame given on the unscaled clock (input event stamps):
    /// the frame's scaled span mapped onto its unscaled span; instants outside are clamped to it.
    static double ScaledTimeOf(double unscaledInstant);
    /// Monotonic-clock instant the end of this frame stands for; NaN in headless runs.
    static double frameRealInstant();
    /// Unscaled seconds since the engine started.
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    /// Longest physics step, seconds (default 1/120): each frame runs the fewest equal steps no
    /// longer than this that add up to its scaled time.
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// 1 is real time, 0 freezes scaled time, waits, tweens and physics.
    static float timeScale();
    static void SetTimeScale(float scale);
    static long frameCount();
    /// Frames per second the window driver aims at; -1 means as fast as vsync allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Unscaled seconds since start; same as unscaledTime in this engine (frame clock).
    static float realtimeSinceStartup();
    static bool inFixedStep();

private:
    friend class Engine;
    static void Reset();
};

}  // namespace zen
