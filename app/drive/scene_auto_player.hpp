#pragma once
// The automatic player of `simulate` let loose on whole sessions: whenever a game scene runs, it
// starts the run from the tap invitation and then taps as its kind says. Each new game scene
// starts its own copy, so "taps:…" times count from that scene's load.
#include <cstdint>

#include "game/auto_player.hpp"

namespace zen {
class GameController;
}

namespace zen::app {

class SceneAutoPlayer {
public:
    SceneAutoPlayer();
    /// From now on (kind None stops it).
    void Set(const AutoPlayer& player);
    bool active() const { return player_.kind != AutoPlayer::Kind::None; }
    /// Before a frame of `frameSeconds`: injects a tap for that frame when the player wants one.
    void BeforeFrame(float frameSeconds);

private:
    GameController* CurrentGameController();

    AutoPlayer player_;
    AutoPlayer run_;
    std::uint64_t gameControllerId_ = 0;
    GameController* gameController_ = nullptr;
    double runStartTime_ = 0;
};

}  // namespace zen::app
