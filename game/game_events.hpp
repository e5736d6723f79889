#pragma once
// What gameplay announces as it happens, for the layers above to show and sound: the effects board
// listens while it is active. No listener (a track built without its presentation) means nothing
// is shown; gameplay itself never depends on who listens. Positions are world units.
#include "platform/core/event.hpp"
#include "platform/core/math.hpp"

namespace zen {

class GameEvents {
public:
    /// A new pass started: the first two passes, then every later one.
    static inline Event<> OnLevelPassed;
    static inline Event<> OnEndlessMode;
    /// A dash started from the character's position towards the left (true) or the right.
    static inline Event<Vec3, bool> OnPlayerJump;
    /// The character landed on a wall at the contact point; crazy (fever) walls raise OnHitWallCrazy.
    static inline Event<Vec3> OnJumpToWall;
    static inline Event<Vec3> OnHitWallCrazy;
    /// A colour-change beat was reached (ordinary, fever).
    static inline Event<Vec3> OnChangeColorGame;
    static inline Event<Vec3> OnChangeColorGameFever;
    /// A diamond was picked up (gameplay has already counted it).
    static inline Event<Vec3> OnDiamondTaken;
    /// A perfect jump with the combo count it reached: on a wall, on a middle tile (tile side).
    static inline Event<Vec3, int> OnPerfectCombo;
    static inline Event<Vec3, int, bool> OnPerfectMiddle;
    /// The fever section began (true) or ended (false).
    static inline Event<bool> OnFeverTime;
    static inline Event<Vec3> OnBossJumpHitWall;
    /// The tutorial hand is shown (true) or hidden; the ready-go count is shown (true) or hidden.
    static inline Event<bool> OnTutorialHand;
    static inline Event<bool> OnReadyGo;
    /// The character died; the run beat the song's high score.
    static inline Event<> OnPlayerDead;
    static inline Event<> OnHighScore;
};

}  // namespace zen
