#pragma once
// Pausing a run: Escape (the back key), a minimised window or a lost focus freeze the run with the
// ready-go display and show the pause panel; resume counts 3, 2, 1 in real time (the game's clock
// stands still meanwhile) and then lets the run go on exactly where it stopped; home leaves for
// the menu. While paused nothing moves, the music holds on its sample and taps do nothing.
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace zen {

class GameObject;
class Button;
class GameController;

class RunPause : public Component {
public:
    GameObject* pausePanel = nullptr;
    Button* resumeBtn = nullptr;
    Button* homeBtn = nullptr;
    /// The resume countdown's view (a CountdownView counting in unscaled time), inactive.
    GameObject* countdownPauseObj = nullptr;
    GameController* gameController = nullptr;
    /// Real seconds of the resume countdown.
    float resumeSeconds = 3.f;

    /// True from the pause until the countdown after resume has run out.
    static bool IsHeld() { return held_; }
    bool isPaused() const { return paused_; }
    bool isCountingDown() const { return countingDown_; }

    /// Pauses the run if one is under way (no-op otherwise); true when it paused.
    bool Pause();
    void Resume();
    void Home();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    /// A run is being played and nothing else holds the clock (tutorial step, revival, results).
    bool RunUnderWay() const;
    void EndCountdown();
    static inline bool held_ = false;
    bool paused_ = false;
    bool countingDown_ = false;
    double countdownLeft_ = 0;  // real seconds
    EventToken resumeToken_ = 0;
    EventToken homeToken_ = 0;
};

}  // namespace zen
