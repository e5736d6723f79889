#pragma once
// The automatic player of headless runs and demos: after each frame it decides whether the next
// frame should carry a tap. "perfect" aims every dash at its perfect height (the wall's own jump
// height, else the next beat with a wall waiting across; in the middle layout the crossing of the
// next tile), "offset:S" taps S seconds after each perfect moment (before it when S < 0), whatever
// the character is doing then, "taps" taps at given game times, "none" never.
#include <string>
#include <vector>

namespace zen {

class GameController;
class PlayerManager;

class AutoPlayer {
public:
    enum class Kind { Perfect, None, Offset, Taps };
    Kind kind = Kind::Perfect;
    double offset = 0;         // seconds later than perfect
    std::vector<double> taps;  // game times, sorted

    /// "perfect", "none", "offset:SECONDS" or "taps:T1,T2,..."; false when it does not parse.
    bool Parse(const std::string& text);
    /// After a frame at `gameTime` (seconds since the scene loaded): tap in the next frame (of dt
    /// seconds)? Without `at`, the tap goes into the frame nearest to its moment; with `at`, into
    /// the frame that contains it, and *at receives that moment (same clock as gameTime, within
    /// [gameTime, gameTime + dt]) for a tap stamped with its instant.
    bool Decide(GameController& gc, PlayerManager& pm, double gameTime, float dt, double* at = nullptr);
    /// The heights at which a perfect player dashes in the current pass of `gc` (world units,
    /// rising): every beat in the normal layout; in the middle layout the dash that crosses each
    /// placed tile at its perfect height, from a character standing against a side wall.
    static std::vector<float> PerfectHeights(const GameController& gc, const PlayerManager& pm);

private:
    static bool WallAcross(const PlayerManager& pm, float landY);
    /// The perfect heights of every beat of the pass, ascending; rebuilt only when the pass's
    /// heights change (a new pass, a revival), not every frame.
    const std::vector<float>& BeatHeightsOfPass(const GameController& gc);

    struct HeightsKey {
        const float* beats = nullptr;
        std::size_t count = 0;
        float timeDelay = 0, speed = 0, speedSong = 0, heightPlayer = 0, offset = 0;
        bool operator==(const HeightsKey&) const = default;
    };
    HeightsKey heightsKey_;
    std::vector<float> heights_;
    /// *lead: seconds from the frame's start to the tap when stamped (null: nearest frame).
    bool DecidePerfect(GameController& gc, PlayerManager& pm, float dt, double* lead);
    bool DecideOffset(GameController& gc, PlayerManager& pm, float dt, double* lead);
    std::size_t nextTap_ = 0;
    float lastTarget_ = -1e9f;
    float lastY_ = 0;
    // Offset player: the perfect heights still ahead (rising), the next one, and the pass they belong to.
    std::vector<float> targets_;
    std::size_t nextTarget_ = 0;
    double targetsPass_ = -1;
};

}  // namespace zen
