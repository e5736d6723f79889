#pragma once
// The gameplay formulas in one place, free of scene objects: beat heights, the perfect window,
// combo points, stars at death and the speed-up from one pass to the next.
#include <cmath>

#include "data/constant.hpp"
#include "data/enumerations.hpp"

namespace zen {

/// Everything a pass change reads and writes.
struct PassState {
    float speedPlayerModeNormal = 0;  // units per second
    float speedPlayerModeMiddle = 0;
    float speedSong = 1;              // playback rate and divisor of beat heights
    float timeDelay = 2;              // seconds before the music, before division by speedSong
    int levelSongNormal = 1;          // passes of each layout begun in this run
    int levelSongMiddle = 0;
};

class GameRules {
public:
    static constexpr float kOffsetPerfectNormal = Constant::offsetPerfectNormal;
    static constexpr float kOffsetPerfectMiddle = Constant::offsetPerfectMiddle;
    static constexpr float kSpeedPlayerIncreaseNewMode = Constant::speedPlayerIncreaseNewMode;
    static constexpr float kSpeedSongIncreaseNewMode = Constant::speedSongIncreaseNewMode;
    /// Heights are sums of products of floats; a jump written as exactly on the window's edge
    /// must count as inside it.
    static constexpr float kWindowTolerance = 1e-4f;

    /// Height of chart time t: (t + timeDelay) × speed ÷ speedSong + heightPlayer.
    static float BeatHeight(float t, float timeDelay, float speed, float speedSong, float heightPlayer) {
        return (t + timeDelay) * speed / speedSong + heightPlayer;
    }
    /// Height climbed between two chart times.
    static float HeightBetween(float a, float b, float speed, float speedSong) { return (b - a) * speed / speedSong; }

    /// Any layout other than normal and middle judges nothing (returns false).
    static bool IsPerfect(TileModeGameplay tileMode, float posY, float posYPerfect, bool isFeverTime) {
        if (tileMode != TileModeGameplay::normal && tileMode != TileModeGameplay::middle) return false;
        if (isFeverTime) return true;
        const float window = tileMode == TileModeGameplay::normal ? kOffsetPerfectNormal : kOffsetPerfectMiddle;
        return std::fabs(posYPerfect - posY) <= window + kWindowTolerance;
    }
    /// Points of a perfect hit at this combo: 2, 2, 4, 4, 6, ...
    static int ComboPoints(int comboPerfect) { return ((comboPerfect + 1) / 2) * Constant::scrorePerfect; }

    /// Stars of a run that ends now: by passes begun, else by the first pass's progress (0..1).
    static int StarsAtDeath(int levelSongNormal, int levelSongMiddle, float progress) {
        const int l = levelSongNormal + levelSongMiddle;
        if (l > 3) return 5;
        if (l == 3) return 4;
        if (l == 2) return 3;
        if (progress > Constant::star2) return 3;
        if (progress > Constant::star1) return 2;
        return 1;
    }

    /// Render scale by the quality preference (a stored value outside the three: full size).
    static float RenderScale(QuanlityGamePlay quality) {
        switch (quality) {
            case QuanlityGamePlay::high: return Constant::RatioScreenInGameHigh;
            case QuanlityGamePlay::medium: return Constant::RatioScreenInGameMedium;
            case QuanlityGamePlay::low: return Constant::RatioScreenInGameLow;
            default: return 1.f;
        }
    }

    /// Applies the speed-up of a new pass in layout `tileMode` and returns that layout's new level
    /// counter (L), which decides the level-passed or endless effect.
    static int NewPass(PassState& s, TileModeGameplay tileMode) {
        if (tileMode == TileModeGameplay::normal) {
            s.speedPlayerModeNormal += s.levelSongNormal * kSpeedPlayerIncreaseNewMode;
            s.speedSong += s.levelSongNormal * kSpeedSongIncreaseNewMode;
            s.levelSongNormal += 1;
            s.timeDelay += static_cast<float>(s.levelSongNormal / 2);
            return s.levelSongNormal;
        }
        if (tileMode == TileModeGameplay::middle) {
            s.speedPlayerModeMiddle += s.levelSongMiddle * kSpeedPlayerIncreaseNewMode;
            s.speedSong += s.levelSongMiddle * kSpeedSongIncreaseNewMode;
            s.levelSongMiddle += 1;
            // The middle layout's delay grows with the normal-layout counter.
            const float t = s.timeDelay + static_cast<float>(s.levelSongNormal / 2);
            s.timeDelay = t > 2 ? t : 3;
            return s.levelSongMiddle;
        }
        return 0;
    }
};

}  // namespace zen
