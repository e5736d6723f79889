/*
 * Moves the camera's height after the player's between the game-started and game-ended events,
 * which toggle stopFollow. Start records the camera's own height as an offset; Update smooths the
 * height without that offset and adds it back, so the player keeps the same place in the view. The
 * player is tracked by object id as well as by pointer.
 */
#include "presentation/main_camera_manager.hpp"

#include <algorithm>

#include "game/game_controller.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace zen {

void MainCameraManager::OnEnable() {
    started_ = GameController::OnGameStarted.Subscribe([this] { OnStarted(); });
    ended_ = GameController::OnGameEnded.Subscribe([this] { OnFinished(); });
}

void MainCameraManager::OnDisable() {
    GameController::OnGameStarted.Unsubscribe(started_);
    GameController::OnGameEnded.Unsubscribe(ended_);
}

void MainCameraManager::Start() {
    stopFollow = true;
    posYOffset = transform().position().y;
    if (playerTransform) playerId_ = playerTransform->gameObject().id();
}

// Example from rest with current 0, target 1, smooth 0.05 and dt 0.025: omega is 40, x is 1 and e
// about 0.368, so the step returns about 0.26 and leaves vel near 14.7 for the next call. The
// caller must keep vel between frames.
float MainCameraManager::SmoothDamp(float current, float target, float& vel, float smooth, float dt) {
    if (dt <= 0) return current;
    smooth = std::max(0.0001f, smooth);
    const float omega = 2.f / smooth;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0) == (out > target)) {  // overshot: stop on the target
        out = target;
        vel = 0;
    }
    return out;
}

void MainCameraManager::Update() {
    // The id lookup notices a destroyed player before the raw pointer is used. After a new search
    // the method returns, so following begins one frame later.
    if (!playerTransform || !GameObject::FromId(playerId_)) {
        playerTransform = nullptr;
        if (GameObject* p = GameObject::FindWithTag("Player")) {
            playerTransform = &p->transform();
            playerId_ = p->id();
        }
        return;
    }
    if (stopFollow) return;
    Vec3 pos = transform().position();
    // With an offset of 5 and the camera at 8, the smoothing works from 3, which is comparable to
    // the player's height.
    const float current = pos.y - posYOffset;
    const float y = SmoothDamp(current, playerTransform->position().y, velocity.y, smoothTime, Time::deltaTime());
    pos.y = y + posYOffset;
    transform().SetPosition(pos);
}

}  // namespace zen
