#pragma once
// Builds the pause of a run under the game's canvas: the RunPause controller with its panel
// ("pausePanel": a title, "resumeBtn" and "homeBtn") and its real-time 3-2-1 resume countdown
// ("countdownPauseObj"), all inactive until a run is paused.
namespace zen {

class GameObject;
class GameController;
class RunPause;

class PausePanel {
public:
    static RunPause* Build(GameObject* canvas, GameController* gameController);
};

}  // namespace zen
