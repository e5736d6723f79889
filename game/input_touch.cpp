#include "game/input_touch.hpp"

#include <cmath>

#include "data/game_manager.hpp"
#include "game/run_pause.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"

namespace zen {

bool InputTouch::TapThisFrame() {
    // A paused run (and its resume countdown) takes no taps: the press on the panel is not a dash.
    if (RunPause::IsHeld()) return false;
    // Only the first touch counts: a second finger while the first is down does nothing.
    if (Input::touchCount() > 0) return Input::GetTouch(0).phase == TouchPhase::Began;
    return Input::TapDown();
}

void InputTouch::FixedUpdate() {
    // The tap that starts the run is handled with the start, in the frame's update.
    if (GameManager::Instance()->stageScreen != StageScreen::inGame) return;
    if (raisedFrame_ == Time::frameCount() || !TapThisFrame()) return;
    const double at = Input::TapDownTime();
    if (std::isnan(at) || Time::ScaledTimeOf(at) > Time::timeAsDouble() + 1e-9) return;
    raisedFrame_ = Time::frameCount();
    OnTouchScreen.Raise();
}

void InputTouch::Update() {
    if (raisedFrame_ == Time::frameCount() || !TapThisFrame()) return;
    raisedFrame_ = Time::frameCount();
    OnTouchScreen.Raise();
}

}  // namespace zen
