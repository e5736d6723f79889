#pragma once
// When a tap counts: the player's input offset (from latency calibration) and the height a tap is
// judged at. One place, so judging, the tutorial freezes and any screen that shows the offset agree.
#include <algorithm>

namespace zen {

class TapTiming {
public:
    /// Largest offset a player can set, either way (seconds).
    static constexpr double kMaxInputOffsetSeconds = 0.3;

    /// The player's input offset, seconds of real time. Positive: the player hears the music late
    /// and taps late, so a tap made at instant t is judged as if made at t - offset (its judged
    /// height is lowered by climb speed × offset). 0 (the default) judges taps where they happen.
    static double InputOffsetSeconds() { return inputOffsetSeconds_; }
    /// Clamped to ±kMaxInputOffsetSeconds; a value that is not a number counts as 0.
    static void SetInputOffsetSeconds(double seconds) {
        inputOffsetSeconds_ = seconds == seconds ? std::clamp(seconds, -kMaxInputOffsetSeconds, kMaxInputOffsetSeconds) : 0.0;
    }

    /// Height a tap is judged at: the character's height at the tap's instant, moved back along
    /// the climb by the input offset. climbSpeed in world units per second.
    static float JudgedHeight(float heightAtTap, float climbSpeed) {
        return heightAtTap - climbSpeed * static_cast<float>(inputOffsetSeconds_);
    }
    /// Height at which the player hears the moment a chart height stands for: the same shift the
    /// other way (the tutorial freezes there, so the freeze falls on the beat the player hears).
    static float HeardHeight(float chartHeight, float climbSpeed) {
        return chartHeight + climbSpeed * static_cast<float>(inputOffsetSeconds_);
    }

private:
    static inline double inputOffsetSeconds_ = 0;
};

}  // namespace zen
